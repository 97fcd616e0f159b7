#include "scenes/wheel_window.h"

#include <string>
#include <vector>

#include "economy/custom_time_based_item.h"
#include "platform/ads/ad_network.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/resources/resources.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "rewards/reward_manager.h"
#include "rewards/roulette.h"
#include "rewards/roulette_manager.h"
#include "rewards/roulette_prize.h"
#include "scenes/daily_widgets.h"
#include "scenes/scene_kit.h"
#include "scenes/store_dialogs.h"
#include "shell/game.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using rewards::RewardManager;
using rewards::Roulette;
using rewards::RouletteManager;
using rewards::RoulettePrize;
using namespace kit;

namespace {

// The wheel's time-based item ("timebaseditem_2"): a free spin every four hours.
constexpr int kWheelItemIndex = 2;
constexpr float kWheelWait = 4.0f * 3600.0f;
constexpr float kWheelSize = 780.0f;

// Shows the prize won for a moment after each spin, and the skip button while the wheel turns.
// A spin for a video that never comes (no video, the wait closed) gives the button back: the
// spins' item stops waiting for that video, so a late one cannot spin the wheel unasked.
class WheelScreen : public platform::Component {
 public:
  Ref<Roulette> roulette;
  Ref<economy::CustomTimeBasedItem> spins;
  Ref<GameObject> popup, skip;
  Ref<UISprite> popupIcon;
  Ref<UILabel> popupAmount;
  float popupTime = 2.5f;

  // The spin button asked for a video.
  void AwaitVideo() {
    awaiting = true;
    seenRequest = false;
    quiet = 0.0f;
  }

 protected:
  void OnEnable() override {
    if (!subscribed) Roulette::OnPrizeGiven.Add(this, &WheelScreen::Show);
    subscribed = true;
  }
  void OnDisable() override {
    if (subscribed) Roulette::OnPrizeGiven.Remove(this, &WheelScreen::Show);
    subscribed = false;
    if (popup) popup->SetActive(false);
  }
  void Update() override {
    const bool spinning = roulette && roulette->IsSpinning();
    if (skip && skip->ActiveSelf() != spinning) skip->SetActive(spinning);
    if (awaiting) WatchVideoRequest(spinning);
    if (left > 0.0f) {
      left -= platform::Time::unscaledDeltaTime;
      if (left <= 0.0f && popup) popup->SetActive(false);
    }
  }

 private:
  void Show(RoulettePrize* prize) {
    if (!prize || !popup) return;
    if (popupIcon && prize->sprite) popupIcon->SetSprite(prize->sprite);
    if (popupAmount) {
      std::string text = "+";
      text += std::to_string(prize->num);
      popupAmount->SetText(text);
    }
    popup->SetActive(true);
    left = popupTime;
  }
  void WatchVideoRequest(bool spinning) {
    if (spinning) {
      awaiting = false;
      return;
    }
    if (!waitDialog) {
      if (GameObject* found = GameObject::Find("Video Wait Dialog")) waitDialog = found;
    }
    const bool requestShown = platform::AdNetwork::IsFullscreenAdShowing() || (waitDialog && waitDialog->ActiveInHierarchy());
    if (requestShown) {
      seenRequest = true;
      quiet = 0.0f;
      return;
    }
    // Gone (or never shown within a few seconds) and no spin came of it.
    quiet += platform::Time::unscaledDeltaTime;
    if (quiet < (seenRequest ? 0.3f : 3.0f)) return;
    awaiting = false;
    if (spins) {
      spins->UnsubscribeVideoShown();
      spins->UpdateEffect();
    }
  }

  bool subscribed = false;
  float left = 0.0f;
  bool awaiting = false, seenRequest = false;
  float quiet = 0.0f;
  Ref<GameObject> waitDialog;
};

// One segment: the prize's picture and amount along the segment's middle, near the rim.
GameObject* MakeSegmentTemplate() {
  GameObject* segment = GameObject::CreateTemplate("Prize");
  auto* area = segment->AddComponent<Widget>();
  area->SetSize({10.0f, 10.0f});
  auto* prize = segment->AddComponent<RoulettePrize>();
  prize->portrait = AddSprite("Portrait", &segment->transform, {0.0f, kWheelSize * 0.33f}, {92.0f, 92.0f}, nullptr,
                              look::white, false);
  UILabel* amount = AddLabel("Amount", &segment->transform, {0.0f, kWheelSize * 0.22f}, {150.0f, 60.0f}, "", 44,
                             look::white, true);
  amount->SetOverflow(platform::LabelOverflow::ShrinkContent);
  amount->SetMaxLines(1);
  amount->SetEffect(platform::LabelEffect::Outline, Color(0.24f, 0.16f, 0.36f, 0.8f), {2.0f, -2.0f});
  prize->text = amount;
  segment->SetActive(false);
  return segment;
}

// A free spin waits for the first use the first time the game runs; from then on the item's
// own timer decides.
void OfferFirstSpin() {
  const std::string key = economy::TimeBasedItem::PrefKey(kWheelItemIndex);
  if (platform::Prefs::HasKey(key)) return;
  platform::Prefs::SetString(key, platform::TimeStampText::Write(platform::Clock::Now().AddSeconds(-kWheelWait)));
}

}  // namespace

void AddPrizeWheel(shell::Game& game, Transform* root, const Art& art) {
  GameObject* window = rewardsui::MakeModal(root, "WheelWindow");
  UISprite* panel = rewardsui::MakePanel(&window->transform, {1000.0f, 1560.0f}, Text("Locale_Text_PrizeWheel"));
  Transform* p = panel->transform;
  UIButton* close = rewardsui::MakeCloseCross(p, {430.0f, 700.0f});

  // The wheel: the turning disc with the segments on it, the pointer over its top. A tap on the
  // turning wheel skips to the prize.
  auto* wheelArea = AddWidget<Widget>("Wheel", p, {0.0f, 140.0f}, {kWheelSize, kWheelSize});
  wheelArea->raycastTarget = true;
  UISprite* disc = AddSprite("Disc", wheelArea->transform, {0.0f, 0.0f}, {kWheelSize, kWheelSize},
                             LoadSprite("Rewards/WheelDisc"), look::white, false);
  auto* turn = disc->gameObject->AddComponent<platform::TweenRotation>();
  turn->SetEnabled(false);
  AddSprite("Pointer", p, {0.0f, 140.0f + kWheelSize * 0.5f + 10.0f}, {96.0f, 120.0f},
            LoadSprite("Rewards/WheelPointer"), look::white, false);

  // The spin button: its free and video faces, the timer until the next free spin.
  UIButton* spin = rewardsui::MakePill(p, "SpinButton", "", {0.0f, -440.0f}, {620.0f, 150.0f}, look::play);
  UILabel* freeFace = AddLabel("Free", spin->transform, {0.0f, 4.0f}, {540.0f, 110.0f}, Text("Locale_Text_SpinFree"),
                               54, look::white, true);
  freeFace->SetOverflow(platform::LabelOverflow::ShrinkContent);
  freeFace->SetMaxLines(1);
  auto* videoFace = AddWidget<Widget>("Video", spin->transform, {0.0f, 0.0f}, {560.0f, 120.0f});
  AddSprite("Sign", videoFace->transform, {-220.0f, 0.0f}, {90.0f, 90.0f}, LoadSprite(kVideoSignPath), look::white,
            false);
  UILabel* videoText = AddLabel("Label", videoFace->transform, {50.0f, 4.0f}, {430.0f, 110.0f},
                                Text("Locale_Text_SpinForVideo"), 50, look::white, true);
  videoText->SetOverflow(platform::LabelOverflow::ShrinkContent);
  videoText->SetMaxLines(1);

  // The row under the button, hidden with its timer while a free spin is there to take.
  UILabel* timer = AddLabel("NextFree", p, {220.0f, -580.0f}, {200.0f, 60.0f}, "", 42, look::ink, true);
  AddLabel("Caption", timer->transform, {-310.0f, 0.0f}, {440.0f, 60.0f}, Text("Locale_Text_NextFreeSpin"), 40,
           look::softInk, false)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  UISprite* ring = AddSprite("Indicator", timer->transform, {140.0f, 0.0f}, {56.0f, 56.0f}, art.ring, look::gold,
                             false);
  ring->SetType(platform::SpriteType::Filled);
  ring->SetFillMethod(platform::FillMethod::Radial360);
  ring->SetFillAmount(0.0f);

  UIButton* skip = rewardsui::MakePill(p, "Skip", Text("Locale_Text_Skip"), {0.0f, -440.0f}, {620.0f, 150.0f},
                                       look::quiet, 54);
  skip->gameObject->SetActive(false);

  // The prize won, over the wheel's middle.
  UISprite* popup = AddSprite("PrizePopup", p, {0.0f, 140.0f}, {560.0f, 300.0f}, art.panel, look::dialogPanel, true);
  AddLabel("Title", popup->transform, {0.0f, 90.0f}, {500.0f, 70.0f}, Text("Locale_Text_YouWon"), 48, look::softInk,
           true);
  UISprite* popupIcon = AddSprite("Icon", popup->transform, {-110.0f, -30.0f}, {120.0f, 120.0f}, nullptr, look::white,
                                  false);
  UILabel* popupAmount = AddLabel("Amount", popup->transform, {70.0f, -30.0f}, {260.0f, 110.0f}, "", 80, look::ink,
                                  true);
  popupAmount->SetOverflow(platform::LabelOverflow::ShrinkContent);
  auto* pop = popup->gameObject->AddComponent<platform::TweenScale>();
  pop->from = {0.6f, 0.6f, 1.0f};
  pop->to = {1.0f, 1.0f, 1.0f};
  pop->duration = 0.25f;
  pop->ignoreTimeScale = true;
  popup->gameObject->SetActive(false);

  // The services: prize pay-out, the wheel and its layout, the spins' time-based item.
  GameObject* go = GameObject::Create("PrizeWheel", root);
  go->SetActive(false);  // configured before it wakes
  go->AddComponent<RewardManager>();
  auto* roulette = go->AddComponent<Roulette>();
  roulette->theButton = spin;
  roulette->tr = turn;
  roulette->rollSound = platform::Resources::Load<platform::AudioClip>("Sounds/SequinRustle");
  roulette->getRewardSound = platform::Resources::Load<platform::AudioClip>(kSuccessSoundPath);
  auto* layout = go->AddComponent<RouletteManager>();
  layout->segmentTemplate = MakeSegmentTemplate();
  layout->roulette = roulette;
  layout->wheel = disc->gameObject;
  using Type = RewardManager::RewardType;
  auto coins = LoadSprite(kCoinIconPath);
  auto crystals = LoadSprite(kCrystalIconPath);
  // Eight segments, coins and crystals in turn; the amounts are drawn anew for each visit.
  for (int i = 0; i < 8; ++i) {
    rewards::RouletteItem item;
    const bool crystal = i % 2 == 1;
    item.type = crystal ? Type::crystals : Type::money;
    item.sprite = crystal ? crystals : coins;
    item.randomMultiplier = crystal ? 1 : 10;
    item.randomValues = crystal ? Vector2(5.0f, 30.0f) : Vector2(10.0f, 60.0f);
    layout->items.push_back(item);
  }

  OfferFirstSpin();
  GameObject* itemObject = GameObject::Create("WheelSpins", p);
  itemObject->SetActive(false);
  auto* spins = itemObject->AddComponent<economy::CustomTimeBasedItem>();
  spins->itemIndex = kWheelItemIndex;
  spins->timeBetweenOperations = kWheelWait;
  spins->rewardType = economy::TypeOfReward::Free;
  spins->rouletteScript = roulette;
  spins->freeButton = freeFace->gameObject;
  spins->videoButton = videoFace->gameObject;
  spins->timerLabel = timer;
  spins->timeIndicator = ring;
  auto* screen = go->AddComponent<WheelScreen>();
  screen->roulette = roulette;
  screen->spins = spins;
  screen->popup = popup->gameObject;
  screen->skip = skip->gameObject;
  screen->popupIcon = popupIcon;
  screen->popupAmount = popupAmount;
  go->SetActive(true);
  itemObject->SetActive(true);

  Ref<economy::CustomTimeBasedItem> spinsRef(spins);
  Ref<Roulette> rouletteRef(roulette);
  Ref<GameObject> windowRef(window);
  Ref<WheelScreen> screenRef(screen);
  spin->onClick.Add([spinsRef, rouletteRef, screenRef] {
    if (rouletteRef && rouletteRef->IsSpinning()) return;
    if (!spinsRef) return;
    const bool video = spinsRef->rewardType == economy::TypeOfReward::Video;
    spinsRef->OnClick();
    if (video && screenRef) screenRef->AwaitVideo();
  });
  auto skipSpin = [rouletteRef] {
    if (rouletteRef) rouletteRef->StopRouletteAndGivePrize();
  };
  skip->onClick.Add(skipSpin);
  kit::MakeButton(wheelArea, 1.0f)->onClick.Add(skipSpin);
  auto closeWindow = [windowRef, rouletteRef] {
    // Leaving while it turns pays the prize now rather than losing it.
    if (rouletteRef) rouletteRef->StopRouletteAndGivePrize();
    if (windowRef) windowRef->SetActive(false);
  };
  close->onClick.Add(closeWindow);
  rewardsui::CloseOnBack(window, closeWindow);
  // The spins' item keeps its timer and buttons current only while it is shown, so it is
  // refreshed each time the window opens.
  for (const auto& screenObject : game.menuObjs) {
    if (!screenObject) continue;
    Transform* wallet = screenObject->transform.Find("Wallet");
    if (!wallet) continue;
    UIButton* open = rewardsui::MakeIconDisc("WheelButton", wallet, {480.0f, 0.0f}, 92.0f, "Rewards/WheelIcon");
    open->onClick.Add([windowRef, spinsRef] {
      if (windowRef) windowRef->SetActive(true);
      if (spinsRef) spinsRef->UpdateEffect();
    });
    return;
  }
  platform::Log::Error("Main scene: no balances bar on the mode lists screen; the prize wheel button is left out");
}

}  // namespace scenes
