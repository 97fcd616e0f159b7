#pragma once
// A registration slot for a collaborator reached through an interface. The implementer (usually
// a component of a later subsystem) sets itself together with the engine object whose life
// bounds it; once that object is destroyed the slot reads as empty, so callers only ever test
// Get() and skip the call when the collaborator is missing.
#include <memory>

#include "platform/core/ref.h"

namespace board {

template <class I>
class ServiceLink {
 public:
  // owner null: the implementation lives until Clear() (plain objects in tools and tests).
  void Set(I* implementation, const platform::EngineObject* owner = nullptr) {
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
  std::shared_ptr<platform::LifeCell> life;
  bool bounded = false;
};

}  // namespace board
