#pragma once
// The static Instance pattern of services: a class keeps `static inline Ref<T> Instance;` and
// claims it in Awake. The handle clears itself when the service is destroyed. A second copy
// of a service that must be unique destroys its own object.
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

}  // namespace platform
