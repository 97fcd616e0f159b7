/*
 * Decorates menu screens that are already built: it finds objects by path under the interface
 * root, hangs widget components on them and adds a few objects of its own. Each step of
 * AddMenuWidgets looks up its target first and returns when it is absent, so a missing object
 * costs only its own decoration. Several components are added to a switched-off object, filled in
 * and then switched on, because they must not wake with empty fields. Click handlers hold a
 * platform::Ref and test it, since the widget may be gone by the time of the press.
 */
#include "scenes/scene_widgets.h"

#include "economy/balance_label.h"
#include "economy/currency_types.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "scenes/scene_promo.h"
#include "scenes/store_dialogs.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_texture.h"
#include "promo/custom_video_ads_controller.h"
#include "shell/back_key_action.h"
#include "shell/game.h"
#include "widgets/change_sprite.h"
#include "widgets/open_url.h"
#include "widgets/single_time.h"
#include "widgets/tween_alpha_reverser.h"
#include "widgets/tween_button.h"
#include "widgets/tween_scale_animation.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UISprite;
using platform::WidgetEdge;

namespace {

using namespace kit;

constexpr const char* kStoreUrl = "https://paillette.example/get";

// A null root and a missing path end the same way, with a warning in the log and a null result, so
// callers need a single check.
Transform* Find(Transform* root, const char* path) {
  Transform* t = root ? root->Find(path) : nullptr;
  if (!t) platform::Log::Warning(std::string("Main scene: no ") + path + " for its widget");
  return t;
}

// The Play button bounces on a press and glows softly while the title waits.
void LivenPlayButton(Transform* root) {
  Transform* play = Find(root, "Menu/PlayButton");
  if (!play) return;
  // A pressed scale of 1 keeps the button at full size, which leaves the press movement to
  // TweenButton alone. With both at work, two scalings would compete on one object.
  if (auto* button = play->gameObject->GetComponent<platform::UIButton>()) button->pressedScale = 1.0f;
  auto* bounce = play->gameObject->AddComponent<widgets::TweenButton>();
  bounce->midleSize = 0.92f;
  bounce->speed = 0.07f;
  if (auto* w = play->gameObject->GetComponent<platform::Widget>()) AddPulse(w, Color(1.0f, 1.0f, 1.0f, 0.35f), 1.1f);
}

// The games tab pulses until the player first opens the games.
void PulseGamesTab(Transform* root) {
  Transform* tab = Find(root, "Main/Tabs/GamesTab");
  if (!tab) return;
  auto* w = tab->gameObject->GetComponent<platform::Widget>();
  GameObject* glow = w ? AddPulse(w, look::gold, 0.7f) : nullptr;
  if (!glow) return;
  // The one-time component lives on a holder of its own that stays off until the glow's tween is
  // in its list. Added straight to the active tab, it could wake with the list still empty.
  GameObject* holder = GameObject::Create("GamesTabPulse", tab);
  holder->SetActive(false);
  auto* once = holder->AddComponent<widgets::SingleTimeAnimations>();
  once->tas.push_back(glow->GetComponent<widgets::TweenAlphaReverser>());
  holder->SetActive(true);
  platform::Ref<widgets::SingleTimeAnimations> ref = once;
  platform::Ref<GameObject> glowRef = glow;
  if (auto* button = tab->gameObject->GetComponent<platform::UIButton>())
    button->onClick.Add([ref, glowRef] {
      if (ref) ref->RemoveAnimation();
      if (glowRef) glowRef->SetActive(false);
    });
  // The glow is built in any case and hidden here when the key is already saved, so the handler
  // above is the same on a first run and on later ones.
  if (platform::Prefs::HasKey(widgets::SingleTimeAnimations::kKey)) glow->SetActive(false);
}

// Tapping the title's tilt sparkle turns it into a coin, a crystal, and back.
void CycleSparkle(Transform* root) {
  Transform* sparkle = Find(root, "Menu/TiltSparkle");
  if (!sparkle) return;
  auto* sprite = sparkle->gameObject->GetComponent<UISprite>();
  if (!sprite) return;
  sprite->raycastTarget = true;
  auto* change = sparkle->gameObject->AddComponent<widgets::ChangeSprite>();
  change->btn = sprite;
  change->sprites = {LoadSprite("Economy/Sparkle"), LoadSprite(kCoinIconPath), LoadSprite(kCrystalIconPath)};
  platform::Ref<widgets::ChangeSprite> ref = change;
  MakeButton(sprite, 0.9f)->onClick.Add([ref] {
    if (ref) ref->Change();
  });
}

// The store link under the settings button: the store badge of this platform.
void AddStoreLink(Transform* root, const Art& art) {
  Transform* title = Find(root, "Menu");
  if (!title) return;
  auto* disc = AddSprite("StoreLink", title, {0.0f, 0.0f}, {136.0f, 136.0f}, art.circle, look::white, false);
  // The zero position above is only a start: these anchors put the left edge 40 units in from the
  // title's left side and the top edge 200 units below its top.
  disc->SetAnchor(WidgetEdge::Left, 0.0f, 40.0f);
  disc->SetAnchor(WidgetEdge::Top, 1.0f, -200.0f);
  disc->raycastTarget = true;
  auto* badge = AddSprite("Badge", disc->transform, {0.0f, 0.0f}, {90.0f, 90.0f}, nullptr, look::white, false);
  auto* market = badge->gameObject->AddComponent<widgets::ChangeMarketSprite>();
  market->sprites = {LoadSprite("Economy/Gift"), LoadSprite("Economy/ShopBag")};
  market->spriteRend = badge;
  MakeButton(disc, 0.9f);
  // Switched off while the addresses are filled in, so the link does not wake without them. The
  // three platform fields share one address.
  disc->gameObject->SetActive(false);
  auto* link = disc->gameObject->AddComponent<widgets::OpenUrl>();
  link->andoidURL = kStoreUrl;
  link->iosURL = kStoreUrl;
  link->wp8URL = kStoreUrl;
  disc->gameObject->SetActive(true);
}

// The bonus panel: how coins are earned, with its own balance; a gift on the wallet opens it.
void AddBonusPanel(shell::Game& game, Transform* root, const Art& art) {
  Transform* wallet = Find(root, "Main/Wallet");
  if (!wallet) return;
  auto* panel = AddWidget<platform::Widget>("BonusPanel", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  panel->AnchorStretch();
  // Far below the store's lock overlays (900) and dialogs (1000), which therefore still cover this
  // panel.
  panel->SetDepth(15);
  auto* backdrop = AddWidget<UISprite>("Backdrop", panel->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  backdrop->AnchorStretch();
  backdrop->SetColor(look::listsBackground);
  backdrop->raycastTarget = true;
  auto* card = AddSprite("Card", panel->transform, {0.0f, 40.0f}, {940.0f, 1180.0f}, art.panel, look::white, true);
  AddLabel("Title", card->transform, {0.0f, 470.0f}, {820.0f, 120.0f}, Text("Bonus_PanelTitle"), 70, look::accent, true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  const char* lines[] = {"Bonus_WayStroke", "Bonus_WayDoubler", "Bonus_WayPickups", "Bonus_WayCouple"};
  const char* icons[] = {kCoinIconPath, kVideoSignPath, "Economy/CoinStack", "Economy/Sparkle"};
  for (int i = 0; i < 4; ++i) {
    // Rows go down from 270 in steps of 190: 270, 80, -110 and -300, which stays clear of the
    // balance at -470. Texts and icons are paired by index, so a new way needs an entry in both
    // arrays, a higher loop bound and room on the card.
    float y = 270.0f - 190.0f * static_cast<float>(i);
    AddSprite("Icon", card->transform, {-350.0f, y}, {110.0f, 110.0f}, LoadSprite(icons[i]), look::white, false);
    auto* text = AddLabel("Way", card->transform, {70.0f, y}, {680.0f, 160.0f}, Text(lines[i]), 42, look::ink, false);
    text->SetAlignment(platform::HorizontalAlign::Left);
    text->SetOverflow(platform::LabelOverflow::ShrinkContent);
  }
  // The game's own picture: a tap shows its still banner.
  auto* still = AddWidget<platform::UITexture>("OurGame", card->transform, {360.0f, -470.0f}, {90.0f, 160.0f});
  still->SetTexture(platform::Resources::Load<platform::Texture2D>("Promo/Banner"));
  still->raycastTarget = true;
  // The banner is built under the root, not under the card, so it can cover the whole panel.
  platform::Ref<promo::CustomVideoAdsController> promotion = AddStillPromo(root, art);
  MakeButton(still, 0.92f)->onClick.Add([promotion] {
    if (promotion) promotion->ShowAd();
  });
  auto* balance = AddSprite("Balance", card->transform, {0.0f, -470.0f}, {330.0f, 110.0f}, art.pill, look::lavender, true);
  AddSprite("Coin", balance->transform, {-110.0f, 0.0f}, {80.0f, 80.0f}, LoadSprite(kCoinIconPath), look::white, false);
  auto* amount = AddLabel("Amount", balance->transform, {30.0f, 2.0f}, {200.0f, 80.0f}, "", 48, look::ink, true);
  amount->gameObject->AddComponent<economy::BalanceLabel>()->currency = economy::TypeOfCurrency::Coins;
  platform::UIButton* close = AddRoundButton("Close", panel->transform, {0.0f, 0.0f}, "\u00d7", look::white, art);
  auto* closeDisc = close->GetComponent<UISprite>();
  closeDisc->SetAnchor(WidgetEdge::Right, 1.0f, -40.0f);
  closeDisc->SetAnchor(WidgetEdge::Top, 1.0f, -40.0f);
  // The card is enabled together with its panel, so starting on enable ties the animation to each
  // opening instead of to the building of the scene.
  card->gameObject->AddComponent<widgets::TweenScaleAnimation>()->startOnEnable = true;
  panel->gameObject->SetActive(false);

  auto* gift = AddSprite("BonusPanelButton", wallet, {-380.0f, 0.0f}, {92.0f, 92.0f}, art.circle, look::gold, false);
  gift->raycastTarget = true;
  AddSprite("Gift", gift->transform, {0.0f, 0.0f}, {68.0f, 68.0f}, LoadSprite("Economy/Gift"), look::white, false);
  MakeButton(gift, 0.9f);
  // One component type serves both directions: active is true on the gift, which opens the panel,
  // and false on the close button. Both must point at the same panel and balance.
  auto* open = gift->gameObject->AddComponent<widgets::OpenBonusPanel>();
  open->bonusPanel = panel->gameObject;
  open->currency = balance->gameObject;
  open->active = true;
  auto* shut = close->gameObject->AddComponent<widgets::OpenBonusPanel>();
  shut->bonusPanel = panel->gameObject;
  shut->currency = balance->gameObject;
  shut->active = false;
  // The back key closes the panel as its close button does (the still banner over it first).
  platform::Ref<widgets::OpenBonusPanel> shutRef(shut);
  auto* back = panel->gameObject->AddComponent<shell::BackKeyAction>();
  back->modal = true;
  back->onBack = [shutRef] {
    if (shutRef) shutRef->Press();
  };
  (void)game;
}

}  // namespace

// The glow takes 1.1 times the widget's size plus 24 units: a 200 by 100 widget gets 244 by 134, a
// rim of 22 at the sides and 17 above and below. Position and size are copied once, so place the
// widget first; the glow does not follow later changes. The returned object lets the caller hide
// the glow, and a null widget gives null.
GameObject* AddPulse(platform::Widget* over, Color color, float duration) {
  if (!over) return nullptr;
  Art art;
  // Behind the widget: a sibling a little larger, drawn first.
  Transform* parent = over->transform->Parent();
  platform::Vector3 at = over->transform->LocalPosition();
  auto* glow = AddSprite("Pulse", parent, {at.x, at.y}, over->Size() * 1.1f + platform::Vector2{24.0f, 24.0f}, art.pill,
                         color, true);
  // One step below the widget, so only the rim shows around it.
  glow->SetDepth(over->Depth() - 1);
  glow->raycastTarget = false;
  glow->gameObject->SetActive(false);
  auto* pulse = glow->gameObject->AddComponent<widgets::TweenAlphaReverser>();
  pulse->duration = duration;
  glow->gameObject->SetActive(true);
  return glow->gameObject;
}

void AddNewBadge(platform::Widget* tile, const char* prefPrefix) {
  if (!tile) return;
  Art art;
  auto* badge = AddSprite("NewBadge", tile->transform, {0.0f, 0.0f}, {170.0f, 76.0f}, art.pill, look::accent, true);
  // Offsets count from the tile's centre. On a 400 by 300 tile the badge centre lands at (120,
  // 110), so its right edge reaches 205, 5 units past the tile, and its top 148, 2 units inside.
  badge->transform->SetLocalPosition({tile->Size().x / 2.0f - 80.0f, tile->Size().y / 2.0f - 40.0f, 0.0f});
  AddLabel("Label", badge->transform, {0.0f, 3.0f}, {150.0f, 60.0f}, Text("Widgets_New"), 36, look::white, true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  badge->gameObject->SetActive(false);
  auto* once = badge->gameObject->AddComponent<widgets::NewBannerSingleTime>();
  once->prefPrefix = prefPrefix;
  badge->gameObject->SetActive(true);
  // The removal handler is attached only when the tile already has its button, so make the button
  // before calling this.
  platform::Ref<widgets::NewBannerSingleTime> ref = once;
  if (auto* button = tile->gameObject->GetComponent<platform::UIButton>())
    button->onClick.Add([ref] {
      if (ref) ref->RemoveBanner();
    });
}

void AddMenuWidgets(shell::Game& game, Transform* root, const Art& art) {
  LivenPlayButton(root);
  PulseGamesTab(root);
  CycleSparkle(root);
  AddStoreLink(root, art);
  AddBonusPanel(game, root, art);
}

}  // namespace scenes
