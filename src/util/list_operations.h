#pragma once
// Destroying every object a list points at, for components that own objects they created
// (number labels, tiles, line bodies).
#include "platform/core/game_object.h"

namespace util {

class ListOperations {
 public:
  // Destroys (at the end of the frame, as platform::Destroy does) every object or component the
  // list holds; the list itself is left unchanged. Entries that are null or already destroyed
  // are skipped, so hold Ref<T> handles where entries may die before the call. Works on any
  // range of GameObject* / Component* or of handles that convert to them.
  template <class List>
  static void DestroyListObjects(const List& list) {
    for (const auto& entry : list) {
      auto* target = Pointer(entry);
      if (target && target->IsAlive()) platform::Destroy(target);
    }
  }

 private:
  template <class T>
  static T* Pointer(T* pointer) { return pointer; }
  template <class Handle>
  static auto Pointer(const Handle& handle) -> decltype(handle.Get()) { return handle.Get(); }
};

}  // namespace util
