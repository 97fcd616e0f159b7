// Lifecycle order, activation, destruction and handles through a real engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/service.h"
#include "platform/core/time.h"

using namespace platform;

namespace {

// Shared by all recorders, so that the order of hooks across different objects can be compared as
// one list. The fixture empties it before each test, since entries left by an earlier one would
// break the exact comparisons.
std::vector<std::string> journal;

// Writes every hook it receives into the journal, prefixed with its tag.
class Recorder : public Component {
 public:
  explicit Recorder(std::string t = "R") : tag(std::move(t)) {}
  std::string tag;
  int updates = 0;

 protected:
  void Awake() override { journal.push_back(tag + ".Awake"); }
  void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
  void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
  void Start() override { journal.push_back(tag + ".Start"); }
  void Update() override {
    ++updates;
    journal.push_back(tag + ".Update");
  }
  void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

class CoreLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine;
};

using Journal = std::vector<std::string>;

TEST_F(CoreLifecycle, OrderAcrossEnableDisableAndDestroy) {
  GameObject* go = GameObject::Create("A");
  Recorder* r = go->AddComponent<Recorder>();
  // Awake and OnEnable have already run inside AddComponent, before any frame. Start waits for the
  // first step, where it comes just before the first Update.
  EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable"}));
  engine.Step(1 / 60.f);
  EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "R.Start", "R.Update"}));

  journal.clear();
  r->SetEnabled(false);
  engine.Step(1 / 60.f);  // no update while disabled
  r->SetEnabled(true);
  go->SetActive(false);
  go->SetActive(true);
  engine.Step(1 / 60.f);
  // The first pair comes from SetEnabled, the second from SetActive. The step taken while disabled
  // leaves no entry, and Start does not run a second time.
  EXPECT_EQ(journal, (Journal{"R.OnDisable", "R.OnEnable", "R.OnDisable", "R.OnEnable", "R.Update"}));

  journal.clear();
  Destroy(go);
  EXPECT_TRUE(go->IsAlive());  // destruction waits for the end of the frame
  engine.Step(1 / 60.f);
  // The object still gets its Update in the frame that destroys it, and is disabled before
  // OnDestroy.
  EXPECT_EQ(journal, (Journal{"R.Update", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(CoreLifecycle, InactiveObjectAwakesOnFirstActivation) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", &parent->transform);
  child->AddComponent<Recorder>("C");
  // Under an inactive parent even Awake is held back, although the child's own flag is on. Code
  // that relies on Awake having run after AddComponent must not assume it here.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  engine.Step(1 / 60.f);
  EXPECT_TRUE(journal.empty());  // neither Start nor Update while inactive
  parent->SetActive(true);
  engine.Step(1 / 60.f);
  // The parent's activation delivers the delayed Awake and OnEnable, and the step then adds Start
  // and Update.
  EXPECT_EQ(journal, (Journal{"C.Awake", "C.OnEnable", "C.Start", "C.Update"}));
}

// Update runs in attach order whenever each component started: one shown late, one started
// later in the same frame by a fixed step's activation, and one disabled and enabled again.
TEST_F(CoreLifecycle, UpdateOrderIsAttachOrderHoweverLateComponentsStart) {
  GameObject* hidden = GameObject::Create("H");
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>("A");
  GameObject* shown = GameObject::Create("S");
  Recorder* b = shown->AddComponent<Recorder>("B");
  GameObject* late = GameObject::Create("L");
  late->SetActive(false);
  late->AddComponent<Recorder>("C");
  shown->AddComponent<Recorder>("D");
  // Only B and D start in this step, because A and C sit on inactive objects. They therefore start
  // after B and D, though A was attached first and C before D.
  engine.Step(1 / 60.f);
  journal.clear();
  // Switching B off and on would move it behind D if enabling simply added a component to the end
  // of the update list.
  b->SetEnabled(false);
  b->SetEnabled(true);
  late->SetActive(true);
  hidden->SetActive(true);
  engine.Step(1 / 60.f);
  std::vector<std::string> updates;
  // The step's journal also holds Awake, OnEnable and Start entries. ".Update" has 7 characters,
  // so only longer entries with that ending are kept.
  for (const std::string& e : journal)
    if (e.size() > 7 && e.substr(e.size() - 7) == ".Update") updates.push_back(e);
  EXPECT_EQ(updates, (Journal{"A.Update", "B.Update", "C.Update", "D.Update"}));
  journal.clear();
  engine.Step(1 / 60.f);
  // Compares the whole journal this time: once all four have started, a frame brings nothing but
  // their updates.
  EXPECT_EQ(journal, (Journal{"A.Update", "B.Update", "C.Update", "D.Update"}));
}

// Destroys a list of objects from its Update; the frame must go on safely.
class Destroyer : public Component {
 public:
  std::vector<GameObject*> victims;

 protected:
  void Update() override {
    for (GameObject* v : victims) Destroy(v);
    // Has to stay the last statement: it destroys the object that owns this component while the
    // component's own Update is running, so no member may be used after it.
    DestroyImmediate(gameObject);
  }
};

TEST_F(CoreLifecycle, DestroyDuringUpdateAndHandlesAfterwards) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Recorder* rb = b->AddComponent<Recorder>("b");
  GameObject* child = GameObject::Create("child", &b->transform);
  // The handles are taken while the objects live. After the step the raw pointers must not be
  // followed, but a handle can still be asked and reads as false.
  Ref<GameObject> hb = b, hchild = child;
  Ref<Recorder> hr = rb;
  auto* d = a->AddComponent<Destroyer>();
  d->victims = {b};
  Ref<Destroyer> hd = d;
  engine.Step(1 / 60.f);
  EXPECT_FALSE(hd);  // DestroyImmediate drops it at once
  EXPECT_FALSE(hb);
  EXPECT_FALSE(hchild);  // children go with their parent
  EXPECT_FALSE(hr);
  EXPECT_EQ(hb.Get(), nullptr);
  EXPECT_EQ(GameObject::Find("b"), nullptr);
  // The destroyer's own object, its victim and the victim's child are all gone from the world.
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 0u);
  engine.Step(1 / 60.f);  // nothing dangles
}

TEST_F(CoreLifecycle, DelayedDestroyFollowsScaledTime) {
  GameObject* go = GameObject::Create("x");
  Ref<GameObject> h = go;
  Destroy(go, 0.5f);
  engine.StepFrames(20, 0.02f);  // 0.4 s
  EXPECT_TRUE(h);
  // With the scale at zero, 100 frames of 0.02 s add nothing to the delay, though unscaled they
  // would be 2 s, four times what was asked for.
  Time::timeScale = 0.0f;
  engine.StepFrames(100, 0.02f);
  EXPECT_TRUE(h);
  Time::timeScale = 1.0f;
  // Six more frames bring the scaled time from 0.4 s to 0.52 s, past the 0.5 s delay.
  engine.StepFrames(6, 0.02f);
  EXPECT_FALSE(h);
}

TEST_F(CoreLifecycle, FindByNameAndPathSkipsInactive) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", &root->transform);
  GameObject* leaf = GameObject::Create("Leaf", &mid->transform);
  EXPECT_EQ(GameObject::Find("Leaf"), leaf);
  EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
  // A path has to name each level: Leaf is a grandchild of Root, so leaving out Mid finds nothing.
  EXPECT_EQ(GameObject::Find("Root/Leaf"), nullptr);
  // Leaf's own flag stays on. It drops out of the search because its parent is inactive.
  mid->SetActive(false);
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
  EXPECT_EQ(root->transform.Find("Mid/Leaf"), &leaf->transform);  // transform paths see all
}

class Counter : public Component {
 public:
  int value = 3;
  Ref<GameObject> target;
  Ref<GameObject> outside;

 protected:
  // Only target goes through the map, which turns a reference into the template's tree into one to
  // the same place in the copy. The reference in outside is left as copied. A new component field
  // that points inside its own tree needs the same step.
  void OnCloned(const CloneMap& map) override { target = map.Remap(target); }
};

TEST_F(CoreLifecycle, InstantiateCopiesTreeAndRemapsInnerReferences) {
  GameObject* tmpl = GameObject::CreateTemplate("Tmpl");
  GameObject* inner = GameObject::CreateTemplate("Inner");
  inner->transform.SetParent(&tmpl->transform, false);
  inner->transform.SetLocalPosition({1, 2, 3});
  auto* c = tmpl->AddComponent<Counter>();
  c->value = 7;
  c->target = inner;
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  c->outside = elsewhere;
  EXPECT_EQ(GameObject::Find("Tmpl"), nullptr);  // templates are not in the scene

  GameObject* a = Instantiate(tmpl);
  GameObject* b = Instantiate(tmpl);
  ASSERT_NE(a, nullptr);
  auto* ca = a->GetComponent<Counter>();
  auto* cb = b->GetComponent<Counter>();
  ASSERT_TRUE(ca && cb);
  EXPECT_EQ(ca->value, 7);
  // Each copy must point to its own Inner, not to the template's or the other copy's.
  EXPECT_EQ(ca->target.Get(), a->transform.Find("Inner")->gameObject);
  EXPECT_EQ(cb->target.Get(), b->transform.Find("Inner")->gameObject);
  EXPECT_EQ(ca->outside.Get(), elsewhere);
  EXPECT_EQ(a->transform.Find("Inner")->LocalPosition(), Vector3(1, 2, 3));
  ca->value = 1;
  // Changing one copy leaves the other at the template's 7, so the copies share no field storage.
  EXPECT_EQ(cb->value, 7);
}

class Service : public Component {
 public:
  static inline Ref<Service> Instance;

 protected:
  // The first component to awake keeps Instance. A later one leaves it unchanged and has its
  // object destroyed by the end of the frame. As Instance is a handle, it reads as empty once its
  // owner is gone, and nothing here has to reset it.
  void Awake() override { ClaimInstance(Instance, this); }
};

TEST_F(CoreLifecycle, ServiceInstanceClearsOnDestroyAndRejectsDuplicates) {
  GameObject* first = GameObject::Create("S1");
  auto* s1 = first->AddComponent<Service>();
  GameObject* second = GameObject::Create("S2");
  second->AddComponent<Service>();
  EXPECT_EQ(Service::Instance.Get(), s1);
  Ref<GameObject> h2 = second;
  engine.Step(1 / 60.f);
  EXPECT_FALSE(h2);  // the duplicate destroyed itself
  Destroy(first);
  engine.Step(1 / 60.f);
  EXPECT_FALSE(Service::Instance);
}

class Receiver : public Component {
 public:
  int got = 0;

 protected:
  void Awake() override {
    // any_cast throws unless the argument holds exactly an int, so a sender passing a float or a
    // long would not be converted.
    DefineMethod("SetBrushSize", [this](const std::any& a) { got = std::any_cast<int>(a); });
  }
};

TEST_F(CoreLifecycle, SendMessageReachesDefinedMethods) {
  GameObject* go = GameObject::Create("M");
  auto* r = go->AddComponent<Receiver>();
  go->AddComponent<Recorder>();
  go->SendMessage("SetBrushSize", 12);
  EXPECT_EQ(r->got, 12);
  LogCapture log;
  // With true as the last argument, a message that no component answers is logged as an error.
  go->SendMessage("Nope", {}, true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Nope has no receiver!"));
}

TEST_F(CoreLifecycle, TransformWorldValuesFollowParents) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", &p->transform);
  p->transform.SetPosition({10, 0, 0});
  p->transform.SetRotation(Quaternion::Euler(0, 90, 0));
  c->transform.SetLocalPosition({0, 0, 1});
  // A turn of 90 degrees about y takes the local offset (0, 0, 1) to (1, 0, 0), and the parent's
  // position (10, 0, 0) is then added.
  EXPECT_EQ(c->transform.Position(), Vector3(11, 0, 0));
  // Passing true keeps the world position and rotation, so the local values are worked out anew.
  // Going back under the parent below must therefore give the original offset (0, 0, 1) again.
  c->transform.SetParent(nullptr, true);
  EXPECT_EQ(c->transform.Position(), Vector3(11, 0, 0));
  EXPECT_EQ(c->transform.EulerAngles(), Vector3(0, 90, 0));
  c->transform.SetParent(&p->transform, true);
  EXPECT_EQ(c->transform.LocalPosition(), Vector3(0, 0, 1));
  p->transform.SetParent(&c->transform);  // a cycle is refused
  EXPECT_EQ(p->transform.Parent(), nullptr);
}

}  // namespace
