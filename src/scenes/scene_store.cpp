#include "scenes/scene_store.h"

#include <string>

#include "economy/currency_types.h"
#include "economy/rewarded_video_controller.h"
#include "scenes/store_dialogs.h"
#include "economy/reward_popup.h"
#include "economy/time_based_item.h"
#include "economy/video_wait.h"
#include "platform/audio/audio_clip.h"
#include "platform/resources/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/tween_scale.h"
#include "services/ads_manager.h"
#include "shell/game.h"

namespace scenes {

using economy::RewardedVideoController;
using economy::TimeBasedItem;
using economy::TypeOfReward;
using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::WidgetEdge;
using shell::Game;

namespace {

using namespace kit;

// The reward buttons' timers ("timebaseditem_" + index) and waits.
constexpr int kChestItemIndex = 0;
constexpr float kChestWait = 3600.0f;
constexpr int kVideoItemIndex = 1;
constexpr float kVideoWait = 300.0f;

// The first object called name below any of the objects of a screen.
Transform* FindIn(const Game::ObjectList& screen, const char* path) {
  for (const auto& object : screen)
    if (object)
      if (Transform* found = object->transform.Find(path)) return found;
  return nullptr;
}

// A reward button is offered at once the first time the game runs; from then on its own timer
// decides. Without this the wait would start over at every launch until the first use.
void OfferOnFirstRun(int itemIndex, float wait) {
  const std::string key = TimeBasedItem::PrefKey(itemIndex);
  if (platform::Prefs::HasKey(key)) return;
  platform::Prefs::SetString(key, platform::TimeStampText::Write(platform::Clock::Now().AddSeconds(-wait)));
}

// A round reward button for the lists header: a glow while the reward can be taken, a ring that
// fills while it waits, the icon that takes presses and the countdown under it.
TimeBasedItem* AddRewardButton(const char* name, Transform* parent, Vector2 position, const char* iconPath,
                               TypeOfReward rewardType, int itemIndex, float wait, const Art& art) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetActive(false);  // configured before it wakes
  go->transform.SetLocalPosition({position.x, position.y, 0.0f});
  Transform* t = &go->transform;

  auto* glow = AddSprite("Available", t, {0.0f, 14.0f}, {138.0f, 138.0f}, art.circle, Color(1.0f, 0.82f, 0.3f, 0.55f),
                         false);
  auto* pulse = glow->gameObject->AddComponent<platform::TweenScale>();
  pulse->from = {0.88f, 0.88f, 1.0f};
  pulse->to = {1.06f, 1.06f, 1.0f};
  pulse->duration = 0.8f;
  pulse->style = platform::TweenStyle::PingPong;
  pulse->ignoreTimeScale = true;

  auto* disc = AddSprite("Disc", t, {0.0f, 14.0f}, {108.0f, 108.0f}, art.circle, look::lavender, false);
  auto* ring = AddSprite("Indicator", t, {0.0f, 14.0f}, {118.0f, 118.0f}, art.ring, look::gold, false);
  ring->SetType(platform::SpriteType::Filled);
  ring->SetFillMethod(platform::FillMethod::Radial360);
  ring->SetFillOrigin(platform::FillOrigin::Radial360Top);
  ring->SetFillAmount(0.0f);
  AddSprite("Icon", disc->transform, {0.0f, 0.0f}, {84.0f, 84.0f}, LoadSprite(iconPath), look::white, false);
  auto* button = MakeButton(disc, 0.9f);

  // Wide enough for the Russian "free" at a readable size.
  UILabel* timer = AddLabel("Timer", t, {0.0f, -72.0f}, {204.0f, 44.0f}, "", 30, look::ink, true);
  timer->SetOverflow(platform::LabelOverflow::ShrinkContent);
  timer->SetMaxLines(1);

  auto* item = go->AddComponent<TimeBasedItem>();
  item->itemIndex = itemIndex;
  item->timeBetweenOperations = wait;
  item->rewardType = rewardType;
  item->typeCyrrency = economy::TypeOfCurrency::Coins;
  item->timeIndicator = ring;
  item->availableEffect = glow->gameObject;
  item->timerLabel = timer;
  if (rewardType == TypeOfReward::Video) {
    // The glow promises a video: only while one is loaded.
    auto* glowing = go->AddComponent<economy::VideoReadyGlow>();
    glowing->item = item;
    glowing->glow = glow->gameObject;
  }
  platform::Ref<TimeBasedItem> ref(item);
  button->onClick.Add([ref] {
    if (ref) ref->ShowUserDialog();
  });
  go->SetActive(true);
  return item;
}

UILabel* AddCrystalBalance(Transform* play, const Art& art) {
  auto* pill = AddSprite("CrystalBalance", play, {0.0f, 0.0f}, {330.0f, 124.0f}, art.pill, look::clearWhite, true);
  pill->SetAnchor(WidgetEdge::Right, 1.0f, -36.0f);
  pill->SetAnchor(WidgetEdge::Top, 1.0f, -186.0f);
  AddSprite("Crystal", pill->transform, {-108.0f, 2.0f}, {92.0f, 92.0f}, LoadSprite(kCrystalIconPath),
            look::white, false);
  auto* label = AddLabel("CrystalsLabel", pill->transform, {34.0f, 2.0f}, {200.0f, 90.0f}, "", 56, look::ink, true);
  label->SetAlignment(platform::HorizontalAlign::Center);
  return label;
}

// The pop-up that counts a paid reward up, near the top of the screen, above the screens but
// below the dialogs; it takes no touches.
void AddRewardPopup(Transform* root, const Art& art) {
  GameObject* go = GameObject::Create("RewardPopup", root);
  go->SetActive(false);  // configured before it wakes
  auto* panel = AddSprite("RewardPopupPanel", &go->transform, {0.0f, 0.0f}, {520.0f, 170.0f}, art.pill,
                          look::gold, true);
  panel->SetAnchor(WidgetEdge::Top, 1.0f, -330.0f);
  panel->SetDepth(950);
  auto* icon = AddSprite("Icon", panel->transform, {-150.0f, 0.0f}, {120.0f, 120.0f}, LoadSprite(kCoinIconPath),
                         look::white, false);
  auto* amount = AddLabel("RewardAmount", panel->transform, {60.0f, 4.0f}, {300.0f, 130.0f}, "", 84, look::ink, true);
  amount->SetAlignment(platform::HorizontalAlign::Left);
  auto* popup = go->AddComponent<economy::RewardPopup>();
  popup->panel = panel->gameObject;
  popup->amountLabel = amount;
  popup->icon = icon;
  popup->coinSound = platform::Resources::Load<platform::AudioClip>(kCoinSoundPath);
  go->SetActive(true);
}

// What crystals are for, on a tap of any crystal balance.
void AddCrystalsInfo(Game& game, Transform* root, const Art& art) {
  auto* layer = AddWidget<platform::Widget>("CrystalsInfo", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  layer->AnchorStretch();
  layer->SetDepth(1000);
  layer->raycastTarget = true;
  auto* dim = AddWidget<UISprite>("Dim", layer->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetColor(look::dim);
  auto* panel = AddSprite("Panel", layer->transform, {0.0f, 0.0f}, {880.0f, 760.0f}, art.panel, look::dialogPanel, true);
  panel->raycastTarget = true;
  AddSprite("Crystal", panel->transform, {0.0f, 210.0f}, {170.0f, 170.0f}, LoadSprite(kCrystalIconPath), look::white,
            false);
  AddLabel("Title", panel->transform, {0.0f, 60.0f}, {760.0f, 100.0f}, Text("Locale_Text_Crystals"), 64, look::ink, true);
  auto* about = AddLabel("Text", panel->transform, {0.0f, -70.0f}, {760.0f, 190.0f}, Text("Locale_Text_CrystalsAbout"),
                         44, look::softInk, false);
  about->SetOverflow(platform::LabelOverflow::ShrinkContent);
  auto* ok = AddSprite("Ok", panel->transform, {0.0f, -285.0f}, {370.0f, 140.0f}, art.pill, look::play, true);
  AddLabel("Label", ok->transform, {0.0f, 4.0f}, {300.0f, 110.0f}, Text("Locale_Text_Ok"), 56, look::white, true);
  platform::Ref<GameObject> info(layer->gameObject);
  MakeButton(ok, 0.94f)->onClick.Add([info] {
    if (info) info->SetActive(false);
  });
  layer->gameObject->SetActive(false);

  for (const char* path : {"CrystalBalance", "Wallet/Crystals"}) {
    Transform* pill = FindIn(game.gameObjs, path);
    if (!pill) pill = FindIn(game.menuObjs, path);
    if (!pill) continue;
    if (auto* sprite = pill->gameObject->GetComponent<UISprite>()) sprite->raycastTarget = true;
    MakeButton(pill->gameObject->GetComponent<platform::Widget>(), 0.94f)->onClick.Add([info] {
      if (info) info->SetActive(true);
    });
  }
}

}  // namespace

void AddStore(Game& game, Transform* root, const Art& art) {
  // Rewarded videos come through the ad facade: a scene without one gets it here (the scene's
  // own ad set-up may come before or after; the first facade made stays, a later copy gives way).
  if (!services::AdsManager::Instance) services::CreateAdsObjects(true);

  Transform* coinLabel = FindIn(game.gameObjs, "Balance/CurrencyLabel");
  Transform* play = !game.gameObjs.empty() && game.gameObjs.front() ? &game.gameObjs.front()->transform : nullptr;
  if (!coinLabel) platform::Log::Error("Main scene: no Balance/CurrencyLabel on the play screen; coins are not shown");
  UILabel* crystals = play ? AddCrystalBalance(play, art) : nullptr;

  CreateCurrencyStore(root, "Main", [&](RewardedVideoController& store) {
    if (coinLabel) store.currencyLabel = coinLabel->gameObject->GetComponent<UILabel>();
    store.crystalsLabel = crystals;
  });

  AddRewardPopup(root, art);
  AddCrystalsInfo(game, root, art);

  // The reward buttons sit at the right of the lists header, clear of the title.
  OfferOnFirstRun(kChestItemIndex, kChestWait);
  OfferOnFirstRun(kVideoItemIndex, kVideoWait);
  if (Transform* header = FindIn(game.menuObjs, "Header")) {
    AddRewardButton("VideoReward", header, {258.0f, 0.0f}, kVideoSignPath, TypeOfReward::Video,
                    kVideoItemIndex, kVideoWait, art);
    AddRewardButton("FreeChest", header, {436.0f, 0.0f}, kChestIconPath, TypeOfReward::Free,
                    kChestItemIndex, kChestWait, art);
  } else {
    platform::Log::Error("Main scene: no header on the mode lists screen; the reward buttons are left out");
  }
}

}  // namespace scenes
