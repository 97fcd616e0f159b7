/*
 * Checks that destroying the objects of a list leaves the list at its size and spares objects that
 * are not in it. One test lists game objects through Ref, the other lists components through plain
 * pointers.
 */
#include "util/list_operations.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace util {
namespace {

using platform::GameObject;
using platform::Ref;

class Label : public platform::Component {};

TEST(UtilListOperations, DestroysEveryListedObjectAndKeepsTheList) {
  platform::Engine engine;
  GameObject* keep = GameObject::Create("keep");
  std::vector<Ref<GameObject>> labels;
  for (int i = 0; i < 3; ++i) labels.push_back(GameObject::Create("label"));
  GameObject* early = GameObject::Create("early");
  labels.push_back(early);
  labels.push_back(nullptr);
  platform::DestroyImmediate(early);  // already gone: skipped

  ListOperations::DestroyListObjects(labels);
  engine.Step(1 / 60.f);
  // Three labels, the early one and the null make five; the entries stay although their objects
  // are gone.
  EXPECT_EQ(labels.size(), 5u);
  for (const auto& label : labels) EXPECT_FALSE(label);
  EXPECT_TRUE(Ref<GameObject>(keep));
}

TEST(UtilListOperations, DestroysComponentsOnly) {
  platform::Engine engine;
  GameObject* holder = GameObject::Create("holder");
  std::vector<Label*> components = {holder->AddComponent<Label>(), holder->AddComponent<Label>()};
  // The list holds plain pointers, which cannot show that their object is gone, so a Ref is taken
  // before the destruction.
  Ref<Label> first = components[0];
  ListOperations::DestroyListObjects(components);
  engine.Step(1 / 60.f);
  EXPECT_FALSE(first);
  EXPECT_EQ(holder->GetComponent<Label>(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(holder));
}

}  // namespace
}  // namespace util
