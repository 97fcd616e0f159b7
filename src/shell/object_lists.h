#pragma once
// The groups of interface objects the shell switches on and off together.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace shell {

using ObjectList = std::vector<platform::Ref<platform::GameObject>>;

inline void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void SetShown(const ObjectList& objects, bool shown) {
  for (const auto& o : objects) SetShown(o, shown);
}

}  // namespace shell
