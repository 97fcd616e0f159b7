#pragma once
// Builders for the screens of the currency store, for the scene builders: the store itself
// with its dialogs, and the lock overlays of a catalogue tile, built with the scene kit.
// Layouts are in reference pixels of the 1080 x 1920 interface. The source is long because
// every dialog is laid out in code, one block per dialog.
//
//   auto* store = scenes::CreateCurrencyStore(root, "Main", [&](auto& s) { s.currencyLabel = label; });
#include <functional>
#include <string_view>

#include "economy/currency_types.h"
#include "platform/math/vector2.h"

namespace platform {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UIRoot;
class UISprite;
}  // namespace platform

namespace economy {
class LockItem;
class RewardedVideoController;
}  // namespace scenes

namespace scenes {

using economy::CurrencyIcons;
using economy::LockItem;
using economy::RewardedVideoController;

// Art paths of the economy's icons.
inline constexpr const char* kCoinIconPath = "Economy/Coin";
inline constexpr const char* kCrystalIconPath = "Economy/Crystal";
inline constexpr const char* kVideoSignPath = "Economy/VideoSign";
inline constexpr const char* kChestIconPath = "Economy/Chest";
inline constexpr const char* kShopIconPath = "Economy/CoinStack";
inline constexpr const char* kSuccessSoundPath = "Sounds/Success";
inline constexpr const char* kDenySoundPath = "Sounds/Deny";
inline constexpr const char* kCoinSoundPath = "Sounds/Coin";

CurrencyIcons LoadCurrencyIcons();

// Every overlay and dialog the store shows or hides, built hidden and drawn above the rest of
// the interface, with the labels and icons the store fills in.
struct StoreDialogs {
  platform::GameObject *simpleLockUI = nullptr, *shopLockUI = nullptr;
  platform::GameObject *simpleLockDialogUI = nullptr, *shopLockDialogUI = nullptr, *shopChoiceLockDialogUI = nullptr;
  platform::GameObject *noMoneyDialogUI = nullptr, *noCristalsDialogUI = nullptr;
  platform::GameObject *rewardDialogUI = nullptr, *rewardDialogUIFree = nullptr, *bonusDialogUI = nullptr;
  platform::UILabel *multiplierLabel = nullptr, *currentLockItemPriceLabel = nullptr, *buyPriceLabel = nullptr;
  platform::UILabel *rewardAmountLabel = nullptr, *rewardAmountLabelFree = nullptr, *currencyLabel2 = nullptr;
  platform::UISprite *buyCurrency = nullptr, *rewardCurrency = nullptr;
  // The dialogs' buttons, for scripts and tests.
  platform::UIButton *simpleYes = nullptr, *simpleNo = nullptr;
  platform::UIButton *shopYes = nullptr, *shopNo = nullptr;
  platform::UIButton *choiceVideo = nullptr, *choiceBuy = nullptr, *choiceClose = nullptr;
  platform::UIButton *noMoneyOk = nullptr, *noCristalsOk = nullptr;
  platform::UIButton *rewardYes = nullptr, *rewardNo = nullptr, *rewardFreeYes = nullptr, *rewardFreeNo = nullptr;
  platform::UIButton *bonusYes = nullptr, *bonusNo = nullptr;
  platform::UIButton *simpleLockUIButton = nullptr, *shopLockUIButton = nullptr;
};
StoreDialogs CreateStoreDialogs(platform::Transform* parent);
// Points the store at the dialogs and the dialogs' buttons at the store.
void WireStoreDialogs(RewardedVideoController& store, const StoreDialogs& dialogs);

// The scene's store: settings and catalogue of sceneName from the data file, icons, sounds
// and (under dialogsParent, when given) the dialogs. configure runs before the store wakes, for
// the scene's balance labels and catalogue bindings. The store object is named
// "RewardedVideoController". With an ad manager in the scene its rewarded videos must be on, or
// the store switches itself off.
RewardedVideoController* CreateCurrencyStore(platform::Transform* dialogsParent, std::string_view sceneName = "Main",
                                             const std::function<void(RewardedVideoController&)>& configure = {});

// Gives a catalogue tile (an object with a widget of the given size) its lock item with its
// own overlays: a video sign for a Simple lock, the currency icon and price for a Shop lock.
// While shown, an overlay takes the tile's presses and opens the item's lock dialog. The item
// starts unconfigured; the picture grid copies a slot's values into it.
LockItem* AddTileLock(platform::GameObject* tile, platform::Vector2 size);

}  // namespace scenes
