/*
 * Builds the looks shop: a carousel of looks with their locks, a cloth preview, drop-down upgrade
 * rows, balances, a rewarded video, promo codes and a currency exchange. BuildShop makes the
 * services and UI root first, then the currency store and the controllers, then the looks, whose
 * locks feed the shop core that the shop controller reads. Objects whose controllers need
 * references are created inactive, filled in and then activated, so that they wake with their
 * fields set. Small components poll the shop controller in Update and bring labels, marks and
 * colours into line, while button handlers call controllers through checked references. The back
 * key walks a list of closable windows before it leaves for the scene "Main".
 */
#include "scenes/looks_shop_scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/category_button.h"
#include "economy/currency_exchanger.h"
#include "economy/currency_exchanger_pref.h"
#include "economy/custom_currency_controller.h"
#include "economy/custom_currency_data.h"
#include "economy/custom_currency_label_updater.h"
#include "economy/custom_currency_li.h"
#include "economy/custom_currency_tbi.h"
#include "economy/lock_item.h"
#include "economy/promo_code_controller.h"
#include "economy/rewarded_video_controller.h"
#include "economy/shop_core.h"
#include "economy/shop_sample_listeners.h"
#include "economy/upgrade_button.h"
#include "platform/ads/ad_overlay.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/store/time_stamp_text.h"
#include "platform/text/font.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_looks.h"
#include "scenes/store_dialogs.h"
#include "services/ads_manager.h"
#include "services/loading_screen.h"
#include "services/localization_manager.h"
#include "services/scene_controller.h"
#include "services/sound_player.h"
#include "shell/back_key_action.h"
#include "shell/game.h"
#include "shell/sequin_looks.h"
#include "shell/shop_ui_controller.h"

namespace scenes {

using economy::CategoryButton;
using economy::CurrencyExchange_CurrencyType;
using economy::CurrencyExchanger;
using economy::CurrencyExchanger_BtnClose;
using economy::CurrencyExchanger_Pref;
using economy::CustomCurrencyController;
using economy::CustomCurrencyData;
using economy::CustomCurrencyLI;
using economy::CustomCurrencyTBI;
using economy::LockItem;
using economy::RewardedVideoController;
using economy::TypeOfCurrency;
using economy::UpgradeButton;
using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using platform::WidgetEdge;
using shell::SequinLooks;
using shell::ShopUIController;

namespace {

using namespace kit;

constexpr const char* kSparkleIconPath = "Economy/Sparkle";
constexpr int kSparklesItemIndex = 50;  // "timebaseditem_50"
// Seconds between two sparkle rewards. The same value backdates the first time stamp, so changing
// it here keeps the first offer open at once.
constexpr float kSparklesWait = 600.0f;
// Far above the depths used on the shop page (5 for a price overlay, 20 and 19 for the first two
// category lines), so an open window covers them all.
constexpr int kDialogDepth = 1000;

// One row of the price list. currency picks both the icon on the price chip and the kind of lock
// item AddLook creates; Free means no lock item at all, and price is then not read.
struct LookSpec {
  const char* name;
  enum Price { Free, Coins, Crystals, Sparkles } currency;
  int price;
};
// A row's position is the look's number: it selects the picture, the name of the object and the
// offset from kFirstLookIndex. If kLookCount grows without a new row here, the extra entries are
// zero-filled, which gives them a null name and makes them Free.
const LookSpec kLooks[SequinLooks::kLookCount] = {
    {"Locale_Text_Looks_Round", LookSpec::Free, 0},
    {"Locale_Text_Looks_Hexagon", LookSpec::Coins, 1500},
    {"Locale_Text_Looks_Square", LookSpec::Coins, 3000},
    {"Locale_Text_Looks_Heart", LookSpec::Crystals, 60},
    {"Locale_Text_Looks_Star", LookSpec::Sparkles, 150},
};

Transform* T(Widget* w) { return w->transform; }

UIButton* AddPillButton(const char* name, Transform* parent, Vector2 position, Vector2 size, const std::string& text,
                        Color color, const Art& art, int fontSize = 52) {
  // The text box is 50 narrower and 30 lower than the pill, so a 370 by 140 button leaves 320 by
  // 110 for its text. BuildShop finds the child by the name "Label" to change the wear button's
  // text.
  auto* pill = AddSprite(name, parent, position, size, art.pill, color, true);
  auto* label = AddLabel("Label", T(pill), {0.0f, 4.0f}, {size.x - 50.0f, size.y - 30.0f}, text, fontSize, look::white,
                         true);
  // Translations differ in length, so a long one shrinks on its single line instead of running
  // over the round ends of the pill.
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  label->SetMaxLines(1);
  label->SetEffect(platform::LabelEffect::Shadow, Color(0, 0, 0, 0.25f), {0, -3});
  return MakeButton(pill, 0.94f);
}

// A hidden modal window: the dimmed backdrop and a panel with its title; panelOut is the panel.
GameObject* AddWindow(const char* name, Transform* parent, const std::string& title, Vector2 size, const Art& art,
                      Transform*& panelOut) {
  auto* layer = AddWidget<Widget>(name, parent, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  layer->AnchorStretch();
  layer->SetDepth(kDialogDepth);
  // The layer spans the whole screen and is a raycast target, so a press beside the panel lands on
  // the window and not on the shop behind it.
  layer->raycastTarget = true;
  auto* dim = AddWidget<UISprite>("Dim", T(layer), {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetColor(look::dim);
  auto* panel = AddSprite("Panel", T(layer), {0.0f, 0.0f}, size, art.panel, look::dialogPanel, true);
  panel->raycastTarget = true;
  panelOut = T(panel);
  // The title hangs 100 under the panel's top edge whatever the size: for a height of 780 its
  // centre is at 390 - 100 = 290.
  AddLabel("Title", panelOut, {0.0f, size.y * 0.5f - 100.0f}, {size.x - 120.0f, 110.0f}, title, 64, look::ink, true);
  // Hidden before the caller adds its contents through panelOut; the controller that is given the
  // window opens it later.
  layer->gameObject->SetActive(false);
  return layer->gameObject;
}

// A balance pill: the currency's icon and its amount.
UILabel* AddBalance(const char* name, Transform* parent, float x, const char* iconPath, const Art& art) {
  auto* pill = AddSprite(name, parent, {x, 0.0f}, {300.0f, 100.0f}, art.pill, look::lavender, true);
  AddSprite("Icon", T(pill), {-102.0f, 0.0f}, {80.0f, 80.0f}, LoadSprite(iconPath), look::white, false);
  // Starts empty, because the currency store or the label updater writes the amount. Its parent is
  // the pill, which BuildShop relies on when it attaches the bounce for the sparkles.
  auto* amount = AddLabel("Amount", T(pill), {34.0f, 2.0f}, {190.0f, 80.0f}, "", 50, look::ink, true);
  amount->SetOverflow(platform::LabelOverflow::ShrinkContent);
  amount->SetMaxLines(1);
  return amount;
}

// Leaves for the mode lists, which reopen the list that was open.
void BackToLists() {
  // Written before the load, so the value is already in place when "Main" starts. Without a scene
  // controller the load goes ahead with no loading screen.
  platform::Prefs::SetInt(shell::Game::kMenuStateKey, 6);
  if (auto* controller = services::SceneController::Instance.Get()) controller->ShowLoadingScreen();
  platform::SceneManager::LoadScene("Main");
}

// The back key closes the window on top (as its close button does), or leaves the shop.
struct Closable {
  // close is called without a check, so it must hold a callable; an empty std::function would
  // throw when the back key is pressed.
  platform::Ref<GameObject> window;
  std::function<void()> close;
};

// Handles one step per press: the first active window in list order is closed and the search ends.
// With no listed window open the exchanger gets its turn, and only then does the press leave the
// shop.
void BackKey(const std::vector<Closable>& windows) {
  for (const Closable& w : windows)
    if (w.window && w.window->ActiveSelf()) {
      w.close();
      return;
    }
  // The exchange window is made on its first opening, so it cannot be in the list that BuildShop
  // fills; it is looked up through the exchanger at the time of the press.
  if (auto* ce = CurrencyExchanger::Instance.Get(); ce && ce->exchangeWindow && ce->exchangeWindow->ActiveSelf()) {
    ce->CloseExchanger();
    return;
  }
  BackToLists();
}

// The wear button under the carousel: "Wear" for an open look, "Worn" for the one the board
// wears, hidden for a locked one.
class WearButton : public platform::Component {
 public:
  platform::Ref<ShopUIController> shop;
  platform::Ref<UISprite> pill;
  platform::Ref<UILabel> label;
  platform::Ref<GameObject> lockedNote;  // shown instead while the look is locked
  std::string wear, worn;

  // Tests the lock again at the press rather than trusting that the button is hidden. It only
  // records the choice; the text turns to "Worn" when the next Update finds Chosen equal to the
  // level on show.
  void Press() {
    if (!shop || !Open()) return;
    SequinLooks::Choose(shop->levelIndex);
    if (auto* store = RewardedVideoController::Instance.Get()) store->PlaySuccess();
  }

 protected:
  // Polls instead of listening for events, so turning the carousel, buying a look and pressing the
  // button all arrive here in the same way. The widgets are touched only when the state differs
  // from the one last shown.
  void Update() override {
    if (!shop || !pill || !label) return;
    const bool open = Open();
    const bool isWorn = open && SequinLooks::Chosen() == shop->levelIndex;
    // 0 is locked, 1 open, 2 worn. Buying a locked look moves 0 to 1, which swaps the note for the
    // button; pressing the button then moves 1 to 2, which changes just the text.
    const int state = !open ? 0 : (isWorn ? 2 : 1);
    if (state == shown) return;
    shown = state;
    pill->gameObject->SetActive(open);
    if (lockedNote) lockedNote->SetActive(!open);
    label->SetText(isWorn ? worn : wear);
  }

 private:
  // A look without a lock item counts as open, which is the case for the free one. It dereferences
  // shop, so callers check that first, as Press and Update do.
  bool Open() const {
    LockItem* item = shop->currentLockItem.Get();
    return !item || item->available;
  }
  // Matches none of the states 0 to 2, so the first complete Update always sets the button and the
  // note.
  int shown = -1;
};

// Marks the level a free-pick row has picked.
class PickedMark : public platform::Component {
 public:
  platform::Ref<UpgradeButton> button;
  platform::Ref<GameObject> mark;

 protected:
  void Update() override {
    if (!button || !mark) return;
    // Looked up again each frame, since the carousel can put another item behind the same row.
    const economy::Upgrade* category =
        button->shopItem ? button->shopItem->GetUpgradeByIndex(button->itemCategoryIndex) : nullptr;
    // The level must be bought as well as selected: with lvl at 2 the button with itemIndex 2 gets
    // the ring, but not while it is still unavailable.
    const bool picked = category && button->available && category->lvl == button->itemIndex;
    if (mark->ActiveSelf() != picked) mark->SetActive(picked);
  }
  // The component sits on a template, so a copy starts with references to the template's own
  // button and ring. Remapping turns them to the copy's parts; without it the copies would all
  // read and switch the template.
  void OnCloned(const platform::CloneMap& map) override {
    button = map.Remap(button);
    mark = map.Remap(mark);
  }
};

// The category line's name, with the level reached for a row bought in order ("Sheen 2/5").
class CategoryLevelLabel : public platform::Component {
 public:
  // Indexed by a line's position in the shop's categoryButtons, so the order must follow that of
  // the item's upgrades. A line past the end of the list keeps the text it has.
  std::vector<std::string> names;  // by category

 protected:
  // The line does not store its category: it finds itself in the shop's list by comparing
  // pointers, then uses that position for the upgrade, the name and the depth.
  void Update() override {
    ShopUIController* shop = ShopUIController::Instance.Get();
    auto* self = GetComponent<CategoryButton>();
    if (!shop || !self) return;
    int category = -1;
    for (std::size_t i = 0; i < shop->categoryButtons.size(); ++i)
      if (shop->categoryButtons[i].Get() == self) category = static_cast<int>(i);
    economy::ShopItem* item = shop->ShopItemOnShow();
    const economy::Upgrade* u = item ? item->GetUpgradeByIndex(category) : nullptr;
    Transform* nameObject = transform->Find("Name");
    if (!u || !nameObject || category >= static_cast<int>(names.size())) return;
    std::string text = names[static_cast<std::size_t>(category)];
    // The count is added just for levels bought in order: lvl 2 with maxLvl 5 appends "  2/5" to
    // the name. A free-pick row shows the bare name, as its ring already tells the level.
    if (u->lvlUpType == economy::UpgradeLvlUpType::IncrementLvl)
      text += "  " + std::to_string(u->lvl) + "/" + std::to_string(u->maxLvl);
    auto* label = nameObject->gameObject->GetComponent<UILabel>();
    // Compared first so that an unchanged text is not set again on each frame.
    if (label && text != label->Text()) label->SetText(text);
    // An open row covers the lines after its own: earlier lines draw later.
    if (auto* w = GetComponent<Widget>(); w && w->Depth() != 20 - category) w->SetDepth(20 - category);
  }
};

// The disc behind the look on show takes the cloth colour the look has picked.
class ClothPreview : public platform::Component {
 public:
  platform::Ref<ShopUIController> shop;
  platform::Ref<UISprite> disc;

 protected:
  // Reads the level each frame, so both a new pick and a turn of the carousel recolour the disc.
  // An item without the cloth category, or no item on show, falls back to Cloth(0), the colour
  // BuildShop gives the disc at the start.
  void Update() override {
    if (!shop || !disc) return;
    economy::ShopItem* item = shop->ShopItemOnShow();
    const economy::Upgrade* u = item ? item->GetUpgradeByIndex(SequinLooks::kClothCategory) : nullptr;
    disc->SetColor(SequinLooks::Cloth(u ? u->lvl : 0));
  }
};

// ---- carousel ----

struct Icons {
  // Loaded once in BuildShop and shared by the price chips, dialogs and controllers.
  std::shared_ptr<platform::Sprite> coin, crystal, sparkle;
};

// One look of the carousel: its picture on a cloth-coloured disc, its name, and (for a look
// that is sold) its lock item with the price overlay that opens the buy dialog.
GameObject* AddLook(int look, Transform* card, const Art& art, const Icons& icons, LockItem*& lockOut) {
  // look must be within kLooks, as the index is not checked. The object comes back inactive and
  // BuildShop activates it once all the looks exist.
  const LookSpec& entry = kLooks[look];
  GameObject* go = GameObject::Create("Look" + std::to_string(look), card);
  go->SetActive(false);  // configured before it wakes
  Transform* t = &go->transform;
  // The number is appended after a fixed zero, so look 3 loads "MaskButtons/Mask03". This gives
  // two digits only for looks 0 to 9; look 10 would ask for "Mask010".
  AddSprite("Picture", t, {0.0f, 34.0f}, {370.0f, 370.0f},
            LoadSprite(("MaskButtons/Mask0" + std::to_string(look)).c_str()), look::white, false);
  AddLabel("Name", t, {0.0f, -212.0f}, {660.0f, 84.0f}, LooksText(entry.name), 60, look::ink, true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // Stays null for a free look, and the callers take null to mean that there is nothing to lock or
  // buy.
  lockOut = nullptr;
  if (entry.currency == LookSpec::Free) return go;

  // The price overlay: a veil over the picture and a chip with the price.
  auto* overlay = AddWidget<Widget>("Lock", t, {0.0f, 34.0f}, {430.0f, 430.0f});
  // The whole overlay takes the press, not just the price chip, because the button that opens the
  // buy dialog is added to it below.
  overlay->raycastTarget = true;
  overlay->SetDepth(5);
  AddSprite("Veil", T(overlay), {0.0f, 0.0f}, {430.0f, 430.0f}, art.circle, Color(0.10f, 0.06f, 0.16f, 0.55f), false);
  auto* chip = AddSprite("Chip", T(overlay), {0.0f, 0.0f}, {380.0f, 130.0f}, art.pill, look::clearWhite, true);
  auto* price = AddLabel("Price", T(chip), {44.0f, 2.0f}, {230.0f, 100.0f}, "", 64, look::ink, true);
  price->SetAlignment(platform::HorizontalAlign::Left);
  const auto& icon = entry.currency == LookSpec::Coins ? icons.coin
                     : entry.currency == LookSpec::Crystals ? icons.crystal
                                                            : icons.sparkle;
  UISprite* currency = AddSprite("Currency", T(chip), {-120.0f, 0.0f}, {96.0f, 96.0f}, icon, look::white, false);
  // Hidden until the lock item, which receives it as localShopUI, decides whether the look is
  // locked.
  overlay->gameObject->SetActive(false);

  LockItem* item = nullptr;
  // A look sold for sparkles needs the lock item of the custom currency. Its currencyType belongs
  // to economy::CurrencyType, a different enum from the TypeOfCurrency used in the other branch.
  // Both kinds are handled as a LockItem from here on, so the settings below apply to either.
  if (entry.currency == LookSpec::Sparkles) {
    auto* li = go->AddComponent<CustomCurrencyLI>();
    li->currencyType = economy::CurrencyType::Crystals;
    li->currencyIcon = currency;
    item = li;
  } else {
    item = go->AddComponent<LockItem>();
    item->currType = entry.currency == LookSpec::Crystals ? TypeOfCurrency::Cristals : TypeOfCurrency::Coins;
  }
  item->typeLock = economy::TypeOfLock::Shop;
  item->useGlobalLock = false;
  item->lockOnStart = true;
  item->price = entry.price;
  // Offsets the look's number so that each look has an index of its own: the heart, look 3, gets
  // kFirstLookIndex + 3. Reordering kLooks therefore moves looks to other indices.
  item->itemIndex = SequinLooks::kFirstLookIndex + look;
  item->localShopUI = overlay->gameObject;
  item->localShopCurrency = currency;
  // The handler holds a checked reference instead of the raw pointer, so a press does nothing if
  // the lock item is gone. The other handlers in this scene follow the same pattern.
  platform::Ref<LockItem> ref(item);
  overlay->gameObject->AddComponent<UIButton>()->onClick.Add([ref] {
    if (ref) ref->ShowLockDialog();
  });
  lockOut = item;
  return go;
}

// ---- upgrade buttons ----

GameObject* MakeCategoryTemplate(const Art& art) {
  // The template behind each category line. The child called "Name" is looked up by that name in
  // CategoryLevelLabel, so the two must change together.
  GameObject* go = GameObject::CreateTemplate("Category");
  auto* pill = go->AddComponent<UISprite>();
  pill->SetSize({900.0f, 130.0f});
  pill->SetSprite(art.pill);
  pill->SetType(platform::SpriteType::Sliced);
  pill->SetColor(look::white);
  pill->raycastTarget = true;
  auto* button = go->AddComponent<UIButton>();
  button->pressedScale = 0.97f;
  auto* icon = AddSprite("Icon", &go->transform, {-370.0f, 0.0f}, {104.0f, 104.0f}, nullptr, look::white, false);
  auto* name = AddLabel("Name", &go->transform, {-20.0f, 2.0f}, {560.0f, 90.0f}, "", 50, look::ink, true);
  name->SetAlignment(platform::HorizontalAlign::Left);
  AddLabel("Arrow", &go->transform, {380.0f, 2.0f}, {90.0f, 90.0f}, "\u25BE", 60, look::accent, true);

  // The row of levels drops down under the line.
  // It lies over the lines below it, as a drop-down does.
  GameObject* row = GameObject::Create("Row", &go->transform);
  // The pill reaches down to -65 and the row, 264 high, starts at -205 + 132 = -73, which leaves a
  // gap of 8. It ends at -337, well over the next line, whose centre is just 170 lower.
  row->transform.SetLocalPosition({0.0f, -205.0f, 0.0f});
  auto* back = row->AddComponent<UISprite>();
  back->SetSize({940.0f, 264.0f});
  back->SetSprite(art.panel);
  back->SetType(platform::SpriteType::Sliced);
  back->SetColor(look::white);
  back->raycastTarget = true;
  auto* grid = row->AddComponent<platform::UIGrid>();
  // Five cells of 176 take 880 of the 940 wide back; a sixth would make 1056 and stick out at the
  // sides.
  grid->cellWidth = 176.0f;
  grid->cellHeight = 210.0f;
  grid->pivot = {0.5f, 0.5f};
  auto* slide = row->AddComponent<platform::TweenPosition>();
  // The row slides down 55 units into its resting place. The end must equal the local position set
  // above, or the row would settle somewhere else after its first opening.
  slide->from = {0.0f, -150.0f, 0.0f};
  slide->to = {0.0f, -205.0f, 0.0f};
  slide->duration = 0.18f;
  slide->ignoreTimeScale = true;
  // Off until it is wanted, so the slide does not run by itself; the category button gets it as
  // its tween.
  slide->SetEnabled(false);

  auto* category = go->AddComponent<CategoryButton>();
  category->icon = icon;
  category->subitems = row;
  category->tween = slide;
  return go;
}

// A level button: a disc with the level's icon, a check once bought, a price chip while on
// sale and a veil while locked. selectable: a free-pick row, with a ring on the picked level.
GameObject* MakeLevelTemplate(bool selectable, const Art& art, const Icons& icons) {
  // Two templates come from this one function. The plain one carries a number and uses the veil as
  // its lock overlay; the selectable one carries a ring and uses the price chip for that instead.
  GameObject* go = GameObject::CreateTemplate(selectable ? "PickLevel" : "Level");
  auto* disc = go->AddComponent<UISprite>();
  disc->SetSize({150.0f, 150.0f});
  disc->SetSprite(art.circle);
  disc->SetColor(look::lavender);
  disc->raycastTarget = true;
  auto* press = go->AddComponent<UIButton>();
  press->pressedScale = 0.92f;
  Transform* t = &go->transform;
  GameObject* picked = nullptr;
  if (selectable) {
    // The ring is 172 across and the disc 150, so 11 units of it show all round.
    picked = AddSprite("Picked", t, {0.0f, 0.0f}, {172.0f, 172.0f}, art.ring, look::accent, false)->gameObject;
  }
  auto* icon = AddSprite("Icon", t, {0.0f, 0.0f}, {120.0f, 120.0f}, nullptr, look::white, false);
  // LevelDecor looks this child up by name and skips the step when it is absent, which is how one
  // component serves both templates.
  if (!selectable) AddLabel("Number", t, {0.0f, -4.0f}, {80.0f, 70.0f}, "", 44, look::ink, true);
  // The chip spans from -68 to -124 and so overlaps the disc's lower edge at -75 by 7 units.
  auto* chip = AddSprite("PriceChip", t, {0.0f, -96.0f}, {170.0f, 56.0f}, art.pill, look::white, true);
  AddSprite("Coin", T(chip), {-56.0f, 0.0f}, {44.0f, 44.0f}, icons.coin, look::white, false);
  auto* price = AddLabel("Price", T(chip), {22.0f, 1.0f}, {110.0f, 44.0f}, "", 32, look::ink, true);
  price->SetOverflow(platform::LabelOverflow::ShrinkContent);
  price->SetMaxLines(1);
  auto* veil = AddSprite("Veil", t, {0.0f, 0.0f}, {150.0f, 150.0f}, art.circle, Color(0.10f, 0.06f, 0.16f, 0.45f), false);
  auto* check = AddSprite("Bought", t, {48.0f, 48.0f}, {60.0f, 60.0f}, art.circle, look::play, false);
  AddSprite("Tick", T(check), {0.0f, 0.0f}, {40.0f, 40.0f}, LoadSprite("UI/Check"), look::white, false);

  auto* button = go->AddComponent<UpgradeButton>();
  button->useGlobalLock = false;
  button->currencyType = TypeOfCurrency::Coins;
  button->upgradeIcon = icon;
  button->priceLabel = price;
  // The chip goes with the price: hidden once the level is bought.
  button->currentUI = check->gameObject;
  // The branches differ in what the upgrade button is given as its lock overlay, which also
  // decides who switches the price chip on and off.
  if (selectable) {
    // In a free-pick row the lock overlay is the price chip of an unbought level.
    button->localLockUI = chip->gameObject;
    // No field refers to the veil in a free-pick row, so it is hidden here for good.
    veil->gameObject->SetActive(false);
    auto* mark = go->AddComponent<PickedMark>();
    // These point into the template; PickedMark::OnCloned redirects them in each copy.
    mark->button = button;
    mark->mark = picked;
  } else {
    button->localLockUI = veil->gameObject;
  }
  return go;
}

// Level numbers on the sheen buttons and the price chips follow the price label.
class LevelDecor : public platform::Component {
 protected:
  void Update() override {
    auto* button = GetComponent<UpgradeButton>();
    if (!button) return;
    if (Transform* number = transform->Find("Number"))
      if (auto* label = number->gameObject->GetComponent<UILabel>()) {
        // Indices count from zero and the shown numbers from one, so itemIndex 0 reads "1".
        std::string text = std::to_string(button->itemIndex + 1);
        if (label->Text() != text) label->SetText(text);
      }
    if (Transform* chip = transform->Find("PriceChip")) {
      // In a row bought in order the price belongs to a level that can be bought now: it is false
      // for a bought level and also for one still locked behind an earlier level.
      const bool onSale = button->buttonStatus != economy::UpgradeButtonStatus::Bought &&
                          !(button->lvlUpType == economy::UpgradeLvlUpType::IncrementLvl &&
                            button->buttonStatus == economy::UpgradeButtonStatus::Locked);
      // Rows of the other kind are left alone, because there the chip is the button's lock overlay
      // and two owners would switch it against each other.
      if (button->lvlUpType == economy::UpgradeLvlUpType::IncrementLvl && chip->gameObject->ActiveSelf() != onSale)
        chip->gameObject->SetActive(onSale);
    }
  }
};

// ---- windows ----

struct CustomDialogs {
  // Plain pointers that carry the new windows, labels and buttons to BuildShop, which hands them
  // to the controller and wires the presses. The windows come back hidden.
  GameObject *reward = nullptr, *buy = nullptr, *noSparkles = nullptr;
  UILabel *rewardAmount = nullptr, *buyPrice = nullptr;
  UIButton *rewardYes = nullptr, *rewardNo = nullptr, *buyYes = nullptr, *buyNo = nullptr, *noSparklesOk = nullptr;
};

CustomDialogs AddCustomDialogs(Transform* root, const Art& art, const Icons& icons) {
  CustomDialogs d;
  // Each AddWindow call points this at its own panel, so the contents of one window must be added
  // before the next window is made.
  Transform* panel = nullptr;
  // The icon and amount row shared by the reward and buy dialogs, differing just in height. The
  // label comes back empty for the controller to fill with the sum in question.
  auto amountLine = [&](Transform* p, float y) {
    AddSprite("Icon", p, {-150.0f, y}, {150.0f, 150.0f}, icons.sparkle, look::white, false);
    auto* label = AddLabel("Amount", p, {80.0f, y}, {320.0f, 130.0f}, "", 92, look::ink, true);
    label->SetAlignment(platform::HorizontalAlign::Left);
    return label;
  };
  d.reward = AddWindow("Sparkles Reward Dialog", root, LooksText("Locale_Text_Looks_GetSparkles"), {880.0f, 780.0f},
                       art, panel);
  d.rewardAmount = amountLine(panel, 50.0f);
  AddLabel("Text", panel, {0.0f, -100.0f}, {760.0f, 90.0f}, LooksText("Locale_Text_Looks_GetSparklesNote"), 42,
           look::softInk, false);
  d.rewardYes = AddPillButton("Yes", panel, {-205.0f, -260.0f}, {370.0f, 140.0f}, LooksText("Locale_Text_Looks_Watch"),
                              look::play, art);
  d.rewardNo = AddPillButton("No", panel, {205.0f, -260.0f}, {370.0f, 140.0f}, LooksText("Locale_Text_Looks_Close"),
                             look::quiet, art);

  d.buy = AddWindow("Sparkles Buy Dialog", root, LooksText("Locale_Text_Looks_BuyLook"), {880.0f, 780.0f}, art, panel);
  d.buyPrice = amountLine(panel, 40.0f);
  d.buyYes = AddPillButton("Yes", panel, {-205.0f, -260.0f}, {370.0f, 140.0f}, LooksText("Locale_Text_Looks_Buy"),
                           look::play, art);
  d.buyNo = AddPillButton("No", panel, {205.0f, -260.0f}, {370.0f, 140.0f}, LooksText("Locale_Text_Looks_Close"),
                          look::quiet, art);

  d.noSparkles = AddWindow("No Sparkles Dialog", root, LooksText("Locale_Text_Looks_NotEnoughSparkles"),
                           {880.0f, 780.0f}, art, panel);
  AddSprite("Icon", panel, {0.0f, 100.0f}, {190.0f, 190.0f}, icons.sparkle, look::white, false);
  auto* note = AddLabel("Text", panel, {0.0f, -70.0f}, {760.0f, 150.0f},
                        LooksText("Locale_Text_Looks_NotEnoughSparklesNote"), 44, look::softInk, false);
  note->SetOverflow(platform::LabelOverflow::ShrinkContent);
  d.noSparklesOk = AddPillButton("Ok", panel, {0.0f, -260.0f}, {370.0f, 140.0f}, LooksText("Locale_Text_Looks_Ok"),
                                 look::play, art);
  return d;
}

// Parts of the promo code window that BuildShop passes to the promo controller or connects to it.
struct PromoWindow {
  GameObject* window = nullptr;
  GameObject* invalid = nullptr;
  UILabel* inputLabel = nullptr;
  UIButton *apply = nullptr, *close = nullptr;
};

PromoWindow AddPromoWindow(Transform* root, const Art& art) {
  PromoWindow w;
  Transform* panel = nullptr;
  w.window = AddWindow("Promo Window", root, LooksText("Locale_Text_Looks_PromoTitle"), {900.0f, 860.0f}, art, panel);
  AddSprite("Gift", panel, {0.0f, 200.0f}, {150.0f, 150.0f}, LoadSprite("Economy/Gift"), look::white, false);
  auto* field = AddSprite("Input", panel, {0.0f, 30.0f}, {720.0f, 130.0f}, art.pill, look::lavender, true);
  field->raycastTarget = true;
  // The text input is attached to this same label object, and the controller later gets the label
  // as its userInputLabel, so one object holds both the display and the entry.
  w.inputLabel = AddLabel("Text", T(field), {0.0f, 2.0f}, {640.0f, 100.0f}, "", 56, look::ink, true);
  w.inputLabel->SetOverflow(platform::LabelOverflow::ShrinkContent);
  w.inputLabel->SetMaxLines(1);
  auto* input = w.inputLabel->gameObject->AddComponent<platform::UIInput>();
  input->label = w.inputLabel;
  input->defaultText = LooksText("Locale_Text_Looks_PromoHint");
  // Bounds what can be typed; a promo code longer than 32 characters could not be entered.
  input->characterLimit = 32;
  // The field takes presses on its whole pill.
  platform::Ref<platform::UIInput> inputRef(input);
  MakeButton(field, 0.98f)->onClick.Add([inputRef] {
    if (inputRef) inputRef->Select();
  });
  w.invalid = AddLabel("Invalid", panel, {0.0f, -90.0f}, {760.0f, 70.0f}, LooksText("Locale_Text_Looks_PromoInvalid"),
                       42, look::accent, true)
                  ->gameObject;
  w.apply = AddPillButton("Apply", panel, {-205.0f, -280.0f}, {370.0f, 140.0f}, LooksText("Locale_Text_Looks_Apply"),
                          look::play, art);
  w.close = AddPillButton("Close", panel, {205.0f, -280.0f}, {370.0f, 140.0f}, LooksText("Locale_Text_Looks_Close"),
                          look::quiet, art);
  return w;
}

// One exchange: valueFrom of the first currency buys valueTo of the second.
struct Offer {
  CurrencyExchange_CurrencyType from, to;
  int valueFrom, valueTo;
};
// Buying crystals costs 100 coins each in the first offer and about 83 in the second, while
// selling returns 80. So 5000 coins become 60 crystals and at best 4800 coins again. Keep the
// selling rate under the cheapest buying rate, or a round trip would make coins from nothing.
const Offer kOffers[] = {
    {CurrencyExchange_CurrencyType::Money, CurrencyExchange_CurrencyType::Crystals, 1000, 10},
    {CurrencyExchange_CurrencyType::Money, CurrencyExchange_CurrencyType::Crystals, 5000, 60},
    {CurrencyExchange_CurrencyType::Crystals, CurrencyExchange_CurrencyType::Money, 10, 800},
};

// The exchange window, made the first time it opens: one row per offer and a close button.
GameObject* MakeExchangeWindow(Transform* parent, const Art& art) {
  Transform* panel = nullptr;
  GameObject* window = AddWindow("Exchange Window", parent, LooksText("Locale_Text_Looks_ExchangeTitle"),
                                 {940.0f, 1080.0f}, art, panel);
  // Rows are placed at 230, 10 and -210, each 190 high with 30 between them. A fourth offer would
  // land at -430, on top of the close button at -410, so the panel would have to grow with the
  // list.
  float y = 230.0f;
  for (const Offer& offer : kOffers) {
    auto* row = AddSprite("Offer", panel, {0.0f, y}, {820.0f, 190.0f}, art.pill, look::lavender, true);
    Transform* rt = T(row);
    // Off while the component gets its currencies, values and widgets, and on again at the end of
    // the loop, so that it wakes complete.
    row->gameObject->SetActive(false);
    auto* pref = row->gameObject->AddComponent<CurrencyExchanger_Pref>();
    pref->currencyFrom = offer.from;
    pref->currencyTo = offer.to;
    pref->value_from = offer.valueFrom;
    pref->value_to = offer.valueTo;
    pref->icon_from = AddSprite("FromIcon", rt, {-330.0f, 0.0f}, {84.0f, 84.0f}, nullptr, look::white, false);
    pref->label_from = AddLabel("From", rt, {-210.0f, 2.0f}, {150.0f, 80.0f}, "", 50, look::ink, true);
    AddLabel("Arrow", rt, {-105.0f, 2.0f}, {60.0f, 80.0f}, "\u2192", 54, look::softInk, true);
    pref->icon_to = AddSprite("ToIcon", rt, {-30.0f, 0.0f}, {84.0f, 84.0f}, nullptr, look::white, false);
    pref->label_to = AddLabel("To", rt, {70.0f, 2.0f}, {120.0f, 80.0f}, "", 50, look::ink, true);
    pref->btnExchange = AddPillButton("Exchange", rt, {270.0f, 0.0f}, {250.0f, 130.0f},
                                      LooksText("Locale_Text_Looks_ExchangeButton"), look::play, art, 40);
    platform::Ref<CurrencyExchanger_Pref> ref(pref);
    pref->btnExchange->onClick.Add([ref] {
      if (ref) ref->BtnExchange();
    });
    row->gameObject->SetActive(true);
    y -= 220.0f;
  }
  UIButton* close = AddPillButton("Close", panel, {0.0f, -410.0f}, {370.0f, 140.0f}, LooksText("Locale_Text_Looks_Close"),
                                  look::quiet, art);
  // Closing goes through this component rather than by hiding the window directly. The back key
  // takes the other way, through the exchanger itself.
  auto* closer = close->gameObject->AddComponent<CurrencyExchanger_BtnClose>();
  platform::Ref<CurrencyExchanger_BtnClose> closeRef(closer);
  close->onClick.Add([closeRef] {
    if (closeRef) closeRef->Close();
  });
  return window;
}

// Makes the first video available at once by storing a last use that already lies one full wait
// back: at 12:00:00 it writes 11:50:00. It must run before the video button wakes, and its key
// must be made from the same item index as that button's.
void OfferSparklesOnFirstRun() {
  const std::string key = economy::TimeBasedItem::PrefKey(kSparklesItemIndex);
  // An existing stamp is left as it is, so reopening the shop does not cut a running wait short.
  if (platform::Prefs::HasKey(key)) return;
  platform::Prefs::SetString(key, platform::TimeStampText::Write(platform::Clock::Now().AddSeconds(-kSparklesWait)));
}

}  // namespace

void BuildShop() {
  // Services that live across scenes; a later copy of each gives way to the first.
  services::SoundPlayer::Create(nullptr, true);
  services::LoadingScreen::Create(true);
  services::SceneController::Create();
  services::LocalizationManager::Create(nullptr, services::LanguageChangeType::Auto);
  // Guarded by hand, since the ads helper is called only when no ads manager has been made yet.
  if (!services::AdsManager::Instance) services::CreateAdsObjects(true);

  GameObject* cameraObject = GameObject::Create("Shop Camera");
  auto* camera = cameraObject->AddComponent<platform::Camera>();
  camera->backgroundColor = look::listsBackground;
  camera->cullingMask = 0;  // the board that came along from "Main" stays out of sight
  GameObject* uiObject = MakeUiRoot();
  Transform* root = &uiObject->transform;

  Art art;
  // Held by shared pointers, so the sprites outlive this function wherever a widget or controller
  // keeps them.
  Icons icons{LoadSprite(kCoinIconPath), LoadSprite(kCrystalIconPath), LoadSprite(kSparkleIconPath)};

  auto* background = AddWidget<UISprite>("Background", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  background->AnchorStretch();
  background->SetColor(look::listsBackground);
  background->raycastTarget = true;

  GameObject* screen = GameObject::Create("Looks", root);
  Transform* s = &screen->transform;

  // Header: back, title.
  auto* header = AddBar("Header", s, true, 200.0f);
  UIButton* back = AddRoundButton("BackButton", T(header), {-430.0f, 0.0f}, "\u2190", look::lavender, art);
  back->onClick.Add([] { BackToLists(); });
  AddLabel("Title", T(header), {30.0f, 0.0f}, {700.0f, 130.0f}, LooksText("Locale_Text_Looks_Title"), 72, look::accent,
           true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);

  // Balances, and the video that pays sparkles.
  auto* wallet = AddBar("Wallet", s, true, 130.0f);
  // Moved down by 200, the height of the header, so that the wallet bar begins where the header
  // ends.
  wallet->SetAnchor(WidgetEdge::Top, 1.0f, -200.0f);
  wallet->SetColor(look::white);
  UILabel* coins = AddBalance("Coins", T(wallet), -370.0f, kCoinIconPath, art);
  UILabel* crystals = AddBalance("Crystals", T(wallet), -50.0f, kCrystalIconPath, art);
  UILabel* sparkles = AddBalance("Sparkles", T(wallet), 270.0f, kSparkleIconPath, art);

  // The callback captures this function's locals by reference, so it is valid only while BuildShop
  // runs. It must set the labels and drop the catalogue's items on the store itself.
  CreateCurrencyStore(root, "Main", [&](RewardedVideoController& store) {
    // The shop's own items are set up here, not from the picture catalogue.
    store.noLockItems = true;
    store.lockItems.clear();
    store.currencyLabel = coins;
    store.crystalsLabel = crystals;
  });
  // Can be null, so the uses below test it first; the rest of the shop is still built without a
  // store.
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  // The store's buy dialog sells looks and upgrades here.
  if (store && store->shopLockDialogUI)
    if (Transform* title = store->shopLockDialogUI->transform.Find("Panel/Title"))
      if (auto* label = title->gameObject->GetComponent<UILabel>()) label->SetText(LooksText("Locale_Text_Looks_BuyTitle"));

  GameObject* dataObject = GameObject::Create("CustomCurrencyData");
  // Kept off until the start value is set, so that the data does not wake with its defaults.
  dataObject->SetActive(false);
  auto* data = dataObject->AddComponent<CustomCurrencyData>();
  data->useStartValue = true;
  // Less than the 150 that the star look costs, so the starting sparkles alone do not buy it.
  data->startValue = 50;
  data->getCCSound = platform::Resources::Load<platform::AudioClip>(kCoinSoundPath);
  dataObject->SetActive(true);
  sparkles->gameObject->AddComponent<economy::CustomCurrencyLabelUpdater>()->currencyLabel = sparkles;
  // Attached to the pill, the label's parent, so the icon and the amount bounce together. It
  // shrinks from 1.15 to the normal size, and stays off until the label updater, which gets it as
  // scaleTween, starts it.
  auto* bounce = sparkles->gameObject->transform.Parent()->gameObject->AddComponent<platform::TweenScale>();
  bounce->from = {1.15f, 1.15f, 1.0f};
  bounce->to = {1.0f, 1.0f, 1.0f};
  bounce->duration = 0.3f;
  bounce->ignoreTimeScale = true;
  bounce->SetEnabled(false);
  sparkles->gameObject->GetComponent<economy::CustomCurrencyLabelUpdater>()->scaleTween = bounce;

  CustomDialogs cd = AddCustomDialogs(root, art, icons);
  GameObject* controllerObject = GameObject::Create("CustomCurrencyController");
  // The dialogs, labels and icons have to be in place before the controller wakes.
  controllerObject->SetActive(false);
  auto* controller = controllerObject->AddComponent<CustomCurrencyController>();
  controller->rewardDialogUI = cd.reward;
  controller->buyDialogUI = cd.buy;
  controller->noCrystalsDialogUI = cd.noSparkles;
  controller->rewardRewardLabel = cd.rewardAmount;
  controller->buyPriceLabel = cd.buyPrice;
  controller->defaultCurrencyIconSprite = icons.coin;
  controller->customCurrencyIconSprite = icons.sparkle;
  controllerObject->SetActive(true);
  // One checked reference, copied into the five dialog handlers and again into the back key's
  // list.
  platform::Ref<CustomCurrencyController> c(controller);
  cd.rewardYes->onClick.Add([c] { if (c) c->RewardDialogYes(); });
  cd.rewardNo->onClick.Add([c] { if (c) c->CloseRewardDialog(); });
  cd.buyYes->onClick.Add([c] { if (c) c->BuyDialogYes(); });
  cd.buyNo->onClick.Add([c] { if (c) c->CloseBuyDialog(); });
  cd.noSparklesOk->onClick.Add([c] { if (c) c->CloseNoCrystalsDialog(); });

  // The sparkles video: a small round button beside the sparkles balance.
  OfferSparklesOnFirstRun();
  {
    GameObject* go = GameObject::Create("SparklesVideo", T(wallet));
    go->SetActive(false);
    // The sparkles pill ends at 270 + 150 = 420. A disc 92 wide centred on 468 begins at 422, just
    // clear of it, and the glow ends at 524, inside the screen's half width of 540.
    go->transform.SetLocalPosition({468.0f, 0.0f, 0.0f});
    Transform* t = &go->transform;
    auto* glow = AddSprite("Available", t, {0.0f, 0.0f}, {112.0f, 112.0f}, art.circle, Color(1.0f, 0.55f, 0.80f, 0.55f),
                           false);
    auto* disc = AddSprite("Disc", t, {0.0f, 0.0f}, {92.0f, 92.0f}, art.circle, look::lavender, false);
    auto* ring = AddSprite("Indicator", t, {0.0f, 0.0f}, {100.0f, 100.0f}, art.ring, look::accent, false);
    // Drawn as a pie from the top, so the timer can show the remaining wait as a part of the
    // circle.
    ring->SetType(platform::SpriteType::Filled);
    ring->SetFillMethod(platform::FillMethod::Radial360);
    ring->SetFillOrigin(platform::FillOrigin::Radial360Top);
    AddSprite("Icon", T(disc), {0.0f, 0.0f}, {70.0f, 70.0f}, LoadSprite(kVideoSignPath), look::white, false);
    auto* timer = AddLabel("Timer", t, {0.0f, -58.0f}, {150.0f, 34.0f}, "", 26, look::ink, true);
    timer->SetOverflow(platform::LabelOverflow::ShrinkContent);
    auto* tbi = go->AddComponent<CustomCurrencyTBI>();
    // Must be the index that OfferSparklesOnFirstRun uses for its key; otherwise the backdated
    // stamp would belong to another item and the first video would not be ready.
    tbi->itemIndex = kSparklesItemIndex;
    tbi->timeBetweenOperations = kSparklesWait;
    tbi->rewardType = economy::TypeOfReward::Video;
    tbi->timeIndicator = ring;
    tbi->availableEffect = glow->gameObject;
    tbi->timerLabel = timer;
    platform::Ref<CustomCurrencyTBI> ref(tbi);
    MakeButton(disc, 0.9f)->onClick.Add([ref] { if (ref) ref->ShowUserDialog(); });
    go->SetActive(true);
  }

  // The carousel: the card, the arrows, the looks.
  auto* card = AddSprite("Card", s, {0.0f, 352.0f}, {720.0f, 536.0f}, art.panel, look::white, true);
  // Shared by all the looks and therefore a child of the card, not of a look. It sits at the same
  // offset as the pictures and is 60 wider, which leaves a rim of 30 for the cloth colour.
  auto* cloth = AddSprite("Cloth", T(card), {0.0f, 34.0f}, {430.0f, 430.0f}, art.circle, SequinLooks::Cloth(0), false);
  // Kept in step with looks: a free look adds a null entry, so an index means the same look in
  // both lists.
  std::vector<LockItem*> locks;
  std::vector<GameObject*> looks;
  for (int look = 0; look < SequinLooks::kLookCount; ++look) {
    LockItem* lock = nullptr;
    looks.push_back(AddLook(look, T(card), art, icons, lock));
    locks.push_back(lock);
  }
  // Each look's lock applies its stored state from its second set-up on; only the first look
  // shows until the carousel turns.
  for (GameObject* l : looks) l->SetActive(true);
  // Activating the looks above sets the locks up for the first time and this call does it for the
  // second, so the stored state is in force before the shop core is made from them. Hiding the
  // looks first would leave the hidden ones without that first set-up.
  for (LockItem* lock : locks)
    if (lock) lock->InitLockItem();
  // Starts at 1 so that look 0 stays visible.
  for (std::size_t i = 1; i < looks.size(); ++i) looks[i]->SetActive(false);
  economy::ShopCore* core = CreateLooksShopCore(locks);

  GameObject* shopObject = GameObject::Create("ShopUIController", s);
  // The controller needs its items, core, container and all three templates; it is activated only
  // after the last of them is assigned.
  shopObject->SetActive(false);
  auto* shop = shopObject->AddComponent<ShopUIController>();
  for (GameObject* l : looks) shop->items.emplace_back(l);
  shop->shopCore = core;

  // The upgrades: one line per category with its drop-down row.
  auto* categories = AddWidget<Widget>("Categories", s, {0.0f, -150.0f}, {900.0f, 600.0f});
  auto* grid = categories->gameObject->AddComponent<platform::UIGrid>();
  grid->arrangement = platform::GridArrangement::Vertical;
  grid->cellWidth = 900.0f;
  // The lines are 130 high, so the step of 170 leaves 40 between them. An open row does not push
  // the lines below it down; it covers them.
  grid->cellHeight = 170.0f;
  grid->maxPerLine = 0;
  grid->pivot = {0.5f, 1.0f};
  shop->categoryContainer = categories->gameObject;
  shop->categoryButtonTemplate = MakeCategoryTemplate(art);
  shop->simpleButtonTemplate = MakeLevelTemplate(false, art, icons);
  shop->selectableButtonTemplate = MakeLevelTemplate(true, art, icons);
  // These components go on the templates before the shop controller wakes, so the lines and
  // buttons it copies from them carry the components too.
  shop->categoryButtonTemplate->AddComponent<CategoryLevelLabel>()->names = {
      LooksText("Locale_Text_Looks_Sheen"), LooksText("Locale_Text_Looks_Cloth")};
  shop->simpleButtonTemplate->AddComponent<LevelDecor>();
  shop->selectableButtonTemplate->AddComponent<LevelDecor>();
  shopObject->SetActive(true);

  // Arrows either side of the card.
  platform::Ref<ShopUIController> shopRef(shop);
  // Both arrows sit at the height of the card's centre and 450 out, clear of the card's edges at
  // 360.
  UIButton* left = AddRoundButton("Left", s, {-450.0f, 352.0f}, "\u2039", look::white, art);
  left->onClick.Add([shopRef] { if (shopRef) shopRef->SwitchLeft(); });
  UIButton* right = AddRoundButton("Right", s, {450.0f, 352.0f}, "\u203A", look::white, art);
  right->onClick.Add([shopRef] { if (shopRef) shopRef->SwitchRight(); });

  // Wear: under the card.
  UIButton* wear = AddPillButton("Wear", s, {0.0f, 10.0f}, {480.0f, 112.0f}, LooksText("Locale_Text_Looks_Wear"),
                                 look::play, art);
  // On the screen, not the button: it hides the button while the look is locked.
  auto* wearer = screen->AddComponent<WearButton>();
  // The button and the note need no starting state here, as the first Update of the component sets
  // both.
  wearer->shop = shop;
  wearer->pill = wear->GetComponent<UISprite>();
  // Depends on the name AddPillButton gives its text child; the result of Find is used at once, so
  // renaming that child would break this line.
  wearer->label = wear->transform->Find("Label")->gameObject->GetComponent<UILabel>();
  wearer->wear = LooksText("Locale_Text_Looks_Wear");
  wearer->worn = LooksText("Locale_Text_Looks_Worn");
  // Occupies the area of the upgrade lines, from -130 down to -330, and is shown only while the
  // look is locked.
  auto* note = AddLabel("LockedNote", s, {0.0f, -230.0f}, {860.0f, 200.0f}, LooksText("Locale_Text_Looks_LockedNote"),
                        46, look::softInk, false);
  note->SetOverflow(platform::LabelOverflow::ShrinkContent);
  wearer->lockedNote = note->gameObject;
  platform::Ref<WearButton> wearRef(wearer);
  wear->onClick.Add([wearRef] { if (wearRef) wearRef->Press(); });
  // Replaces the height of -150 given when the container was made, so this is the value to change
  // when moving the lines.
  categories->transform->SetLocalPosition({0.0f, -125.0f, 0.0f});

  // Bottom bar: promo codes and the exchange.
  auto* bottom = AddBar("Bottom", s, false, 160.0f);
  // Above the strip the advert banner takes.
  bottom->SetAnchor(WidgetEdge::Bottom, 0.0f, platform::AdOverlay::kBannerHeight);
  // Fills the space under the raised bar, so the area reserved for the banner has a plain colour
  // while no advert covers it.
  AddBar("BannerStrip", s, false, platform::AdOverlay::kBannerHeight)->SetColor(look::lavender);
  UIButton* promoButton = AddPillButton("PromoButton", T(bottom), {-240.0f, 0.0f}, {440.0f, 124.0f},
                                        LooksText("Locale_Text_Looks_PromoButton"), look::accent, art, 46);
  UIButton* exchangeButton = AddPillButton("ExchangeButton", T(bottom), {240.0f, 0.0f}, {440.0f, 124.0f},
                                           LooksText("Locale_Text_Looks_ExchangeButtonBar"), look::play, art, 46);

  PromoWindow pw = AddPromoWindow(root, art);
  GameObject* promoObject = GameObject::Create("PromoCodeController");
  // Off until the codes, the window, the input label and the note are assigned.
  promoObject->SetActive(false);
  auto* promo = promoObject->AddComponent<economy::PromoCodeController>();
  promo->promoCodes = economy::PromoCode::LoadList();
  promo->promoWindow = pw.window;
  promo->userInputLabel = pw.inputLabel;
  promo->invalidCode = pw.invalid;
  promoObject->SetActive(true);
  platform::Ref<economy::PromoCodeController> promoRef(promo);
  promoButton->onClick.Add([promoRef] { if (promoRef) promoRef->OpenPromoWindow(); });
  pw.apply->onClick.Add([promoRef] { if (promoRef) promoRef->CheckPromoCode(); });
  pw.close->onClick.Add([promoRef] { if (promoRef) promoRef->ClosePromoWindow(); });
  // Nothing here assigns input, so it is read only after the controller has woken, and tested.
  // Submitting the text then does the same as the apply button.
  if (promo->input) {
    promo->input->onSubmit.Add([promoRef](const std::string&) { if (promoRef) promoRef->CheckPromoCode(); });
  }

  GameObject* exchangerObject = GameObject::Create("CurrencyExchanger");
  auto* exchanger = exchangerObject->AddComponent<CurrencyExchanger>();
  exchanger->windowParent = uiObject;
  exchanger->currencySprites = {icons.coin, icons.crystal};
  // Runs later, on the first opening, when this function has returned; art is therefore captured
  // by value, as a reference to the local would dangle.
  exchanger->windowTemplate = [art](Transform* parent) { return MakeExchangeWindow(parent, art); };
  platform::Ref<CurrencyExchanger> exchangerRef(exchanger);
  exchangeButton->onClick.Add([exchangerRef] { if (exchangerRef) exchangerRef->OpenExchanger(); });

  shopObject->AddComponent<economy::CategorySubmenuCloseLog>();
  shopObject->AddComponent<economy::UpgradeButtonPressLog>();
  platform::Ref<RewardedVideoController> storeRef(store);
  // One closing action for the three dialogs of the store; it does nothing when there is no store.
  auto closeStoreDialog = [storeRef] {
    if (storeRef) storeRef->CloseShopLockDialog();
  };
  // The order is the back key's priority: if two windows are open, the earlier entry closes first.
  std::vector<Closable> windows{
      {cd.reward, [c] { if (c) c->CloseRewardDialog(); }},
      {cd.buy, [c] { if (c) c->CloseBuyDialog(); }},
      {cd.noSparkles, [c] { if (c) c->CloseNoCrystalsDialog(); }},
      {pw.window, [promoRef] { if (promoRef) promoRef->ClosePromoWindow(); }},
  };
  // Without a store its dialogs are just not listed. A null dialog may be listed, because BackKey
  // tests the window before anything else.
  if (store)
    for (GameObject* dialog : {store->shopLockDialogUI.Get(), store->noMoneyDialogUI.Get(), store->noCristalsDialogUI.Get()})
      windows.push_back({dialog, closeStoreDialog});
  // The handler keeps its own copy of the list, so it does not depend on this function's local.
  screen->AddComponent<shell::BackKeyAction>()->onBack = [windows] { BackKey(windows); };
  auto* preview = cloth->gameObject->AddComponent<ClothPreview>();
  // The disc gets its colour from the component's Update from now on; the fields are filled right
  // after it is added, and an Update without them returns at once.
  preview->shop = shop;
  preview->disc = cloth;
}

}  // namespace scenes
