/*
 * Builds the glass game's shop from loaded shop data: a window with one tab and one grid of items
 * per page, and the hud button that opens it. The window is made first because the hud button
 * needs the shop component created with it. Objects with behaviour are created inactive,
 * configured and then switched on, so their components wake with all fields set. Items locked by
 * level carry their own badge, while those sold for currency or a video get a lock item of the
 * economy. A separate function turns an existing button into a video item with a waiting ring and
 * a timer, and the level text is shared with the level tools.
 */
#include "scenes/glass_shop_scene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "economy/ad_link.h"
#include "economy/lock_item.h"
#include "economy/rewarded_video_controller.h"
#include "minigames/glass/shop/aqua_select_item.h"
#include "minigames/glass/shop/aqua_shop.h"
#include "minigames/glass/shop/aqua_tbi.h"
#include "platform/core/game_object.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_scroll_view.h"
#include "scenes/scene_kit.h"
#include "scenes/store_dialogs.h"
#include "shell/back_key_action.h"

namespace scenes {

using glass::Aqua_SelectItem;
using glass::Aqua_SelectItem_Type;
using glass::Aqua_Shop;
using glass::Aqua_Shop_Info;
using glass::Aqua_Shop_Tab;
using glass::Aqua_TBI;
using glass::GlassShopItemData;
using glass::ShopLockKind;
using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using platform::WidgetEdge;

namespace {

using namespace kit;

constexpr int kShopDepth = 40;
// Three columns of 300 fill 900 of the 940 units of the item area. Tiles of 270 by 290 in cells of
// 300 by 320 leave gaps of 30 both ways.
constexpr float kCell = 300.0f;
const Vector2 kTile{270.0f, 290.0f};
const Color kTabOff{0.86f, 0.84f, 0.94f};
const Color kShopBlue{0.22f, 0.55f, 0.92f};

// The time-based item's wait is kept from one run to the next; on the very first run it is free.
void OfferOnFirstRun(int itemIndex, float wait) {
  const std::string key = economy::TimeBasedItem::PrefKey(itemIndex);
  // A stored stamp is left alone, otherwise restarting the game would end the wait early.
  if (platform::Prefs::HasKey(key)) return;
  // Writes the time of a use that never happened, exactly one wait ago. With a wait of 600 seconds
  // the stamp is ten minutes old, so the wait counts as over.
  platform::Prefs::SetString(key, platform::TimeStampText::Write(platform::Clock::Now().AddSeconds(-wait)));
}

// The wait's look on a video button: a ring that fills while waiting (at ringAt, ringSize
// across) and the time left at timerAt.
Aqua_TBI* MakeVideoItem(GameObject* holder, Transform* look, Vector2 ringAt, Vector2 ringSize, Vector2 timerAt,
                        int itemIndex, glass::Aqua_TBI_Type type, const Art& art) {
  auto* ring = AddSprite("Wait", look, ringAt, ringSize, art.ring, Color(1.0f, 1.0f, 1.0f, 0.85f), false);
  ring->SetType(platform::SpriteType::Filled);
  ring->SetFillMethod(platform::FillMethod::Radial360);
  ring->SetFillOrigin(platform::FillOrigin::Radial360Top);
  auto* timer = AddLabel("Timer", look, timerAt, {240.0f, 56.0f}, "", 36, look::ink, true);
  timer->SetOverflow(platform::LabelOverflow::ShrinkContent);
  timer->SetEffect(platform::LabelEffect::Outline, Color(1, 1, 1, 0.9f), {2.0f, -2.0f});
  const bool wasActive = holder->ActiveSelf();
  holder->SetActive(false);
  auto* item = holder->AddComponent<Aqua_TBI>();
  item->type = type;
  item->itemIndex = itemIndex;
  item->timeIndicator = ring;
  item->timerLabel = timer;
  // Needs the component to exist, since the length of the wait is the component's own value, and
  // has to come before the holder is active again so that the stamp is there when the item wakes.
  OfferOnFirstRun(itemIndex, item->timeBetweenOperations);
  holder->SetActive(wasActive);
  return item;
}

// The price or video overlay of an item sold through a lock item of the economy.
void AddEconomyLock(GameObject* tile, const GlassShopItemData& data) {
  GameObject* holder = GameObject::Create("Lock", &tile->transform);
  // Off while the lock is filled in, so it does not start with default values.
  holder->SetActive(false);
  economy::LockItem* lock = AddTileLock(holder, kTile);
  lock->itemIndex = data.lockItem;
  lock->lockOnStart = true;
  if (data.lock == ShopLockKind::Video) {
    lock->typeLock = economy::TypeOfLock::Simple;
  } else {
    lock->typeLock = economy::TypeOfLock::Shop;
    lock->currType = data.lock == ShopLockKind::Crystals ? economy::TypeOfCurrency::Cristals : economy::TypeOfCurrency::Coins;
    lock->price = data.price;
  }
  holder->SetActive(true);
}

// Makes one tile: picture, selection mark, the lock that fits the data, and the click that selects
// it. The index is the item's position in its page, so reordering a page's data changes which item
// an index means.
Aqua_SelectItem* AddItem(Transform* grid, Aqua_SelectItem_Type type, int index, const GlassShopItemData& data,
                         const Art& art) {
  const std::string name = std::string("Aqua_") + glass::TypeName(type) + "_" + std::to_string(index);
  auto* tile = AddSprite(name.c_str(), grid, {0.0f, 0.0f}, kTile, art.tile, look::white, true);
  tile->raycastTarget = true;
  GameObject* go = tile->gameObject;
  go->SetActive(false);  // configured before it wakes
  const Vector2 pictureSize = type == Aqua_SelectItem_Type::GlassSkin ? Vector2{170.0f, 218.0f} : Vector2{210.0f, 210.0f};
  auto* picture = AddSprite("Picture", tile->transform, {0.0f, 4.0f}, pictureSize, LoadSprite(data.picture.c_str()),
                            look::white, false);
  auto* mark = AddSprite("Selected", tile->transform, {92.0f, 102.0f}, {78.0f, 78.0f}, art.circle, look::accent, false);
  AddSprite("Tick", mark->transform, {0.0f, 0.0f}, {50.0f, 50.0f}, LoadSprite("UI/Check"), look::white, false);
  // Above the level badge, which has depth 6, so the mark is not covered when both are visible.
  mark->SetDepth(8);
  mark->gameObject->SetActive(false);

  auto* item = go->AddComponent<Aqua_SelectItem>();
  item->itemType = type;
  item->itemIndex = index;
  item->spriteBall = picture;
  item->selectedObj = mark->gameObject;
  item->colorUnlocked = look::white;
  item->colorLocked = Color(0.55f, 0.53f, 0.62f, 0.45f);
  // This branch handles the level lock inside the item itself. For the other kinds the item keeps
  // its default lock type, and a price or video is handled by the separate lock added below.
  if (data.lock == ShopLockKind::Level) {
    item->type = glass::Aqua_SelectItem_LockType::LevelReached;
    item->unlockValue = static_cast<float>(data.level);
    auto* badge = AddWidget<Widget>("LevelLock", tile->transform, {0.0f, 0.0f}, kTile);
    badge->SetDepth(6);
    AddSprite("Padlock", badge->transform, {0.0f, 30.0f}, {110.0f, 110.0f}, LoadSprite("Glass/Shop/Lock"), look::ink, false);
    auto* chip = AddSprite("Chip", badge->transform, {0.0f, -92.0f}, {230.0f, 70.0f}, art.pill, look::clearWhite, true);
    auto* level = AddLabel("Level", chip->transform, {0.0f, 2.0f}, {200.0f, 56.0f}, GlassLevelText(data.level), 38,
                           look::ink, true);
    level->SetOverflow(platform::LabelOverflow::ShrinkContent);
    level->SetMaxLines(1);
    // Hidden at first; the item gets the badge through levelLockUI and decides when it shows.
    badge->gameObject->SetActive(false);
    item->levelLockUI = badge->gameObject;
  }
  platform::Ref<Aqua_SelectItem> ref(item);
  MakeButton(tile, 0.94f)->onClick.Add([ref] {
    if (ref) ref->SelectThis();
  });
  // The lock hangs under a tile that is still inactive, so switching it on there does not wake it
  // yet; tile, item and lock wake together at the end.
  if (data.lock == ShopLockKind::Coins || data.lock == ShopLockKind::Crystals || data.lock == ShopLockKind::Video)
    AddEconomyLock(go, data);
  go->SetActive(true);
  return item;
}

// Builds the window and the shop component, and fills out.shop, out.window and out.closeButton.
// out.data must already be loaded, as the pages are read from it.
void BuildWindow(GlassShopScene& out, Transform* root, const Art& art) {
  auto* frame = AddWidget<Widget>("GlassShop", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  frame->AnchorStretch();
  frame->SetDepth(kShopDepth);
  auto* dim = AddWidget<UISprite>("Dim", frame->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetColor(look::dim);
  // Covers the whole screen and takes touches, so the game and the hud behind an open shop do not
  // get them.
  dim->raycastTarget = true;
  auto* card = AddSprite("Card", frame->transform, {0.0f, 20.0f}, {1000.0f, 1560.0f}, art.panel, look::dialogPanel, true);
  card->raycastTarget = true;
  Transform* c = card->transform;
  AddLabel("Title", c, {0.0f, 660.0f}, {800.0f, 110.0f}, Text("Locale_Text_Shop"), 72, look::ink, true);

  // The shop component has its own object beside the window, not inside it. Hiding the window
  // therefore does not switch off the component or the back key handler.
  GameObject* shopObject = GameObject::Create("Aqua_Shop", root);
  shopObject->SetActive(false);
  Aqua_Shop* shop = shopObject->AddComponent<Aqua_Shop>();
  shop->shopContainer = frame->gameObject;

  auto* viewport = AddWidget<Widget>("Items", c, {0.0f, -90.0f}, {940.0f, 1080.0f});
  viewport->raycastTarget = true;
  auto* scroll = viewport->gameObject->AddComponent<platform::UIScrollView>();
  shop->shopScrollView = scroll;

  // The three arrays run in the order of Aqua_SelectItem_Type, because the loop index is cast to
  // that type. If kShopPageCount grows, each needs a new entry, or the added page would read a
  // null pointer.
  const char* tabNames[glass::kShopPageCount] = {"TabGlassSkin", "TabColorDrop", "TabColorLine"};
  const char* tabIcons[glass::kShopPageCount] = {"Glass/Shop/TabSkin", "Glass/Shop/TabDrops", "Glass/Shop/TabLine"};
  const char* tabTexts[glass::kShopPageCount] = {"GlassShop_TabGlasses", "GlassShop_TabWater", "GlassShop_TabLines"};
  platform::Ref<Aqua_Shop> shopRef(shop);
  for (int p = 0; p < glass::kShopPageCount; ++p) {
    const auto type = static_cast<Aqua_SelectItem_Type>(p);
    // The data may lack a page. The tab is then still built, with the type's name, the built-in
    // icon and an empty grid, so the page numbers do not shift.
    const glass::GlassShopPageData* page = out.data.Page(type);
    Aqua_Shop_Info info;
    info.type = type;
    info.name = page ? page->name : glass::TypeName(type);

    // The touch area presses (and shrinks); the pill under it shows whether the page is open.
    auto* tab = AddWidget<Widget>(tabNames[p], c, {-310.0f + 310.0f * static_cast<float>(p), 520.0f}, {290.0f, 130.0f});
    tab->raycastTarget = true;
    auto* back = AddSprite("Back", tab->transform, {0.0f, 0.0f}, {290.0f, 130.0f}, art.pill, kTabOff, true);
    AddSprite("Icon", tab->transform, {-80.0f, 2.0f}, {84.0f, 84.0f}, LoadSprite(page && !page->icon.empty() ? page->icon.c_str() : tabIcons[p]),
              look::ink, false);
    auto* caption = AddLabel("Label", tab->transform, {40.0f, 2.0f}, {160.0f, 70.0f}, Text(tabTexts[p]), 40, look::ink, true);
    caption->SetOverflow(platform::LabelOverflow::ShrinkContent);
    caption->SetMaxLines(1);
    auto* tabLook = tab->gameObject->AddComponent<Aqua_Shop_Tab>();
    tabLook->shopIndex = p;
    // The same sprite for both states: open and closed tabs differ only in colour.
    tabLook->spriteOn = art.pill;
    tabLook->spriteOff = art.pill;
    tabLook->colorOn = look::gold;
    tabLook->colorOff = kTabOff;
    tabLook->background = back;
    platform::Ref<Aqua_Shop_Tab> tabRef(tabLook);
    MakeButton(tab, 0.95f)->onClick.Add([tabRef] {
      if (tabRef) tabRef->OnClick();
    });
    info.tab = tabLook;

    GameObject* gridObject = GameObject::Create(std::string("Page") + glass::TypeName(type), &scroll->Content()->transform);
    gridObject->transform.SetLocalPosition({0.0f, 500.0f, 0.0f});
    auto* grid = gridObject->AddComponent<platform::UIGrid>();
    grid->cellWidth = kCell;
    grid->cellHeight = kCell + 20.0f;
    grid->maxPerLine = 3;
    // Pivot at the top centre: a page grows downwards from its first row, however many items it
    // has.
    grid->pivot = {0.5f, 1.0f};
    if (page)
      for (std::size_t i = 0; i < page->items.size(); ++i)
        info.items.emplace_back(AddItem(&gridObject->transform, type, static_cast<int>(i), page->items[i], art));
    // Comes after the items are added, as it lays out the children present at that moment.
    grid->Reposition();
    info.objectShop = gridObject;
    // Pages are pushed in loop order, so a page's place in this list equals the shopIndex given to
    // its tab. info is moved from and must not be used afterwards.
    shop->shopsInfos.push_back(std::move(info));
  }

  auto* close = AddSprite("CloseButton", c, {0.0f, -700.0f}, {460.0f, 130.0f}, art.pill, look::play, true);
  close->raycastTarget = true;
  auto* label = AddLabel("Label", close->transform, {0.0f, 4.0f}, {400.0f, 90.0f}, Text("Locale_Text_Back"), 56, look::white, true);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  out.closeButton = MakeButton(close, 0.94f);
  out.closeButton->onClick.Add([shopRef] {
    if (shopRef) shopRef->CloseShop();
  });
  out.shop = shop;
  out.window = frame->gameObject;
  // The back key closes the shop, unless a store dialog or an advert is over it.
  shopObject->AddComponent<shell::BackKeyAction>()->onBack = [shopRef] {
    if (!shopRef || !shopRef->IsOpen() || economy::adlink::AdvertShowing()) return;
    // The store is looked up at each key press. If there is none, no dialog can be in the way and
    // the shop just closes.
    if (auto* store = economy::RewardedVideoController::Instance.Get())
      for (const auto& dialog : {store->simpleLockDialogUI, store->shopLockDialogUI, store->shopChoiceLockDialogUI,
                                 store->noMoneyDialogUI, store->noCristalsDialogUI, store->rewardDialogUI})
        if (dialog && dialog->ActiveInHierarchy()) return;
    shopRef->CloseShop();
  };
  // Wakes the shop only now, with its container, scroll view, pages and back key in place.
  shopObject->SetActive(true);
}

void BuildHudButtons(GlassShopScene& out, Transform* hud, const Art& art) {
  // Taken from out.shop, so BuildWindow has to run before this.
  platform::Ref<Aqua_Shop> shopRef(out.shop);
  auto* shopDisc = AddSprite("ShopButton", hud, {0.0f, 0.0f}, {136.0f, 136.0f}, art.circle, look::white, false);
  // At the left edge of the row under the ink bar (the top row is full).
  shopDisc->SetAnchor(WidgetEdge::Left, 0.0f, 30.0f);
  // The same 277 units from the top as the hint button, which sits at the right edge of this row;
  // moving one means moving the other.
  shopDisc->SetAnchor(WidgetEdge::Top, 1.0f, -277.0f);
  shopDisc->raycastTarget = true;
  AddSprite("Icon", shopDisc->transform, {0.0f, 0.0f}, {96.0f, 96.0f}, LoadSprite("Glass/Shop/ShopButton"), kShopBlue, false);
  out.shopButton = MakeButton(shopDisc, 0.9f);
  out.shopButton->onClick.Add([shopRef] {
    if (shopRef) shopRef->BtnOpenShop();
  });
}

}  // namespace

// Puts the number where the translated text has {0}: "Level {0}" with 12 gives "Level 12". Only
// the first mark is replaced, and a text without one comes back unchanged.
std::string GlassLevelText(int level) {
  std::string text = Text("Locale_Text_Level");
  const std::string mark = "{0}";
  if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), std::to_string(level));
  return text;
}

GlassShopScene BuildGlassShop(Transform* root, Transform* hud) {
  GlassShopScene out;
  out.data = glass::GlassShopData::Load();
  Art art;
  BuildWindow(out, root, art);
  // Without a hud the shop button goes directly under root.
  BuildHudButtons(out, hud ? hud : root, art);
  return out;
}

// Adds the waiting ring, the timer and the video component to a button that already exists, and
// returns the component, or null for a null button. The layout follows from the button's shape.
Aqua_TBI* AttachVideoItem(GameObject* button, int itemIndex, glass::Aqua_TBI_Type type) {
  if (!button) return nullptr;
  Art art;
  auto* widget = button->GetComponent<Widget>();
  // An object without a widget counts as 200 by 200 and so gets the round layout.
  const Vector2 size = widget ? widget->Size() : Vector2{200.0f, 200.0f};
  Aqua_TBI* item = nullptr;
  // Up to 1.3 times as wide as high counts as round. A 640 by 150 button exceeds the limit of 195
  // and takes the wide layout.
  if (size.x <= size.y * 1.3f) {
    // A round button: the ring around it, the time left under it.
    const float ring = std::min(size.x, size.y) + 24.0f;
    item = MakeVideoItem(button, &button->transform, {0.0f, 0.0f}, {ring, ring}, {0.0f, -ring * 0.5f - 28.0f}, itemIndex,
                         type, art);
    // Finds the ring by the name MakeVideoItem gave it, so the two names have to change together.
    if (platform::Transform* wait = button->transform.Find("Wait"))
      if (auto* w = wait->gameObject->GetComponent<Widget>()) w->SetDepth(-1);  // behind the button's look
  } else {
    // A wide button: the video sign in a ring at its left end, the time left at its right end.
    const float ring = size.y * 0.74f;
    // For 640 by 150 the ring is 111 across with its centre at x = -320 + 82.5 = -237.5, and the
    // timer is centred at 320 - 110 = 210.
    const Vector2 at{-size.x * 0.5f + size.y * 0.55f, 0.0f};
    item = MakeVideoItem(button, &button->transform, at, {ring, ring}, {size.x * 0.5f - 110.0f, 0.0f}, itemIndex, type, art);
    AddSprite("Video", &button->transform, at, {ring * 0.62f, ring * 0.62f}, LoadSprite(kVideoSignPath), look::white, false)
        ->SetDepth(3);
    // The button's text moves over to make room.
    if (platform::Transform* text = button->transform.Find("Label"))
      if (auto* label = text->gameObject->GetComponent<UILabel>()) {
        // Moving right by half the ring and narrowing by the whole ring keeps the text's right
        // edge where it was. A label 590 wide at x = 0 becomes 479 wide at 55.5, and its right
        // edge stays at 295. Calling this twice on one button would shift the text twice.
        const platform::Vector3 p = text->LocalPosition();
        text->SetLocalPosition({p.x + ring * 0.5f, p.y, p.z});
        label->SetSize({label->Size().x - ring, label->Size().y});
      }
  }
  return item;
}

}  // namespace scenes
