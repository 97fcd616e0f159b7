#include "minigames/glass/shop/aqua_select_item.h"

#include "minigames/glass/shop/aqua_shop.h"
#include "minigames/glass/shop/aqua_shop_game.h"
#include "platform/core/game_object.h"
#include "platform/resources/sprite.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_sprite.h"

namespace glass {

void Aqua_SelectItem::OnEnable() { RefreshLock(); }

void Aqua_SelectItem::OnCloned(const platform::CloneMap& map) {
  spriteBall = map.Remap(spriteBall);
  selectedObj = map.Remap(selectedObj);
  levelLockUI = map.Remap(levelLockUI);
}

void Aqua_SelectItem::RefreshLock() {
  // Without the glass game there is no level to compare with: nothing is level-locked.
  const IAquaShopGame* game = IAquaShopGame::current.Get();
  isLocked = type == Aqua_SelectItem_LockType::LevelReached && game &&
             unlockValue > static_cast<float>(game->CurrentLevel());
  if (spriteBall) spriteBall->SetColor(isLocked ? colorLocked : colorUnlocked);
  if (levelLockUI) levelLockUI->SetActive(isLocked);
}

void Aqua_SelectItem::SelectThis() {
  RefreshLock();
  if (isLocked) return;
  if (Aqua_Shop* shop = Aqua_Shop::Instance.Get()) shop->SelectItem(itemType, itemIndex);
}

void Aqua_SelectItem::SetIsSelected(bool _isSelected) {
  if (selectedObj) selectedObj->SetActive(_isSelected);
}

void Aqua_Shop_Tab::TabSetActive(bool isOn) {
  const auto& sprite = isOn ? spriteOn : spriteOff;
  platform::UISprite* widget = background ? background.Get() : GetComponent<platform::UISprite>();
  if (widget) {
    widget->SetSprite(sprite);
    widget->SetColor(isOn ? colorOn : colorOff);
  }
  // A button on the same widget takes the new look as its normal one, so its press feedback
  // does not bring the old one back.
  if (widget && widget->gameObject == gameObject)
    if (auto* button = GetComponent<platform::UIButton>()) button->CaptureNormalLook();
}

void Aqua_Shop_Tab::OnCloned(const platform::CloneMap& map) { background = map.Remap(background); }

void Aqua_Shop_Tab::OnClick() {
  if (Aqua_Shop* shop = Aqua_Shop::Instance.Get()) shop->OpenShop(shopIndex);
}

}  // namespace glass
