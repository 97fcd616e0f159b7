#pragma once
// The one way services are reached.
//
// A service is a component with `static inline Ref<T> Instance;` (or `I`) that it claims in
// Awake. The handle clears itself when the service is destroyed.
//   - ClaimInstance: a service that must be unique; a second copy destroys its own object.
//   - ClaimKeptInstance: a service configured to survive scene loads; the copy the next scene
//     brings destroys its own object and the one that came along stays. Without the setting
//     the newest copy takes the slot.
// A collaborator reached through an interface sits in a ServiceLink (`static inline
// ServiceLink<IThing> current;` on the interface), set by its implementer with the object whose
// life bounds it.
//
// Callers test a service for presence. Where the caller may run without it, Get() and skip;
// where the scene always wires it, Require() (a missing one is logged as a wiring fault).
#include <memory>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace platform {

// Returns false (and destroys self's object when destroyDuplicate) if another live instance
// holds the slot already.
template <class T>
bool ClaimInstance(Ref<T>& slot, T* self, bool destroyDuplicate = true) {
  if (slot && slot.Get() != self) {
    if (destroyDuplicate && self->gameObject) Destroy(self->gameObject);
    return false;
  }
  slot = self;
  return true;
}

// keepAcrossScenes: the object survives scene loads and a later copy destroys its own object
// (returns false for that copy). Otherwise the slot simply takes self.
template <class T>
bool ClaimKeptInstance(Ref<T>& slot, T* self, bool keepAcrossScenes) {
  if (!keepAcrossScenes) {
    slot = self;
    return true;
  }
  DontDestroyOnLoad(self->gameObject);
  return ClaimInstance(slot, self);
}

// A registration slot for a collaborator reached through an interface. Once the owner object
// is destroyed the slot reads as empty.
template <class I>
class ServiceLink {
 public:
  // owner null: the implementation lives until Clear() (plain objects in tools and tests).
  void Set(I* implementation, const EngineObject* owner = nullptr) {
    impl = implementation;
    life = owner ? owner->Life() : nullptr;
    bounded = owner != nullptr;
  }
  // Clears the slot only if it still holds this implementation (a newer one stays).
  void Release(const I* implementation) {
    if (impl == implementation) Clear();
  }
  void Clear() {
    impl = nullptr;
    life.reset();
    bounded = false;
  }
  I* Get() const {
    if (!impl) return nullptr;
    if (bounded && !(life && life->alive)) return nullptr;
    return impl;
  }
  I* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  I* impl = nullptr;
  std::shared_ptr<LifeCell> life;
  bool bounded = false;
};

// Logs a service the scene should have wired and did not, naming who needed it.
void ReportMissingService(std::string_view need);

// The service, or null after reporting it missing: for services the scene always wires.
template <class Slot>
auto Require(const Slot& slot, std::string_view need) -> decltype(slot.Get()) {
  auto* service = slot.Get();
  if (!service) ReportMissingService(need);
  return service;
}

}  // namespace platform
