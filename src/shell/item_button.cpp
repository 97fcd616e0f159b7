/*
 * Turns a click on a UIButton into one call on an Item. Awake subscribes Run to the button and
 * OnDestroy takes the subscription back through clickHandle. Run finds its target anew at each
 * press and picks the operation by action.
 */
#include "shell/item_button.h"

#include "economy/lock_item.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "shell/item.h"

namespace shell {

void ItemButton::Awake() {
  if (auto* button = GetComponent<platform::UIButton>())
    clickHandle = button->onClick.Add([this] { Run(); });
  else
    platform::Log::Warning("ItemButton on \"" + gameObject->name + "\" has no UIButton to hear");
}

// The click handler captures this, so it must not stay on the button after the component is gone.
void ItemButton::OnDestroy() {
  if (auto* button = GetComponent<platform::UIButton>()) button->onClick.Remove(clickHandle);
}

void ItemButton::Run() {
  // Handled before the Item lookup, since a lock overlay needs only a LockItem above it.
  if (action == ItemAction::ShowLockDialog) {
    if (auto* lock = gameObject->GetComponentInParent<economy::LockItem>()) lock->ShowLockDialog();
    return;
  }
  Item* item = gameObject->GetComponentInParent<Item>();
  if (!item) {
    platform::Log::Warning("ItemButton on \"" + gameObject->name + "\" belongs to no Item");
    return;
  }
  switch (action) {
    case ItemAction::None:
      break;
    case ItemAction::SetTextures:
      // The lock overlay marks the tile; the press itself must not play a locked pair either.
      if (auto* lock = item->GetComponent<economy::LockItem>(); lock && lock->lockOnStart && !lock->available) {
        lock->ShowLockDialog();
        break;
      }
      item->SetTextures();
      break;
    case ItemAction::SetMask: item->SetMask(); break;
    case ItemAction::SaveIndex: item->SaveIndex(); break;
    case ItemAction::SetColor: item->SetColor(); break;
    case ItemAction::SetTexture: item->SetTexture(); break;
    case ItemAction::OpenMakeMenu: item->OpenMakeMenu(); break;
    case ItemAction::SetMakedTextures: item->SetMakedTextures(); break;
    case ItemAction::ShowCellDialog: item->ShowCellDialog(); break;
    // Not reached, because this action has returned above; the case keeps the switch complete.
    case ItemAction::ShowLockDialog: break;
    case ItemAction::SetBrushColor: item->SetBrushColor(); break;
  }
}

}  // namespace shell
