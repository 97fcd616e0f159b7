#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the lifecycle hooks in
// this order: Awake when created on an active object (or when it first becomes active),
// OnEnable/OnDisable as it is enabled or its object is (de)activated, Start before its first
// update, then FixedUpdate per physics step, Update and LateUpdate per frame, OnDestroy last.
// Hooks have empty defaults; a subclass never calls its base hook.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace platform {

class GameObject;
class Transform;
class CloneMap;

class Component : public EngineObject {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;
  // The type's name without namespaces ("SequinsController"), as dumps show it.
  std::string TypeName() const;

  template <class T>
  T* GetComponent() const;

  // Routines (see routine.h).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Calls by name after a delay in scaled time. Without a function the method defined with
  // DefineMethod under that name is called.
  void Invoke(const std::string& name, float delay);
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float rate);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

  // Named methods, reached by SendMessage and Invoke.
  using Method = std::function<void(const std::any&)>;
  void DefineMethod(const std::string& name, Method method);
  void DefineMethod(const std::string& name, std::function<void()> method);
  bool CallMethod(const std::string& name, const std::any& argument) const;

  // Called for every copy Instantiate makes, before the copy's own OnCloned: lets a layer
  // that knows a type's fields (the component registry) fix references in the copy.
  using CloneObserver = void (*)(Component& copy, const CloneMap& map);
  static void SetCloneObserver(CloneObserver observer);
  static CloneObserver GetCloneObserver();

 protected:
  Component(const Component& other);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDestroy() {}
  // After Instantiate copied this component: remap references into the cloned tree.
  virtual void OnCloned(const CloneMap& map) { (void)map; }

 private:
  friend class World;
  friend class GameObject;

  // Engine-internal, not a lifecycle hook: told whenever IsActiveAndEnabled() may have just
  // changed (the enabled flag, or the object's activeInHierarchy). Renderers keep their list
  // of draw candidates with it; game code never sees it.
  virtual void OnActiveStateMayChange() {}

  enum HookBits : unsigned { kFixed = 1, kUpdate = 2, kLate = 4 };
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
  unsigned hooks = kFixed | kUpdate | kLate;  // cleared by the empty defaults on first call
  std::uint64_t registration = 0;  // the world's attach order, which is the update order
  std::unique_ptr<Component> (*cloner)(const Component&) = nullptr;
  // Made on the first DefineMethod: most components have none, and a map in every component
  // would push the fields of subclasses (renderers, colliders) two cache lines further out.
  std::unique_ptr<std::unordered_map<std::string, Method>> methods;
};

}  // namespace platform
