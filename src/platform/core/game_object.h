#pragma once
// A named node of the scene: a Transform, components, a tag and a layer, and an active flag.
// Objects are created in the running world, cloned from templates and destroyed at the end of
// the frame; handles (Ref) to a destroyed object test as absent.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace platform {

class World;

class GameObject : public EngineObject {
 public:
  // Creates an active object in the running world (under parent when given).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Creates an object that lives outside the scene: never updated, never found, cloned by
  // Instantiate. Resource templates are made of these.
  static GameObject* CreateTemplate(std::string name);

  // The first active object with this name, or a root-based path "A/B/C".
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

 private:
  // Here rather than with the other private members: the per-frame passes over objects (the
  // draw lists, the physics pose check) read these, the layer above and the transform's
  // version and matrix just below, and together they take one or two cache lines, not four.
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool isTemplate = false;
  bool destroying = false;
  bool survivesSceneLoad = false;

 public:
  Transform transform{this};

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool IsTemplate() const { return isTemplate; }
  bool IsDestroying() const { return destroying; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  // Calls the method defined under this name on every component of the object.
  void SendMessage(const std::string& method, const std::any& argument = {},
                   bool requireReceiver = false);

  // Engine-internal notifications.
  void OnParentChanged(bool wasRoot);
  int RootIndex() const;

 private:
  friend class World;
  GameObject() = default;
  Component* Attach(std::unique_ptr<Component> component);
  void CollectInChildren(const std::type_info* want, bool includeInactive,
                         std::vector<Component*>& out, bool firstOnly) const;

  std::size_t slot = 0;  // index in the world's object list
  std::vector<std::unique_ptr<Component>> components;
};

// Copies an object tree (a template or a live object) into the running world.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr);
// Destroys at the end of this frame, or after delay seconds of scaled time.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps the object's root across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Maps originals to their copies while Instantiate runs.
class CloneMap {
 public:
  GameObject* Map(GameObject* original) const;
  Component* Map(Component* original) const;
  template <class T>
  Ref<T> Remap(const Ref<T>& ref) const {
    if (!ref) return ref;
    if constexpr (std::is_base_of_v<Component, T>)
      return Ref<T>(static_cast<T*>(Map(static_cast<Component*>(ref.Get()))));
    else
      return Ref<T>(Map(ref.Get()));
  }

 private:
  friend class World;
  std::vector<std::pair<const EngineObject*, EngineObject*>> pairs;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  if constexpr (std::is_copy_constructible_v<T>) {
    owned->cloner = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  return static_cast<T*>(Attach(std::move(owned)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform.Children())
    if (auto* t = child->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform.Children())
    for (T* t : child->gameObject->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform; t; t = t->Parent())
    if (auto* c = t->gameObject->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

template <class T>
T* Instantiate(const T* component, Transform* parent) {
  if (!component || !component->gameObject) return nullptr;
  const GameObject* source = component->gameObject;
  auto& list = source->Components();
  std::size_t index = 0;
  for (; index < list.size(); ++index)
    if (list[index].get() == component) break;
  GameObject* copy = Instantiate(source, parent, false);
  if (!copy || index >= copy->Components().size()) return nullptr;
  return dynamic_cast<T*>(copy->Components()[index].get());
}

}  // namespace platform
