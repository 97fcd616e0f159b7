#pragma once
// One item of a glass shop page, and a page's tab.
//
// An item shows its preview (spriteBall) in colorUnlocked, or in colorLocked while the level it
// needs has not been reached; a level-locked item also shows its levelLockUI and ignores
// presses. Items locked by a lock item of the economy carry that lock item on a child, whose
// overlay takes the presses until it is bought or unlocked by a video.
#include "minigames/glass/shop/glass_shop_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

#include <memory>

namespace platform {
class GameObject;
class Sprite;
class UISprite;
}  // namespace platform

namespace glass {

enum class Aqua_SelectItem_LockType { None = 0, LevelReached = 1 };

class Aqua_SelectItem : public platform::Component {
 public:
  Aqua_SelectItem_Type itemType = Aqua_SelectItem_Type::GlassSkin;
  int itemIndex = 0;
  platform::Color color = platform::Color::White();  // not read
  platform::Color colorUnlocked = platform::Color::White();
  platform::Color colorLocked{0.45f, 0.45f, 0.5f, 0.6f};
  platform::Ref<platform::UISprite> spriteBall;
  Aqua_SelectItem_LockType type = Aqua_SelectItem_LockType::None;
  bool isLocked = false;
  float unlockValue = 0.0f;
  platform::Ref<platform::GameObject> selectedObj;
  platform::Ref<platform::GameObject> levelLockUI;  // shown while level-locked

  // The item's press: chooses it unless it is level-locked.
  void SelectThis();
  void SetIsSelected(bool _isSelected);
  // Whether the level it needs is reached, and the look that follows.
  void RefreshLock();

 protected:
  void OnEnable() override;
  void OnCloned(const platform::CloneMap& map) override;
};

class Aqua_Shop_Tab : public platform::Component {
 public:
  int shopIndex = 0;
  std::shared_ptr<platform::Sprite> spriteOn, spriteOff;
  platform::Color colorOn = platform::Color::White(), colorOff = platform::Color::White();
  // The sprite widget that shows the look (none: the one on the tab's object).
  platform::Ref<platform::UISprite> background;

  void TabSetActive(bool isOn);
  void TabSetActive_True() { TabSetActive(true); }
  void TabSetActive_False() { TabSetActive(false); }
  // The tab's press: opens its page.
  void OnClick();

 protected:
  void OnCloned(const platform::CloneMap& map) override;
};

}  // namespace glass
