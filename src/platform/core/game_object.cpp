/*
 * Hands scene-wide work on objects (creation, lookup, cloning, destruction) to the current World
 * and keeps the per-object parts here: the active flag, component ownership and message delivery.
 * A change is made on the object first and the world is told afterwards. Creating an object
 * without a world aborts; the other calls then do nothing in the world or give back an empty
 * result.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

static World& RequireWorld() {
  World* w = World::Current();
  if (!w) {
    // Objects without a world would never be updated or freed; a world is always made first.
    Log::Error("GameObject created with no running world");
    std::abort();
  }
  return *w;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return RequireWorld().CreateObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateTemplate(std::string name) {
  return RequireWorld().CreateObject(std::move(name), nullptr, true);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  World* w = World::Current();
  return w ? w->Find(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  if (World* w = World::Current())
    w->ForEachObject([&](GameObject* o) {
      // The walk has no early exit, so the !found test is what keeps the first match.
      if (!found && o->activeInHierarchy && o->tag == tag) found = o;
    });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  if (World* w = World::Current())
    w->ForEachObject([&](GameObject* o) {
      if (o->activeInHierarchy && o->tag == tag) out.push_back(o);
    });
  return out;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
  if (activeSelf == value) return;
  activeSelf = value;
  // Templates just store the flag: they live outside the scene, so the world has nothing to
  // update.
  if (isTemplate) return;
  if (World* w = World::Current()) w->OnActivationChanged(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Back pointers and ownership are in place before the world hears of the component, so whatever
  // it runs on attach can use gameObject and transform.
  c->gameObject = this;
  c->transform = &transform;
  components.push_back(std::move(component));
  if (!isTemplate)
    if (World* w = World::Current()) w->OnComponentAttached(c);
  return c;
}

void GameObject::SendMessage(const std::string& method, const std::any& argument,
                             bool requireReceiver) {
  bool received = false;
  // By index: a receiver may add components.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    // A component marked dead may still be in the list; it is skipped and does not count as a
    // receiver.
    if (c->IsAlive() && c->CallMethod(method, argument)) received = true;
  }
  if (!received && requireReceiver)
    Log::Error("SendMessage " + method + " has no receiver!");
}

void GameObject::OnParentChanged(bool wasRoot) {
  if (isTemplate) return;
  if (World* w = World::Current()) {
    (void)wasRoot;
    // A new parent can change whether this object is active in the hierarchy, even though
    // activeSelf stays the same.
    w->OnActivationChanged(this);
  }
}

int GameObject::RootIndex() const {
  World* w = World::Current();
  if (!w) return 0;
  auto& roots = w->Roots();
  auto it = std::find(roots.begin(), roots.end(), this);
  // An object that is not a root gets 0, the same as the first root.
  return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  World* w = World::Current();
  if (!w || !original) {
    Log::Error("Instantiate: the object to copy is missing");
    return nullptr;
  }
  return w->Clone(original, parent, worldPositionStays);
}

void Destroy(GameObject* object, float delay) {
  if (World* w = World::Current(); w && object) w->Destroy(object, delay);
}

void Destroy(Component* component, float delay) {
  if (World* w = World::Current(); w && component) w->Destroy(component, delay);
}

void DestroyImmediate(GameObject* object) {
  if (World* w = World::Current(); w && object) w->DestroyNow(object);
}

void DestroyImmediate(Component* component) {
  if (World* w = World::Current(); w && component) w->DestroyNow(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (World* w = World::Current(); w && object) w->MarkSurvivor(object);
}

GameObject* CloneMap::Map(GameObject* original) const {
  for (auto& [from, to] : pairs)
    if (from == original) return static_cast<GameObject*>(to);
  // Not among the copied objects: the reference is kept, so a clone goes on pointing at the same
  // outside object.
  return original;
}

Component* CloneMap::Map(Component* original) const {
  for (auto& [from, to] : pairs)
    if (from == original) return static_cast<Component*>(to);
  return original;
}

}  // namespace platform
