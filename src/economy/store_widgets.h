#pragma once
// The small switches the currency store's parts use on the objects and labels the scene wired
// into it; each skips what the scene left unset.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_label.h"

namespace economy::store_widgets {

inline void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void SetText(const platform::Ref<platform::UILabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

inline platform::GameObject* ParentObject(const platform::Ref<platform::UILabel>& label) {
  if (!label) return nullptr;
  platform::Transform* parent = label->transform->Parent();
  return parent ? parent->gameObject : nullptr;
}

}  // namespace economy::store_widgets
