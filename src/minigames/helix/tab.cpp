/*
 * Keeps a button's two looks opposite, and on cloning remaps both references through the clone
 * map.
 */
#include "minigames/helix/tab.h"

#include "platform/core/game_object.h"

namespace helix {

void Tab::Set(bool value) {
  on = value;
  if (onLook) onLook->SetActive(value);
  if (offLook) offLook->SetActive(!value);
}

void Tab::OnCloned(const platform::CloneMap& map) {
  onLook = map.Remap(onLook);
  offLook = map.Remap(offLook);
}

}  // namespace helix
