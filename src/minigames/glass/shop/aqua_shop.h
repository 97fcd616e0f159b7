#pragma once
// The glass game's shop: three pages (glass skins, drop colours, line colours) with one pick
// each, applied at once and kept under "Aqua_Shop_" + page name + "_CurrentItemNum"; the page
// last shown is kept under "Aqua_Shop_LastShopIndex". While the shop is open the time scale is
// 0 (countdown, pouring and the physics stand still), the attempt is marked not running and
// drawing is off; closing restores both as they were.
#include <string>
#include <vector>

#include "minigames/glass/shop/glass_shop_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"

namespace platform {
class GameObject;
class UIScrollView;
}  // namespace platform

namespace glass {

class Aqua_SelectItem;
class Aqua_Shop_Tab;

struct Aqua_Shop_Info {
  std::string name;
  platform::Ref<platform::GameObject> objectShop;
  platform::Ref<Aqua_Shop_Tab> tab;
  Aqua_SelectItem_Type type = Aqua_SelectItem_Type::GlassSkin;
  std::vector<platform::Ref<Aqua_SelectItem>> items;

  std::string PrefKey() const { return "Aqua_Shop_" + name + "_CurrentItemNum"; }
  int currentItemNum() const { return current; }
  // Stores the pick and moves the selection mark (no mark for an index outside the page).
  void currentItemNum(int value);

 private:
  int current = 0;
};

class Aqua_Shop : public platform::Component {
 public:
  static constexpr const char* kLastShopIndexKey = "Aqua_Shop_LastShopIndex";
  static inline platform::Ref<Aqua_Shop> Instance;

  platform::Ref<platform::GameObject> shopContainer;
  platform::Ref<platform::UIScrollView> shopScrollView;
  std::vector<Aqua_Shop_Info> shopsInfos;  // in the order of Aqua_SelectItem_Type
  bool isActiveController = true;
  bool isActiveDraw = true;

  void BtnOpenShop();
  void OpenShop() { ShopSetActive(true); }
  void CloseShop() { ShopSetActive(false); }
  void OpenShop(int _index);
  void OpenShop_GlassSkin() { OpenShop(0); }
  void OpenShop_ColorDrop() { OpenShop(1); }
  void OpenShop_ColorLine() { OpenShop(2); }
  void SelectItem(Aqua_SelectItem_Type type, int index);
  // Numbers and names the items of every page ("Aqua_GlassSkin_0", ...).
  void FixSHopItems();
  bool IsOpen() const { return open; }
  // Open, or closed during this frame: a back key that closed the shop is spent.
  bool HoldsBackKey() const { return open || closedFrame == platform::Time::frameCount; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShopSetActive(bool active);
  platform::Routine ResetScrollAtEndOfFrame();
  Aqua_Shop_Info* Info(Aqua_SelectItem_Type type);
  bool open = false;
  int closedFrame = -1;
};

}  // namespace glass
