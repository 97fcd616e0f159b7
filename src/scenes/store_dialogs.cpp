/*
 * Builds the currency store of a scene: the hidden dialogs and lock overlays, the controller
 * behind them and the locks on picture tiles. CreateStoreDialogs makes the screens, and
 * WireStoreDialogs copies their pointers into the controller and ties each button to one of its
 * calls. CreateCurrencyStore runs both while the controller's object is switched off, adds the
 * wait for a video, lets the caller adjust the fields and only then wakes it. AddTileLock is used
 * separately, tile by tile, and sends presses to the tile's own LockItem.
 */
#include "scenes/store_dialogs.h"

#include <algorithm>
#include <memory>
#include <string>

#include "economy/current_item_currency_icon.h"
#include "economy/lock_catalogue.h"
#include "economy/lock_item.h"
#include "economy/rewarded_video_controller.h"
#include "economy/video_wait.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/math/color.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/text/font.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "scenes/scene_kit.h"
#include "shell/back_key_action.h"

namespace scenes {

using economy::CurrencyIcons;
using economy::CurrentItemCurrencyIcon;
using economy::LockCatalogue;
using economy::LockItem;
using economy::RewardedVideoController;
using platform::Color;
using platform::GameObject;
using platform::Resources;
using platform::Sprite;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using kit::AddWidget;
using kit::LoadSprite;
using kit::Text;

namespace {

// Dialogs above everything else of their root; the global lock overlays just below them.
constexpr int kDialogDepth = 1000;
// Lower than the dialogs, so one opened from an overlay's button covers that overlay. The gap has
// a use: the reward pop-up of the scene "Main" sits at 950, above the overlays and below the
// dialogs.
constexpr int kOverlayDepth = 900;

// Callers that want the bold face set the font afterwards, as the dialog headings and the tile
// prices do.
UILabel* MakeLabel(Transform* parent, const std::string& name, const std::string& text, Vector2 position,
                   Vector2 size, int fontSize, Color color) {
  return kit::AddLabel(name.c_str(), parent, position, size, text, fontSize, color, false);
}

// White as the tint leaves the picture's own colours unchanged.
UISprite* MakeIcon(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 position,
                   Vector2 size) {
  return kit::AddSprite(name.c_str(), parent, position, size, sprite, kit::look::white, false);
}

// A pill button with an optional caption.
UIButton* MakeButton(Transform* parent, const std::string& name, const std::string& text, Vector2 position,
                     Vector2 size, Color color) {
  UISprite* pill = kit::AddSprite(name.c_str(), parent, position, size, LoadSprite("UI/ButtonPill"), color, true);
  UIButton* button = kit::MakeButton(pill, 0.94f);
  // With an empty text no label is made, which leaves the pill free for the caller's own icon and
  // label, as on the two large choice buttons. Otherwise the label is 60 units narrower and 30
  // lower than the pill: 310 by 110 on a 370 by 140 button.
  if (!text.empty()) {
    UILabel* label = MakeLabel(&pill->gameObject->transform, "Label", text, {0.0f, 4.0f},
                               {size.x - 60.0f, size.y - 30.0f}, 56, kit::look::white);
    label->SetEffect(platform::LabelEffect::Shadow, Color(0, 0, 0, 0.25f), {0, -3});
  }
  return button;
}

// A full-screen layer that takes every touch, with a dimmed backdrop. The layer itself draws
// nothing: alpha multiplies down the tree, and the panels above the backdrop stay opaque.
GameObject* MakeModalLayer(Transform* parent, const std::string& name, int depth) {
  auto* layer = AddWidget<Widget>(name.c_str(), parent, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  // The 1080 by 1920 size is only a start; stretching to the parent keeps the layer over the whole
  // screen at other proportions.
  layer->AnchorStretch();
  layer->SetDepth(depth);
  layer->raycastTarget = true;
  auto* dim = AddWidget<UISprite>("Dim", &layer->gameObject->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetColor(kit::look::dim);
  return layer->gameObject;
}

// A hidden modal screen: the backdrop and a panel with a title.
GameObject* MakeDialog(Transform* parent, const std::string& name, const std::string& title, Vector2 panelSize,
                       Transform*& panelOut) {
  // The caller adds its content through panelOut, in coordinates that start at the panel's centre.
  // The layer is what gets returned, because showing or hiding the dialog has to take the backdrop
  // along.
  GameObject* layer = MakeModalLayer(parent, name, kDialogDepth);
  auto* panel = AddWidget<UISprite>("Panel", &layer->transform, {0.0f, 0.0f}, panelSize);
  panel->SetSprite(LoadSprite("UI/Panel"));
  panel->SetType(platform::SpriteType::Sliced);
  panel->SetColor(kit::look::dialogPanel);
  panel->raycastTarget = true;
  panelOut = &panel->gameObject->transform;
  // The heading hangs 110 units below the top edge: in a panel 780 tall it stands at 390 - 110 =
  // 280.
  UILabel* heading = MakeLabel(panelOut, "Title", title, {0.0f, panelSize.y * 0.5f - 110.0f},
                               {panelSize.x - 120.0f, 110.0f}, 64, kit::look::ink);
  heading->SetFont(platform::Font::DefaultBold());
  layer->SetActive(false);
  return layer;
}

// A hidden overlay for a global lock: the locked screen dimmed, a sign and a button.
GameObject* MakeLockOverlay(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sign,
                            const std::string& text, const std::string& buttonText, UIButton*& buttonOut) {
  // Since the layer takes the touches, the locked screen beneath cannot be used and the Unlock
  // button is the one control left.
  GameObject* layer = MakeModalLayer(parent, name, kOverlayDepth);
  Transform* t = &layer->transform;
  MakeIcon(t, "Sign", std::move(sign), {0.0f, 160.0f}, {260.0f, 260.0f});
  MakeLabel(t, "Text", text, {0.0f, -60.0f}, {860.0f, 140.0f}, 58, kit::look::white);
  buttonOut = MakeButton(t, "Unlock", buttonText, {0.0f, -260.0f}, {520.0f, 150.0f}, kit::look::play);
  layer->SetActive(false);
  return layer;
}

// Yes on the left, no on the right, along the panel's bottom.
void MakeYesNo(Transform* panel, float panelHeight, const std::string& yes, const std::string& no, UIButton*& yesOut,
               UIButton*& noOut) {
  // panelHeight must be the height given to MakeDialog, as it is not read from the panel. For 780
  // the centre line is -390 + 130 = -260, and buttons 140 tall end at -330, 60 above the edge.
  float y = -panelHeight * 0.5f + 130.0f;
  yesOut = MakeButton(panel, "Yes", yes, {-205.0f, y}, {370.0f, 140.0f}, kit::look::play);
  noOut = MakeButton(panel, "No", no, {205.0f, y}, {370.0f, 140.0f}, kit::look::quiet);
}

// The label keeps the icon company on one line: the icon left of centre, the number right.
UILabel* MakeAmountLine(Transform* panel, const std::string& name, UISprite*& iconOut,
                        std::shared_ptr<Sprite> icon, float y) {
  // The icon is handed back as well as the label, so the currency shown can change later. Left
  // alignment makes the number start beside the icon however many digits it has.
  iconOut = MakeIcon(panel, name + " Icon", std::move(icon), {-150.0f, y}, {150.0f, 150.0f});
  UILabel* label = MakeLabel(panel, name, "", {80.0f, y}, {320.0f, 130.0f}, 92, kit::look::ink);
  label->SetAlignment(platform::HorizontalAlign::Left);
  return label;
}

}  // namespace

// Called once for the pictures the dialogs start with and once more for the controller's own set.
CurrencyIcons LoadCurrencyIcons() {
  CurrencyIcons icons;
  icons.coin = LoadSprite(kCoinIconPath);
  icons.cristal = LoadSprite(kCrystalIconPath);
  icons.shopIcon = LoadSprite(kShopIconPath);
  return icons;
}

// The result holds plain pointers into the tree under parent and owns none of the objects. Amounts
// start empty, or at "0" for the balance, and are filled in through the labels returned here.
StoreDialogs CreateStoreDialogs(Transform* parent) {
  StoreDialogs d;
  CurrencyIcons icons = LoadCurrencyIcons();
  std::shared_ptr<Sprite> video = LoadSprite(kVideoSignPath);
  // One variable serves all the dialogs: each MakeDialog call points it at the new panel. Content
  // therefore has to be added before the next dialog is made, or it lands in the wrong one.
  Transform* panel = nullptr;

  d.simpleLockUI = MakeLockOverlay(parent, "Simple Lock UI", video,
                                   Text("Locale_Text_WatchAVideoToUnlock"),
                                   Text("Locale_Text_Unlock"), d.simpleLockUIButton);
  d.shopLockUI = MakeLockOverlay(parent, "Shop Lock UI", icons.shopIcon, Text("Locale_Text_Locked"),
                                 Text("Locale_Text_Unlock"), d.shopLockUIButton);

  // Unlock by video, with the reward multiplier of the item when it has one.
  d.simpleLockDialogUI = MakeDialog(parent, "Simple Lock Dialog", Text("Locale_Text_UnlockPicture"),
                                    {880.0f, 780.0f}, panel);
  MakeIcon(panel, "Video", video, {0.0f, 90.0f}, {220.0f, 220.0f});
  MakeLabel(panel, "Text", Text("Locale_Text_WatchAShortVideoTo"),
            {0.0f, -80.0f}, {760.0f, 110.0f}, 46, kit::look::softInk);
  {
    // Starts hidden, as an item need not have a multiplier. Only the value label goes into the
    // result; code that holds it reaches the badge as the label's parent.
    auto* badge = AddWidget<UISprite>("Multiplier", panel, {240.0f, 90.0f}, {220.0f, 90.0f});
    badge->SetSprite(LoadSprite("UI/ButtonPill"));
    badge->SetType(platform::SpriteType::Sliced);
    badge->SetColor(kit::look::bonusGold);
    Transform* bt = &badge->gameObject->transform;
    MakeLabel(bt, "Sign", Text("Locale_Text_MultiplierSign"), {-60.0f, 2.0f}, {60.0f, 70.0f}, 48, kit::look::white);
    d.multiplierLabel = MakeLabel(bt, "Value", "", {30.0f, 2.0f}, {150.0f, 70.0f}, 48, kit::look::white);
    badge->gameObject->SetActive(false);
  }
  // The 780 repeats the panel height given to MakeDialog above; change the two together or the
  // buttons leave their place at the bottom.
  MakeYesNo(panel, 780.0f, Text("Locale_Text_Watch"), Text("Locale_Text_Close"), d.simpleYes, d.simpleNo);

  // Buy: the price with its currency, and the coins the player has.
  d.shopLockDialogUI = MakeDialog(parent, "Shop Lock Dialog", Text("Locale_Text_BuyPicture"),
                                  {880.0f, 780.0f}, panel);
  // The coin is just the starting picture: buyCurrency goes to the controller along with the price
  // label, so both can match the item on sale.
  d.buyPriceLabel = MakeAmountLine(panel, "Price", d.buyCurrency, icons.coin, 60.0f);
  MakeLabel(panel, "Balance Caption", Text("Locale_Text_YourCoins"), {-200.0f, -110.0f}, {380.0f, 70.0f}, 42,
            kit::look::softInk)
      ->SetAlignment(platform::HorizontalAlign::Right);
  // The caption is right-aligned and ends at x = -10, the number is left-aligned and starts at x =
  // 10. The gap of 20 stays the same whatever the length of the translation or the balance.
  d.currencyLabel2 = MakeLabel(panel, "Balance", "0", {120.0f, -110.0f}, {220.0f, 70.0f}, 42, kit::look::ink);
  d.currencyLabel2->SetAlignment(platform::HorizontalAlign::Left);
  MakeYesNo(panel, 780.0f, Text("Locale_Text_Buy"), Text("Locale_Text_Close"), d.shopYes, d.shopNo);

  // Video or purchase.
  d.shopChoiceLockDialogUI = MakeDialog(parent, "Shop Choice Lock Dialog", Text("Locale_Text_UnlockPicture"),
                                        {880.0f, 860.0f}, panel);
  // Three stacked buttons need a panel of 860 instead of 780. They span 175 to 5, -45 to -215 and
  // -255 to -385, with the panel's bottom edge at -430.
  d.choiceVideo = MakeButton(panel, "Video", "", {0.0f, 90.0f}, {680.0f, 170.0f}, kit::look::play);
  {
    Transform* bt = &d.choiceVideo->gameObject->transform;
    MakeIcon(bt, "Icon", video, {-230.0f, 0.0f}, {120.0f, 120.0f});
    MakeLabel(bt, "Label", Text("Locale_Text_WatchVideo"), {60.0f, 4.0f}, {440.0f, 110.0f}, 52,
              kit::look::white);
  }
  d.choiceBuy = MakeButton(panel, "Buy", "", {0.0f, -130.0f}, {680.0f, 170.0f}, kit::look::bonusGold);
  {
    Transform* bt = &d.choiceBuy->gameObject->transform;
    UISprite* icon = MakeIcon(bt, "Icon", icons.coin, {-230.0f, 0.0f}, {120.0f, 120.0f});
    // Unlike buyCurrency, this icon is not part of the result; its picture is left to the
    // component added here.
    icon->gameObject->AddComponent<CurrentItemCurrencyIcon>();
    d.currentLockItemPriceLabel = MakeLabel(bt, "Price", "", {60.0f, 4.0f}, {440.0f, 110.0f}, 60, kit::look::white);
  }
  d.choiceClose = MakeButton(panel, "Close", Text("Locale_Text_Close"), {0.0f, -320.0f}, {370.0f, 130.0f}, kit::look::quiet);

  // The two notes differ only in texts and icon. The lambda captures by reference, so it also
  // moves the shared panel variable, and okOut writes the button straight into the result.
  auto noMoney = [&](const char* name, const std::string& title, const std::string& text,
                     std::shared_ptr<Sprite> icon, UIButton*& okOut) {
    GameObject* dialog = MakeDialog(parent, name, title, {880.0f, 780.0f}, panel);
    MakeIcon(panel, "Icon", std::move(icon), {0.0f, 100.0f}, {190.0f, 190.0f});
    MakeLabel(panel, "Text", text, {0.0f, -70.0f}, {760.0f, 150.0f}, 44, kit::look::softInk);
    // The same height as MakeYesNo gives for a panel of 780, so the single button lines up with
    // those of the other dialogs.
    okOut = MakeButton(panel, "Ok", Text("Locale_Text_Ok"), {0.0f, -260.0f}, {370.0f, 140.0f}, kit::look::play);
    return dialog;
  };
  d.noMoneyDialogUI = noMoney("No Money Dialog", Text("Locale_Text_NotEnoughCoins"),
                              Text("Locale_Text_StrokeTheBoardOpenThe"),
                              icons.coin, d.noMoneyOk);
  d.noCristalsDialogUI = noMoney("No Cristals Dialog", Text("Locale_Text_NotEnoughCrystals"),
                                 Text("Locale_Text_WinGamesAndWatchVideos"),
                                 icons.cristal, d.noCristalsOk);

  d.rewardDialogUI = MakeDialog(parent, "Reward Dialog", Text("Locale_Text_RewardVideoTitle"),
                                {880.0f, 780.0f}, panel);
  d.rewardAmountLabel = MakeAmountLine(panel, "Reward", d.rewardCurrency, icons.coin, 40.0f);
  MakeYesNo(panel, 780.0f, Text("Locale_Text_Watch"), Text("Locale_Text_Close"), d.rewardYes, d.rewardNo);

  d.rewardDialogUIFree = MakeDialog(parent, "Reward Dialog Free", Text("Locale_Text_FreeReward"),
                                    {880.0f, 780.0f}, panel);
  // Needed only because MakeAmountLine hands an icon back. It is not kept, so the free reward's
  // picture stays the coin set here, while the paid reward's icon goes to the controller.
  UISprite* freeIcon = nullptr;
  d.rewardAmountLabelFree = MakeAmountLine(panel, "Reward", freeIcon, icons.coin, 40.0f);
  MakeYesNo(panel, 780.0f, Text("Locale_Text_Take"), Text("Locale_Text_Close"), d.rewardFreeYes, d.rewardFreeNo);

  d.bonusDialogUI = MakeDialog(parent, "Bonus Dialog", Text("Locale_Text_Bonus"), {880.0f, 780.0f}, panel);
  MakeIcon(panel, "Video", video, {0.0f, 90.0f}, {200.0f, 200.0f});
  MakeLabel(panel, "Text", Text("Locale_Text_WatchAVideoToGet"),
            {0.0f, -80.0f}, {760.0f, 110.0f}, 46, kit::look::softInk);
  MakeYesNo(panel, 780.0f, Text("Locale_Text_Watch"), Text("Locale_Text_Close"), d.bonusYes, d.bonusNo);
  return d;
}

// Call it before the controller wakes and once for each set of dialogs: handlers are added to the
// buttons, so a second call would make each press act twice.
void WireStoreDialogs(RewardedVideoController& store, const StoreDialogs& d) {
  store.simpleLockUI = d.simpleLockUI;
  store.shopLockUI = d.shopLockUI;
  store.simpleLockDialogUI = d.simpleLockDialogUI;
  store.shopLockDialogUI = d.shopLockDialogUI;
  store.shopChoiceLockDialogUI = d.shopChoiceLockDialogUI;
  store.noMoneyDialogUI = d.noMoneyDialogUI;
  store.noCristalsDialogUI = d.noCristalsDialogUI;
  store.rewardDialogUI = d.rewardDialogUI;
  store.rewardDialogUIFree = d.rewardDialogUIFree;
  store.bonusDialogUI = d.bonusDialogUI;
  store.multiplierLabel = d.multiplierLabel;
  store.currentLockItemPriceLabel = d.currentLockItemPriceLabel;
  store.buyPriceLabel = d.buyPriceLabel;
  store.rewardAmountLabel = d.rewardAmountLabel;
  store.rewardAmountLabelFree = d.rewardAmountLabelFree;
  store.currencyLabel2 = d.currencyLabel2;
  store.buyCurrency = d.buyCurrency;
  store.rewardCurrency = d.rewardCurrency;

  // The dialogs hang under the interface root while the controller's object is created without a
  // parent, so either may go first. A press after the controller is gone finds an empty reference
  // and does nothing.
  platform::Ref<RewardedVideoController> s(&store);
  // A missing button is skipped, so a partly filled StoreDialogs can be wired too.
  auto on = [](UIButton* button, auto fn) {
    if (button) button->onClick.Add(fn);
  };
  on(d.simpleYes, [s] { if (s) s->SimpleLockDialogYes(); });
  on(d.simpleNo, [s] { if (s) s->CloseSimpleLockDialog(); });
  on(d.shopYes, [s] { if (s) s->ShopLockDialogYes(); });
  on(d.shopNo, [s] { if (s) s->CloseShopLockDialog(); });
  on(d.choiceVideo, [s] { if (s) s->ChoiceLockDialogVideo(); });
  on(d.choiceBuy, [s] { if (s) s->ShowShopLockDialog(); });
  on(d.choiceClose, [s] { if (s) s->CloseChoiceShopLockDialog(); });
  // Both notes about missing money share the closer of the purchase dialog; there is no separate
  // call for them.
  on(d.noMoneyOk, [s] { if (s) s->CloseShopLockDialog(); });
  on(d.noCristalsOk, [s] { if (s) s->CloseShopLockDialog(); });
  on(d.rewardYes, [s] { if (s) s->RewardDialogYes(); });
  on(d.rewardNo, [s] { if (s) s->CloseRewardDialog(); });
  // The free dialog makes the same calls as the paid one, so the controller has to know from its
  // own state which reward is pending.
  on(d.rewardFreeYes, [s] { if (s) s->RewardDialogYes(); });
  on(d.rewardFreeNo, [s] { if (s) s->CloseRewardDialog(); });
  // The closers that run after every video leave the bonus dialog alone, so it gives way
  // itself before the video starts.
  platform::Ref<GameObject> bonus(d.bonusDialogUI);
  on(d.bonusYes, [s, bonus] {
    if (bonus) bonus->SetActive(false);
    if (s) s->RewardDialogYes();
  });
  on(d.bonusNo, [s, bonus] {
    if (bonus) bonus->SetActive(false);
    if (s) s->CloseRewardDialog();
  });
  on(d.simpleLockUIButton, [s] { if (s) s->ShowSimpleLockDialog(); });
  // The purchase dialog is about one item and its price, so the press is ignored while no item is
  // current.
  on(d.shopLockUIButton, [s] { if (s && s->currentLockItem) s->ShowShopLockDialog(); });
}

// When the success clip is missing, the coin chime stands in and a warning is logged. The result
// is still null if the chime cannot be loaded either.
static std::shared_ptr<platform::AudioClip> LoadSuccessSound() {
  auto clip = Resources::Load<platform::AudioClip>(kSuccessSoundPath);
  if (clip) return clip;
  platform::Log::Warning(std::string("Currency store: no clip \"") + kSuccessSoundPath + "\"; the coin chime plays instead");
  return Resources::Load<platform::AudioClip>(kCoinSoundPath);
}

// The wait for a rewarded video that is not loaded yet: a turning ring, then the note that
// none came; its button closes it either way.
static void CreateVideoWait(Transform* parent) {
  // The panel is a sibling of the store's dialogs, so it sorts above them.
  GameObject* go = GameObject::Create("VideoWait", parent);
  go->SetActive(false);  // configured before it wakes
  Transform* panelOut = nullptr;
  GameObject* dialog = MakeDialog(parent, "Video Wait Dialog", Text("Locale_Text_WatchVideo"), {880.0f, 700.0f},
                                  panelOut);
  // MakeDialog puts a Widget on the layer it returns, so the lookup cannot come back null. Depth
  // 1010 keeps the wait over whichever dialog at 1000 led to it.
  dialog->GetComponent<Widget>()->SetDepth(kDialogDepth + 10);
  auto* ring = kit::AddSprite("Spinner", panelOut, {0.0f, 60.0f}, {170.0f, 170.0f}, LoadSprite("UI/Ring"),
                              kit::look::play, false);
  ring->SetType(platform::SpriteType::Filled);
  ring->SetFillMethod(platform::FillMethod::Radial360);
  // Three quarters of the circle leaves a gap; a full ring would look still while it turns.
  ring->SetFillAmount(0.75f);
  UILabel* waiting = MakeLabel(panelOut, "Waiting", Text("Locale_Text_WaitingForVideo"), {0.0f, -110.0f},
                               {760.0f, 90.0f}, 46, kit::look::softInk);
  // This text shares its space with the spinner: it reaches from y = -60 to 140, the ring from -25
  // to 145. They are meant to be shown in turn, which is why VideoWait receives each as a separate
  // object.
  UILabel* none = MakeLabel(panelOut, "NoVideo", Text("Locale_Text_NoVideo"), {0.0f, 40.0f}, {760.0f, 200.0f}, 54,
                            kit::look::ink);
  none->SetOverflow(platform::LabelOverflow::ShrinkContent);
  UIButton* close = MakeButton(panelOut, "Close", Text("Locale_Text_Close"), {0.0f, -250.0f}, {370.0f, 130.0f},
                               kit::look::quiet);
  // The component sits on an object of its own because the dialog starts hidden, and a component
  // on a switched-off object would not run.
  auto* wait = go->AddComponent<economy::VideoWait>();
  wait->panel = dialog;
  wait->spinner = ring->gameObject;
  wait->waitingText = waiting->gameObject;
  wait->noVideoText = none->gameObject;
  platform::Ref<economy::VideoWait> ref(wait);
  close->onClick.Add([ref] {
    if (ref) ref->Cancel();
  });
  // The back key closes the wait as its button does, and leaves the screen beneath alone.
  auto* back = dialog->AddComponent<shell::BackKeyAction>();
  back->modal = true;
  back->onBack = [ref] {
    if (ref) ref->Cancel();
  };
  go->SetActive(true);
}

RewardedVideoController* CreateCurrencyStore(Transform* dialogsParent, std::string_view sceneName,
                                             const std::function<void(RewardedVideoController&)>& configure) {
  LockCatalogue catalogue;
  catalogue.Load();

  // Configured before it wakes: its start-up reads every field.
  GameObject* go = GameObject::Create("RewardedVideoController");
  go->SetActive(false);
  auto* store = go->AddComponent<RewardedVideoController>();
  // The settings are applied before the next line moves the categories out of the catalogue, which
  // must not be relied on after that.
  catalogue.SettingsFor(sceneName).ApplyTo(*store);
  store->lockItems = std::move(catalogue.categories);
  store->currencyIcons = LoadCurrencyIcons();
  store->successSound = LoadSuccessSound();
  store->denySound = Resources::Load<platform::AudioClip>(kDenySoundPath);
  // Without a parent the store gets no dialogs and no video wait: the dialog fields keep their
  // defaults, and the catalogue, icons and sounds are still set.
  if (dialogsParent) {
    WireStoreDialogs(*store, CreateStoreDialogs(dialogsParent));
    CreateVideoWait(dialogsParent);
  }
  // Runs last before the wake, so the caller can add labels of its own, as "Main" does for its
  // balances, or override anything set above. An empty function is skipped.
  if (configure) configure(*store);
  go->SetActive(true);
  return store;
}

// The size should be the tile's own, as the overlays, the sign and the price are all scaled from
// it. The caller gets the LockItem with only its interface fields set, or null for a null tile.
LockItem* AddTileLock(GameObject* tile, Vector2 size) {
  if (!tile) return nullptr;
  Transform* t = &tile->transform;
  std::shared_ptr<Sprite> coin = LoadSprite(kCoinIconPath);
  const Color veil(0.04f, 0.03f, 0.08f, 0.45f);

  // Each overlay sits above the tile and takes its presses while the tile is locked, so a
  // locked picture opens the lock dialog instead of the board.
  // The overlay roots draw nothing themselves (alpha multiplies down the tree): a veil and the
  // signs above it are siblings under them.
  auto overlay = [&](const char* name) {
    auto* root = AddWidget<Widget>(name, t, {0.0f, 0.0f}, size);
    root->raycastTarget = true;
    root->SetDepth(5);
    auto* shade = AddWidget<UISprite>("Veil", &root->gameObject->transform, {0.0f, 0.0f}, size);
    shade->SetColor(veil);
    shade->AnchorStretch();  // follows the overlay when the tile is resized
    return root->gameObject;
  };
  GameObject* videoLock = overlay("Lock Video");
  // The sign is square and taken from the width alone: 135 by 135 on a tile 300 wide.
  MakeIcon(&videoLock->transform, "Sign", LoadSprite(kVideoSignPath), {0.0f, 0.0f}, {size.x * 0.45f, size.x * 0.45f});
  videoLock->SetActive(false);

  GameObject* shopLock = overlay("Lock Shop");
  Transform* st = &shopLock->transform;
  // The price label comes first under the overlay: the lock item writes the first label it finds.
  const float chip = std::min(size.x, size.y) * 0.22f;
  // The parts of the price plate are multiples of chip, which is 22 percent of the tile's shorter
  // side. A 300 by 400 tile gives 66: a plate of about 224 by 79 and a font size of 40, since
  // 40.92 is cut to a whole number.
  auto* back = AddWidget<UISprite>("Price Chip", st, {0.0f, 0.0f}, {chip * 3.4f, chip * 1.2f});
  back->SetSprite(LoadSprite("UI/ButtonPill"));
  back->SetType(platform::SpriteType::Sliced);
  back->SetColor(kit::look::clearWhite);
  UILabel* price = MakeLabel(&back->gameObject->transform, "Price", "", {chip * 0.45f, 2.0f},
                             {chip * 2.1f, chip * 0.9f}, static_cast<int>(chip * 0.62f), kit::look::ink);
  price->SetFont(platform::Font::DefaultBold());
  price->SetAlignment(platform::HorizontalAlign::Left);
  UISprite* currency = MakeIcon(&back->gameObject->transform, "Currency", coin, {-chip * 1.05f, 0.0f},
                                {chip * 0.95f, chip * 0.95f});
  shopLock->SetActive(false);

  // Added once both overlays exist. With the global lock off, this item uses the two overlays on
  // its tile in place of the full-screen ones.
  auto* item = tile->AddComponent<LockItem>();
  item->useGlobalLock = false;
  item->localLockUI = videoLock;
  item->localShopUI = shopLock;
  item->localShopCurrency = currency;
  platform::Ref<LockItem> ref(item);
  auto open = [ref] {
    if (ref) ref->ShowLockDialog();
  };
  // Both overlays send the press to the same call, so which dialog opens is decided by the
  // LockItem and not by the overlay pressed.
  videoLock->AddComponent<UIButton>()->onClick.Add(open);
  shopLock->AddComponent<UIButton>()->onClick.Add(open);
  return item;
}

}  // namespace scenes
