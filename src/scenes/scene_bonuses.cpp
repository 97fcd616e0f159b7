/*
 * Builds the bonus widgets of the play screen and hands them to the components and shell fields
 * that use them. AddBonuses is the way in: it takes the first play object as parent for the
 * doubler, the pickups and the star, then hangs the sparkle on the title. The doubler and the star
 * keep their logic on holder objects apart from the visuals, so hiding a visual leaves its
 * component active.
 */
#include "scenes/scene_bonuses.h"

#include "bonuses/acceleration.h"
#include "bonuses/bonus_star.h"
#include "bonuses/currency_spawner.h"
#include "bonuses/double_currency.h"
#include "bonuses/spawning_currency.h"
#include "economy/time_based_item.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "scenes/store_dialogs.h"
#include "shell/game.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UISprite;
using platform::WidgetEdge;

namespace {

using namespace kit;

constexpr int kBonusStarItemIndex = 60;  // "timebaseditem_60"
constexpr float kBonusStarWait = 1800.0f;

// The doubler under the balances at the right: the video offer, or the time left.
void AddDoubler(Transform* play, const Art& art) {
  // The component lives on its own object, a sibling of both pills, so switching either pill off
  // does not switch the doubler off.
  GameObject* holder = GameObject::Create("Doubler", play);
  auto* doubler = holder->AddComponent<bonuses::DoubleCurrency>();

  auto* offer = AddSprite("DoublerOffer", play, {0.0f, 0.0f}, {330.0f, 124.0f}, art.pill, look::gold, true);
  offer->SetAnchor(WidgetEdge::Right, 1.0f, -36.0f);
  offer->SetAnchor(WidgetEdge::Top, 1.0f, -326.0f);
  AddSprite("Video", offer->transform, {-108.0f, 0.0f}, {84.0f, 84.0f}, LoadSprite(kVideoSignPath), look::white, false);
  AddLabel("Label", offer->transform, {36.0f, 4.0f}, {200.0f, 90.0f}, Text("Bonus_X2Coins"), 44, look::ink, true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // The handler keeps a Ref and tests it at the press, so an emptied Ref makes the press do
  // nothing.
  platform::Ref<bonuses::DoubleCurrency> ref = doubler;
  MakeButton(offer, 0.92f)->onClick.Add([ref] {
    if (ref) ref->AdDialogYes();
  });

  // Same size and anchors as the offer: the two share one spot, so only one should be active at a
  // time. The timer starts hidden.
  auto* running = AddSprite("DoublerTimer", play, {0.0f, 0.0f}, {330.0f, 124.0f}, art.pill, look::play, true);
  running->SetAnchor(WidgetEdge::Right, 1.0f, -36.0f);
  running->SetAnchor(WidgetEdge::Top, 1.0f, -326.0f);
  AddLabel("X2", running->transform, {-92.0f, 4.0f}, {120.0f, 90.0f}, "\u00d72", 56, look::gold, true);
  auto* time = AddLabel("Time", running->transform, {50.0f, 4.0f}, {180.0f, 90.0f}, "", 54, look::white, true);
  running->gameObject->SetActive(false);

  doubler->adsObj = offer->gameObject;
  doubler->timerObj = running->gameObject;
  doubler->timerLabel = time;
}

// Pickups appear over the board while the player strokes it.
void AddPickups(Transform* play) {
  GameObject* holder = GameObject::Create("Pickups", play);
  auto* spawner = holder->AddComponent<bonuses::CurrencySpawner>();
  Transform* parent = &holder->transform;
  // The captured parent is the transform of the spawner's own object, so the plain pointer lasts
  // as long as the spawner does. The pickup is made at the parent's origin; placing it is left to
  // the caller.
  spawner->makePickup = [parent](economy::TypeOfCurrency type, int amount) {
    bool coin = type == economy::TypeOfCurrency::Coins;
    auto* pickup = AddSprite(coin ? "CoinPickup" : "CrystalPickup", parent, {0.0f, 0.0f}, {150.0f, 150.0f},
                             LoadSprite(coin ? kCoinIconPath : kCrystalIconPath), look::white, false);
    pickup->raycastTarget = true;
    MakeButton(pickup, 0.85f);
    auto* c = pickup->gameObject->AddComponent<bonuses::SpawningCurrency>();
    c->type = type;
    c->amount = amount;
    std::string shown = std::to_string(amount);
    shown.insert(shown.begin(), '+');
    // Centred 92 below the middle of a 150-high picture, the caption spans -62 to -122 and so
    // overlaps the picture's lower edge at -75.
    AddLabel("Amount", pickup->transform, {0.0f, -92.0f}, {160.0f, 60.0f}, shown, 40,
             look::white, true)
        ->SetEffect(platform::LabelEffect::Outline, Color(0.3f, 0.2f, 0.4f, 0.8f), {2.0f, 2.0f});
    return pickup->gameObject;
  };
}

// The bonus star and the shell's bonus icons (by the balances, shown while a bonus is on).
void AddBonusStar(shell::Game& game, Transform* play, const Art& art) {
  // The coin icon takes 60 to 156 below the top edge and the crystal icon 200 to 296, so both can
  // show at once without touching.
  auto* coins = AddSprite("CoinBonusIcon", play, {0.0f, 0.0f}, {96.0f, 96.0f}, art.circle, look::gold, false);
  coins->SetAnchor(WidgetEdge::Right, 1.0f, -380.0f);
  coins->SetAnchor(WidgetEdge::Top, 1.0f, -60.0f);
  AddLabel("Label", coins->transform, {0.0f, 2.0f}, {90.0f, 80.0f}, "\u00d72", 40, look::ink, true);
  coins->gameObject->SetActive(false);
  game.bonusIcon = coins->gameObject;
  auto* crystals = AddSprite("CrystalBonusIcon", play, {0.0f, 0.0f}, {96.0f, 96.0f}, art.circle, look::lavender, false);
  crystals->SetAnchor(WidgetEdge::Right, 1.0f, -380.0f);
  crystals->SetAnchor(WidgetEdge::Top, 1.0f, -200.0f);
  AddLabel("Label", crystals->transform, {0.0f, 2.0f}, {90.0f, 80.0f}, "\u00d72", 40, look::ink, true);
  crystals->gameObject->SetActive(false);
  game.X2_Spawn_Crystal_Icon = crystals->gameObject;

  GameObject* go = GameObject::Create("BonusStar", play);
  go->SetActive(false);  // configured before it wakes
  go->transform.SetLocalPosition({-300.0f, 300.0f, 0.0f});
  // Only this child stays hidden; its parent, which carries the item and the bonus, is activated
  // at the end, so they can wake while the star is out of sight.
  auto* star = AddSprite("Star", &go->transform, {0.0f, 0.0f}, {170.0f, 170.0f}, art.circle, look::gold, false);
  AddSprite("Sparkle", star->transform, {0.0f, 0.0f}, {130.0f, 130.0f}, LoadSprite("Economy/Sparkle"), look::white, false);
  MakeButton(star, 0.9f);
  // The 180-wide ring leaves a rim of 5 around the 170-wide star. The radial fill lets it be drawn
  // as a partial circle, as a time indicator needs.
  auto* ring = AddSprite("Indicator", star->transform, {0.0f, 0.0f}, {180.0f, 180.0f}, art.ring, look::white, false);
  ring->SetType(platform::SpriteType::Filled);
  ring->SetFillMethod(platform::FillMethod::Radial360);
  star->gameObject->SetActive(false);
  auto* item = go->AddComponent<economy::TimeBasedItem>();
  item->itemIndex = kBonusStarItemIndex;
  item->timeBetweenOperations = kBonusStarWait;
  item->rewardType = economy::TypeOfReward::Bonus;
  item->timeIndicator = ring;
  auto* bonus = go->AddComponent<bonuses::BonusStar>();
  bonus->star3d = star->gameObject;
  bonus->timeOff = 12.0f;
  go->SetActive(true);
}

// A sparkle over the title's name that turns as the device tilts sideways.
void AddTiltSparkle(Transform* title) {
  auto* sparkle = AddSprite("TiltSparkle", title, {340.0f, 640.0f}, {150.0f, 150.0f}, LoadSprite("Economy/Sparkle"),
                            look::white, false);
  sparkle->gameObject->AddComponent<bonuses::Acceleration>();
}

}  // namespace

// An empty play list or a null first entry logs an error and returns before anything is built, the
// title sparkle included. A missing title drops only the sparkle, with no message.
void AddBonuses(shell::Game& game, const Art& art) {
  Transform* play = !game.gameObjs.empty() && game.gameObjs.front() ? &game.gameObjs.front()->transform : nullptr;
  if (!play) {
    platform::Log::Error("Main scene: no play screen; the in-play bonuses are left out");
    return;
  }
  AddDoubler(play, art);
  AddPickups(play);
  AddBonusStar(game, play, art);
  if (!game.mainMenuObjs.empty() && game.mainMenuObjs.front()) AddTiltSparkle(&game.mainMenuObjs.front()->transform);
}

}  // namespace scenes
