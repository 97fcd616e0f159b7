/*
 * Builds the weekly and the monthly rewards calendars and puts the button that opens them on a
 * lists screen. AddDailyRewards describes each calendar in a CalendarLayout, and BuildCalendar
 * turns it into a calendar window, an offline window, a waiting window and a
 * DailyRewardsController that is given all three. The windows' open, close and back-key actions go
 * through that controller. The links between the two calendars are added last, when both
 * controllers exist.
 */
#include "scenes/daily_window.h"

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "rewards/daily_reward_item.h"
#include "rewards/daily_rewards_controller.h"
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
using platform::WidgetEdge;
using rewards::ClaimButton;
using rewards::DailyRewardItemMono;
using rewards::DailyRewardsController;
using rewards::DailyRewardsPeriod;
using rewards::DailyRewardSprite;
using rewards::DailyRewardType;
using namespace kit;

namespace {

// What differs between the two calendars; the rest of the build is shared. The two preference keys
// must be unique to a calendar, or both controllers would be given the same stored day and date.
struct CalendarLayout {
  const char* name;        // the window's object name
  DailyRewardsPeriod period;
  const char* prefKey;
  const char* prefTimeKey;
  int startValue, stepValue;
  Vector2 tileSize;
  int columns;
};

// Shows the note under the claim button once today is claimed.
class ClaimedNote : public platform::Component {
 public:
  Ref<DailyRewardsController> controller;
  Ref<GameObject> note;

 protected:
  // Compares before it sets, so the note is switched only when the claim state changes and not on
  // every frame. If either Ref is empty the note stays as it is.
  void LateUpdate() override {
    if (!controller || !note) return;
    const bool claimed = controller->ClaimToday();
    if (note->ActiveSelf() != claimed) note->SetActive(claimed);
  }
};

// Returns an inactive tile whose parts are linked to its DailyRewardItemMono. The labels and the
// icon are left empty, to be filled for each day.
GameObject* MakeTileTemplate(Vector2 size, const Art& art) {
  GameObject* tile = GameObject::CreateTemplate("Day");
  auto* card = tile->AddComponent<UISprite>();
  card->SetSize(size);
  card->SetSprite(art.tile);
  if (art.tile) card->SetType(platform::SpriteType::Sliced);
  card->SetColor(look::white);
  auto* mono = tile->AddComponent<DailyRewardItemMono>();
  Transform* t = &tile->transform;
  // Offsets and font sizes shrink with the height: a tile 150 high gives s = 0.6, so the day's
  // font goes from 34 to 20 and the amount's from 42 to 25, the cast dropping the fraction.
  const float s = size.y / 250.0f;  // the layout is drawn for a 250-pixel tile

  auto* active = AddSprite("Active", t, {0.0f, 0.0f}, {size.x + 18.0f, size.y + 18.0f}, art.tile, look::gold, true);
  // The gold card is 18 larger each way and lies one depth below, so only a rim of 9 shows around
  // the tile.
  active->SetDepth(-1);
  mono->activeBg = active->gameObject;
  UILabel* day = AddLabel("DayLabel", t, {0.0f, size.y * 0.5f - 34.0f * s}, {size.x - 16.0f, 50.0f * s}, "",
                          static_cast<int>(34 * s), look::softInk, true);
  day->SetOverflow(platform::LabelOverflow::ShrinkContent);
  day->SetMaxLines(1);
  mono->dayLabel = day;
  mono->rewardIcon = AddSprite("Icon", t, {0.0f, 4.0f * s}, {96.0f * s, 96.0f * s}, nullptr, look::white, false);
  UILabel* amount = AddLabel("Amount", t, {0.0f, -size.y * 0.5f + 40.0f * s}, {size.x - 16.0f, 56.0f * s}, "",
                             static_cast<int>(42 * s), look::ink, true);
  amount->SetOverflow(platform::LabelOverflow::ShrinkContent);
  amount->SetMaxLines(1);
  mono->rewardValueLabel = amount;
  auto* claimed = AddSprite("Claimed", t, {0.0f, 0.0f}, size, art.tile, Color(1.0f, 1.0f, 1.0f, 0.72f), true);
  AddSprite("Tick", claimed->transform, {0.0f, 0.0f}, {90.0f * s, 90.0f * s}, LoadSprite("Rewards/Badge"), look::white,
            false);
  mono->claimedBg = claimed->gameObject;
  tile->SetActive(false);
  return tile;
}

// A small window over the calendar's place: a title, a note and its buttons.
GameObject* MakeSmallWindow(Transform* root, const std::string& name, const std::string& title, const std::string& note,
                            Transform*& panelOut) {
  GameObject* layer = rewardsui::MakeModal(root, name.c_str());
  UISprite* panel = rewardsui::MakePanel(&layer->transform, {880.0f, 720.0f}, title);
  panelOut = panel->transform;
  UILabel* text = AddLabel("Note", panelOut, {0.0f, 70.0f}, {760.0f, 200.0f}, note, 44, look::softInk, false);
  text->SetOverflow(platform::LabelOverflow::ShrinkContent);
  return layer;
}

// Returns the controller already active, with its close, retry and back-key actions wired. The
// button to the other calendar is left without a handler, because the other controller may not
// exist yet.
DailyRewardsController* BuildCalendar(Transform* root, const CalendarLayout& layout, const Art& art) {
  GameObject* window = rewardsui::MakeModal(root, layout.name);
  // Adding columns - 1 before the integer division rounds up, so a last row that is not full still
  // counts: 7 days in 4 columns give 10 / 4 = 2 rows. The cast to float must stay outside the
  // division.
  const float rows = static_cast<float>((static_cast<int>(layout.period) + layout.columns - 1) / layout.columns);
  const float gridHeight = rows * (layout.tileSize.y + 20.0f);
  // Of the 560 extra, 200 lie above the grid and 360 below. The claim pill, centred 250 above the
  // bottom and 140 high, reaches up to 320 and so stays clear of the last row. Two rows of
  // 250-high tiles make a panel of 540 + 560 = 1100.
  const float panelHeight = gridHeight + 560.0f;
  UISprite* panel = rewardsui::MakePanel(&window->transform, {980.0f, panelHeight}, Text("Locale_Text_DailyReward"));
  Transform* p = panel->transform;
  UIButton* close = rewardsui::MakeCloseCross(p, {420.0f, panelHeight * 0.5f - 80.0f});

  GameObject* gridObject = GameObject::Create("Days", p);
  gridObject->transform.SetLocalPosition({0.0f, panelHeight * 0.5f - 200.0f - layout.tileSize.y * 0.5f, 0.0f});
  auto* grid = gridObject->AddComponent<platform::UIGrid>();
  // The cell is the tile plus a gap of 20. A row has to fit the 980-wide panel: 4 x 220 = 880 and
  // 7 x 138 = 966 do, while an eighth column of the small tiles would not.
  grid->cellWidth = layout.tileSize.x + 20.0f;
  grid->cellHeight = layout.tileSize.y + 20.0f;
  grid->maxPerLine = layout.columns;
  grid->pivot = {0.5f, 1.0f};

  const float bottom = -panelHeight * 0.5f;
  UIButton* claim = rewardsui::MakePill(p, "ClaimButton", Text("Locale_Text_Claim"), {0.0f, bottom + 250.0f},
                                        {460.0f, 140.0f}, look::play, 60);
  GameObject* spinner = rewardsui::MakeSpinner(claim->transform, {170.0f, 0.0f}, 70.0f, look::white);
  spinner->SetActive(false);
  UILabel* note = AddLabel("ComeBackTomorrow", p, {0.0f, bottom + 140.0f}, {860.0f, 60.0f},
                           Text("Locale_Text_ComeBackTomorrow"), 38, look::softInk, false);
  note->SetOverflow(platform::LabelOverflow::ShrinkContent);
  note->gameObject->SetActive(false);

  // The other calendar's button, at the bottom.
  const bool week = layout.period == DailyRewardsPeriod::Week;
  UIButton* other = rewardsui::MakePill(p, "OtherCalendar", Text(week ? "Locale_Text_FourWeeks" : "Locale_Text_Week"),
                                        {0.0f, bottom + 70.0f}, {300.0f, 90.0f}, look::quiet, 40);

  // Both small windows hang from root and not from the calendar window, so they can be shown while
  // that one is hidden.
  Transform* offlinePanel = nullptr;
  GameObject* offline = MakeSmallWindow(root, std::string(layout.name) + "Offline", Text("Locale_Text_NoConnection"),
                                        Text("Locale_Text_NoConnectionNote"), offlinePanel);
  UIButton* retry = rewardsui::MakePill(offlinePanel, "TryAgain", Text("Locale_Text_TryAgain"), {0.0f, -130.0f},
                                        {420.0f, 120.0f}, look::play);
  UIButton* offlineClose = rewardsui::MakePill(offlinePanel, "Close", Text("Locale_Text_Close"), {0.0f, -280.0f},
                                               {300.0f, 100.0f}, look::quiet, 44);
  Transform* waitingPanel = nullptr;
  GameObject* waiting = MakeSmallWindow(root, std::string(layout.name) + "Waiting", Text("Locale_Text_DailyReward"),
                                        Text("Locale_Text_CheckingDate"), waitingPanel);
  // Lowers the note from y = 70 to -60 to make room for the spinner at 110.
  if (Transform* text = waitingPanel->Find("Note")) text->SetLocalPosition({0.0f, -60.0f, 0.0f});
  rewardsui::MakeSpinner(waitingPanel, {0.0f, 110.0f}, 150.0f, look::play);
  UIButton* waitingClose = rewardsui::MakePill(waitingPanel, "Close", Text("Locale_Text_Close"), {0.0f, -250.0f},
                                               {300.0f, 100.0f}, look::quiet, 44);

  // The controller lives outside the window it shows and hides; on the window's own object it
  // would stop updating whenever the window is inactive.
  GameObject* go = GameObject::Create(std::string(layout.name) + "Controller", root);
  go->SetActive(false);  // configured before it wakes
  auto* controller = go->AddComponent<DailyRewardsController>();
  controller->rewardsPeriod = layout.period;
  controller->prefKey = layout.prefKey;
  controller->prefTimeKey = layout.prefTimeKey;
  controller->generateDailyRewards = true;
  controller->generatedRewardStartValue = layout.startValue;
  controller->generatedRewardStepValue = layout.stepValue;
  controller->generatedRewardBonusStep = 7;
  DailyRewardSprite coins;
  coins.type = DailyRewardType::Money;
  coins.activeIcons = {LoadSprite(kCoinIconPath), LoadSprite(kCoinIconPath)};
  coins.getRewardSound = platform::Resources::Load<platform::AudioClip>(kCoinSoundPath);
  DailyRewardSprite crystals;
  crystals.type = DailyRewardType::Crystals;
  crystals.activeIcons = {LoadSprite(kCrystalIconPath), LoadSprite(kCrystalIconPath)};
  crystals.getRewardSound = platform::Resources::Load<platform::AudioClip>(kSuccessSoundPath);
  controller->rewardItemSprites = {coins, crystals};
  controller->dailyRewardContainer = window;
  controller->offlineDialog = offline;
  controller->waitingDialog = waiting;
  controller->closeDailyRewardContainerOnStart = true;
  controller->useUIGenerator = true;
  controller->tileTemplate = MakeTileTemplate(layout.tileSize, art);
  controller->rewardItemsContainer = gridObject;
  controller->customTableGridCols = layout.columns;
  controller->needDragScrollView = false;
  controller->useOpenButton = true;
  controller->hideOpenButtonIfRewardClaimed = false;  // the calendar stays in reach to look at
  auto* button = claim->gameObject->AddComponent<ClaimButton>();
  button->controller = controller;
  button->spinner = spinner;
  controller->claimButton = button;
  // Sits on the controller's object, not on the note: an inactive note would get no LateUpdate and
  // could never show itself again.
  auto* claimedNote = go->AddComponent<ClaimedNote>();
  claimedNote->controller = controller;
  claimedNote->note = note->gameObject;
  go->SetActive(true);

  Ref<DailyRewardsController> ref(controller);
  // One closing path for all three windows: the cross, the Close pills and the back key go through
  // the controller rather than hiding a layer directly.
  auto closeWindows = [ref] {
    if (ref) ref->CloseRewardsWindow();
  };
  for (UIButton* b : {close, offlineClose, waitingClose}) b->onClick.Add(closeWindows);
  for (GameObject* layer : {window, offline, waiting}) rewardsui::CloseOnBack(layer, closeWindows);
  retry->onClick.Add([ref] {
    if (ref) ref->OpenRewardsWindow();
  });
  // AddDailyRewards finds the button by this name, so the two must be changed together.
  other->gameObject->name = week ? "FourWeeksButton" : "WeekButton";
  return controller;
}

}  // namespace

// Builds both calendars, links them to each other, then puts one open button on the first screen
// that has a "Wallet" child. Without such a screen the calendars still exist but get no open
// button.
void AddDailyRewards(shell::Game& game, Transform* root, const Art& art) {
  const CalendarLayout weekLayout{"DailyRewardsWindow", DailyRewardsPeriod::Week, "DailyRewardDay",
                              "DailyRewardLastClaimDate", 100, 50, {200.0f, 250.0f}, 4};
  const CalendarLayout monthLayout{"MonthRewardsWindow", DailyRewardsPeriod::Month, "MonthRewardDay",
                               "MonthRewardLastClaimDate", 50, 10, {118.0f, 150.0f}, 7};
  DailyRewardsController* month = BuildCalendar(root, monthLayout, art);
  DailyRewardsController* week = BuildCalendar(root, weekLayout, art);  // the last made is Instance
  Ref<DailyRewardsController> weekRef(week), monthRef(month);
  // Closes one calendar before opening the other, so the two windows are not asked to be up
  // together. The returned handler holds its own Refs and tests them at each click.
  auto swap = [](Ref<DailyRewardsController> from, Ref<DailyRewardsController> to) {
    return [from, to] {
      if (from) from->CloseRewardsWindow();
      if (to) to->OpenRewardsWindow();
    };
  };
  if (Transform* b = week->dailyRewardContainer->transform.Find("Panel/FourWeeksButton"))
    b->gameObject->GetComponent<UIButton>()->onClick.Add(swap(weekRef, monthRef));
  if (Transform* b = month->dailyRewardContainer->transform.Find("Panel/WeekButton"))
    b->gameObject->GetComponent<UIButton>()->onClick.Add(swap(monthRef, weekRef));

  // Empty entries and screens without a "Wallet" are passed over, and the return after the first
  // match keeps it to a single button.
  for (const auto& screen : game.menuObjs) {
    if (!screen) continue;
    Transform* wallet = screen->transform.Find("Wallet");
    if (!wallet) continue;
    UIButton* open = rewardsui::MakeIconDisc("DailyRewardsButton", wallet, {384.0f, 0.0f}, 92.0f, "Rewards/Calendar");
    open->onClick.Add([weekRef] {
      if (weekRef) weekRef->OpenRewardsWindow();
    });
    // Both controllers share the one button, though its click opens the week; the month is reached
    // from there.
    week->openButton = open->gameObject;
    month->openButton = open->gameObject;
    return;
  }
  platform::Log::Error("Main scene: no balances bar on the mode lists screen; the daily rewards button is left out");
}

}  // namespace scenes
