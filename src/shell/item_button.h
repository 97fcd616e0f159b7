#pragma once
// Binds a button to one operation of the Item it belongs to (the nearest Item on its object or
// above; for ShowLockDialog the nearest lock item). It hears the UIButton on its own object
// from its own wake-up, so a tile template can carry it and every copy calls its own Item. A
// catalogue tile whose lock item is still locked opens the lock dialog instead of playing.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace shell {

class Item;

enum class ItemAction {
  None,
  SetTextures,       // catalogue tile
  SetMask,           // mask chooser
  SaveIndex,         // colours-by-numbers picture tile
  SetColor,          // colours-by-numbers palette button
  SetTexture,        // make-mode chooser
  OpenMakeMenu,      // new design
  SetMakedTextures,  // own design tile
  ShowCellDialog,    // own design tile's sale button
  ShowLockDialog,    // a lock overlay: the lock dialog of the tile's economy::LockItem
  SetBrushColor,     // painter palette button
};

class ItemButton : public platform::Component {
 public:
  ItemAction action = ItemAction::None;

  void Run();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::EventHandle clickHandle;
};

}  // namespace shell
