/*
 * Checks which copy of a component holds a static instance slot across scene loads, and how a
 * service link follows the life of its owner. The registered scene builds a new copy on each load,
 * and Awake claims the slot according to the static keep flag. An engine step follows the second
 * load or the Destroy before results are read. The slot, flag, counters and link are static and
 * outlive a test's engine, so tests set keep themselves and end with Reset or Clear.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/service.h"

namespace {

using namespace platform;

class KeptService : public Component {
 public:
  static inline Ref<KeptService> Instance;
  static inline bool keep = true;
  static inline int live = 0, made = 0;
  int serial = ++made;  // addresses of destroyed copies are reused
  bool duplicate = false;

 protected:
  void Awake() override {
    ++live;
    // The claim fails only for a copy that finds the slot held while keep is true; with keep false
    // the newest copy takes it.
    duplicate = !ClaimKeptInstance(Instance, this, keep);
  }
  void OnDestroy() override { --live; }
};

// Each load of the scene brings a new copy of the service.
void RegisterServiceScene() {
  SceneManager::RegisterScene("WithService", [] { GameObject::Create("Service")->AddComponent<KeptService>(); });
}

TEST(CoreServices, AKeptServiceSurvivesLoadsAndTheCopyOfTheNextSceneDestroysItself) {
  Engine engine;
  KeptService::keep = true;
  RegisterServiceScene();
  ASSERT_TRUE(SceneManager::LoadNow("WithService"));
  ASSERT_NE(KeptService::Instance.Get(), nullptr);
  const int first = KeptService::Instance->serial;
  ASSERT_TRUE(SceneManager::LoadNow("WithService"));
  // Gives the rejected copy time to be destroyed, which brings live back from 2 to 1.
  engine.Step(0.02f);
  EXPECT_EQ(KeptService::Instance->serial, first);
  EXPECT_EQ(KeptService::live, 1);
  SceneManager::Reset();
}

TEST(CoreServices, WithoutKeepingTheNewestCopyTakesTheSlot) {
  Engine engine;
  KeptService::keep = false;
  RegisterServiceScene();
  ASSERT_TRUE(SceneManager::LoadNow("WithService"));
  const int first = KeptService::Instance->serial;
  ASSERT_TRUE(SceneManager::LoadNow("WithService"));
  engine.Step(0.02f);
  ASSERT_NE(KeptService::Instance.Get(), nullptr);
  EXPECT_NE(KeptService::Instance->serial, first);
  EXPECT_FALSE(KeptService::Instance->duplicate);
  KeptService::keep = true;
  SceneManager::Reset();
}

struct IThing {
  virtual ~IThing() = default;
  static inline ServiceLink<IThing> current;
};
struct Thing : Component, IThing {};

TEST(CoreServices, ALinkEmptiesWithItsOwnerAndRequireReportsTheMissingService) {
  Engine engine;
  GameObject* owner = GameObject::Create("Thing");
  auto* thing = owner->AddComponent<Thing>();
  // The object is passed twice because it serves both as the component whose life is followed and
  // as the IThing handed out.
  IThing::current.Set(thing, thing);
  EXPECT_EQ(IThing::current.Get(), thing);

  LogCapture log;
  EXPECT_EQ(Require(IThing::current, "the test's thing"), thing);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "the test's thing"));

  Destroy(owner);
  engine.Step(0.02f);
  EXPECT_EQ(IThing::current.Get(), nullptr);
  EXPECT_EQ(Require(IThing::current, "the test's thing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the test's thing"));
  IThing::current.Clear();
}

}  // namespace
