/*
 * Checks the achievement rows, which turn counted progress into rewards the player claims goal by
 * goal. Progress reaches the manager directly or through the economy's progress interface, is
 * added to the row of its type and saved as a preference; a claim pays the store and moves the row
 * to its next goal. The fixture makes the store first, then each test builds a manager from a row
 * template and steps some frames until the rows exist. Opening the window is a second way in,
 * which recomputes some levels and goals from the quiz, the bought pictures and the helix game.
 */
#include <string>

#include "economy/quiz_statistics.h"
#include "platform/core/game_object.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "rewards/achieve.h"
#include "rewards/achieve_manager.h"
#include "rewards_fixture.h"

namespace rewardstest {
namespace {

using economy::TypeAchive;
using platform::GameObject;
using platform::Prefs;
using rewards::Achieve;
using rewards::AchieveManager;
using rewards::TypeRewardAchieve;

// The store comes from SetUp, before any manager, because claims pay into it; tests compare its
// balances before and after a claim instead of assuming a starting amount.
class Achievements : public RewardsFixture {
 public:
  void SetUp() override {
    RewardsFixture::SetUp();
    store = MakeStore();
    Step(2);
  }

  // Goals are 10 apart and the rewards are 1 to 5, so a coin total tells which goals were paid: 1
  // after the first, 1 + 2 = 3 after two, 15 after all five.
  static AchieveManager::AchieveInfo Info(TypeAchive type, TypeRewardAchieve reward = TypeRewardAchieve::Money) {
    AchieveManager::AchieveInfo info;
    info.engName = "Coins";
    info.RusName = "Монеты";
    info.typeAchive = type;
    info.levels = {10, 20, 30, 40, 50};
    info.rewards = {1, 2, 3, 4, 5};
    info.typeReward = reward;
    return info;
  }
  // A manager with rows from a template with a label, a claim button and its parent.
  AchieveManager* MakeManager(std::vector<AchieveManager::AchieveInfo> infos, int frames = 4) {
    // Stands in for the scene's row: the manager copies this template for its entries, so the
    // label, button and bar must be children of it and wired before the manager starts.
    GameObject* row = GameObject::CreateTemplate("Row");
    auto* achieve = row->AddComponent<Achieve>();
    achieve->label = Label("Label", &row->transform);
    GameObject* parent = GameObject::Create("Reward", &row->transform);
    achieve->btnGetParent = parent;
    GameObject* get = GameObject::Create("Get", &parent->transform);
    get->AddComponent<platform::UISprite>();
    get->AddComponent<platform::UIButton>();
    achieve->btnGet = get;
    GameObject* bar = GameObject::Create("Bar", &row->transform);
    achieve->statusFill = bar->AddComponent<platform::UISprite>();
    GameObject* go = GameObject::Create("Achievements");
    // Inactive until the infos, the template, the grid and the window are set; the manager begins
    // building its rows after it is activated.
    go->SetActive(false);
    auto* manager = go->AddComponent<AchieveManager>();
    manager->achieveInfos = std::move(infos);
    manager->rowTemplate = row;
    manager->achievesGrid = GameObject::Create("Grid", &go->transform);
    manager->achievementsWindow = GameObject::Create("Window", &go->transform);
    go->SetActive(true);
    // The rows take some frames to appear, and the default of 4 is enough. A test passes 0 to get
    // a manager that is active but has no rows yet.
    Step(frames);
    return manager;
  }

  economy::RewardedVideoController* store = nullptr;
};

// Follows one row from below its first goal to past its last and through a restart, checking after
// each claim what was paid and what the row shows.
TEST_F(Achievements, AReachedGoalIsClaimedOnceAndTheNextGoalFollows) {
  // (A coin reward on the coins-collected row would count toward that row itself.)
  AchieveManager* manager = MakeManager({Info(TypeAchive::MakeItem)});
  ASSERT_TRUE(manager->isInit);
  Achieve* row = manager->Find(TypeAchive::MakeItem);
  ASSERT_TRUE(row);
  // Through the interface the economy uses.
  economy::IAchievementProgress* progress = economy::IAchievementProgress::current.Get();
  // The manager registers itself as the current progress sink when it starts; the economy reports
  // through this pointer without knowing the manager's type.
  ASSERT_EQ(progress, manager);
  progress->AddLevel(TypeAchive::MakeItem, 9);
  EXPECT_FALSE(row->btnGet->ActiveSelf());
  EXPECT_EQ(row->label->Text(), "Coins: 9/10");
  progress->AddLevel(TypeAchive::MakeItem, 16);  // 25: past the first two goals
  EXPECT_TRUE(row->btnGet->ActiveSelf());
  EXPECT_FLOAT_EQ(Prefs::GetFloat("achieve_level_MakeItem"), 25.0f);

  const int coins = store->coins;
  // Progress of 25 covers goals 10 and 20, so two claims pay 1 and 2. The third finds the goal at
  // 30 and must leave both the coins and the goal index alone.
  row->GetReward();
  EXPECT_EQ(store->coins, coins + 1);
  EXPECT_EQ(Prefs::GetInt("achieve_reward_MakeItem"), 1);
  EXPECT_TRUE(row->btnGet->ActiveSelf());  // 25 covers the second goal too
  row->GetReward();
  EXPECT_EQ(store->coins, coins + 3);
  EXPECT_FALSE(row->btnGet->ActiveSelf());
  EXPECT_EQ(row->label->Text(), "Coins: 25/30");
  row->GetReward();  // not reached: nothing
  EXPECT_EQ(store->coins, coins + 3);
  EXPECT_EQ(row->rewardNum, 2);

  // SetLevel replaces the count instead of adding to it. At 100 the goals 30, 40 and 50 are all
  // reached, so three of the four presses pay 3 + 4 + 5 = 12, and with the earlier 3 that makes
  // 15; the fourth press pays nothing.
  progress->SetLevel(TypeAchive::MakeItem, 100);
  for (int i = 0; i < 4; ++i) row->GetReward();
  EXPECT_EQ(store->coins, coins + 15);
  EXPECT_EQ(row->rewardNum, 5);
  EXPECT_FALSE(row->btnGetParent->ActiveSelf());
  // The label stops at the last goal although the stored level is 100, as the check after the
  // restart shows.
  EXPECT_EQ(row->label->Text(), "Coins: 50/50");
  row->GetReward();
  EXPECT_EQ(store->coins, coins + 15);

  // It all comes back after a restart.
  platform::DestroyImmediate(manager->gameObject);
  // The new manager reads the same preferences. The old one is destroyed first, and the row has to
  // be looked up again because the earlier pointer belonged to it.
  manager = MakeManager({Info(TypeAchive::MakeItem)});
  row = manager->Find(TypeAchive::MakeItem);
  EXPECT_EQ(row->rewardNum, 5);
  EXPECT_FLOAT_EQ(row->level, 100.0f);
}

TEST_F(Achievements, CrystalRewardsPayCrystalsAndUnknownTypesChangeNothing) {
  AchieveManager* manager = MakeManager({Info(TypeAchive::SpinWheel, TypeRewardAchieve::Cristal)});
  manager->AddLevel(TypeAchive::SpinWheel, 10);
  const int crystals = store->cristals;
  manager->Find(TypeAchive::SpinWheel)->GetReward();
  EXPECT_EQ(store->cristals, crystals + 1);
  // Turning the history off and on empties it, so the message found below can only come from the
  // next report.
  platform::Log::SetKeepHistory(false);  // a fresh history
  platform::Log::SetKeepHistory(true);
  // This manager has just a SpinWheel row. A type without a row is logged and leaves no preference
  // behind.
  manager->AddLevel(TypeAchive::OpenChest, 1);
  EXPECT_TRUE(platform::Log::HistoryContains("Achieve With This Type Not Found"));
  EXPECT_FALSE(Prefs::HasKey("achieve_level_OpenChest"));
}

TEST_F(Achievements, ReportsBeforeTheRowsAreBuiltAreKept) {
  AchieveManager* manager = MakeManager({Info(TypeAchive::CollectMoney)}, 0);
  ASSERT_FALSE(manager->isInit);
  // Arrives while isInit is still false. The row built later must start at 12, past the first goal
  // of 10, with its button already showing.
  manager->AddLevel(TypeAchive::CollectMoney, 12);  // a start-up credit, say
  Step(4);
  ASSERT_TRUE(manager->isInit);
  Achieve* row = manager->Find(TypeAchive::CollectMoney);
  EXPECT_FLOAT_EQ(row->level, 12.0f);
  EXPECT_TRUE(row->btnGet->ActiveSelf());
}

TEST_F(Achievements, RecomputedGoalsAreFifthsOfTheTotalAndAtLeastOne) {
  struct Case {
    int total;
    std::array<float, 5> goals;
  };
  // The goals are one to five fifths of the total, rounded down and raised to at least 1. For 23
  // that is 4.6, 9.2, 13.8, 18.4 and 23, giving 4, 9, 13, 18, 23; for 3 the first fifth is 0.6,
  // which becomes 0 and is then raised to 1.
  const Case cases[] = {
      {23, {4, 9, 13, 18, 23}},
      {3, {1, 1, 1, 2, 3}},
      {0, {1, 1, 1, 1, 1}},
      {10, {2, 4, 6, 8, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.total);
    EXPECT_EQ(AchieveManager::RecomputedGoals(k.total), k.goals);
  }
}

// Answers with a different number for each query the test expects, so a row filled from the wrong
// star count shows up: 7 for 0 stars, 5 for 2 and 2 for 3.
struct QuizStars : economy::IQuizStatistics {
  int GetAllItemsCount() const override { return 23; }
  int GetStarsItemsCount(int stars) const override { return stars == 0 ? 7 : stars == 2 ? 5 : 2; }
};

TEST_F(Achievements, OpeningTheWindowRecomputesTheQuizTheBoughtPicturesAndTheHelixLevel) {
  QuizStars quiz;
  economy::IQuizStatistics::current.Set(&quiz);
  // Category 1 (easy) has three lockable slots, one of them bought; category 0 has none.
  store->lockItems.resize(2);
  // Items 40 to 43, of which the first three are lockable. With 41 bought, the easy row must show
  // 1 of 3; 43 has a bought key as well and would make it 2 if lockOnStart were ignored.
  for (int i = 0; i < 4; ++i) {
    economy::ListItem slot;
    slot.lockOnStart = i < 3;
    slot.itemIndex = 40 + i;
    store->lockItems[1].listItems.push_back(slot);
  }
  Prefs::SetInt("lockitem_41", 1);
  Prefs::SetInt("lockitem_43", 1);  // not lockable: not counted
  Prefs::SetInt("HelixGame_CurrentLevel", 12);
  AchieveManager* manager =
      MakeManager({Info(TypeAchive::QuizAllLevelsComplete), Info(TypeAchive::Quiz2StarComplete),
                   Info(TypeAchive::Quiz3StarComplete), Info(TypeAchive::BuyAllSequinsEasy),
                   Info(TypeAchive::BuyAllSequinsHard), Info(TypeAchive::HelixLevelReached)});
  manager->OpenAchievementsWindow();
  EXPECT_TRUE(manager->achievementsWindow->ActiveSelf());
  struct Expect {
    TypeAchive type;
    float level;
    std::array<float, 5> goals;
  };
  // The quiz goals come from the total of 23 and the easy ones from the 3 lockable slots. Category
  // 0 is empty, which still gives goals of 1. The helix row takes its level from the preference
  // and keeps the goals it was given.
  const Expect expected[] = {
      {TypeAchive::QuizAllLevelsComplete, 7, {4, 9, 13, 18, 23}},
      {TypeAchive::Quiz2StarComplete, 5, {4, 9, 13, 18, 23}},
      {TypeAchive::Quiz3StarComplete, 2, {4, 9, 13, 18, 23}},
      {TypeAchive::BuyAllSequinsEasy, 1, {1, 1, 1, 2, 3}},
      {TypeAchive::BuyAllSequinsHard, 0, {1, 1, 1, 1, 1}},
      {TypeAchive::HelixLevelReached, 12, {10, 20, 30, 40, 50}},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(Achieve::TypeName(e.type));
    Achieve* row = manager->Find(e.type);
    ASSERT_TRUE(row);
    EXPECT_FLOAT_EQ(row->level, e.level);
    EXPECT_EQ(row->levels, e.goals);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(Achieve::LevelKey(e.type)), e.level);
  }
  // The pointer is global while quiz lives on this test's stack, so it must not outlast the test.
  economy::IQuizStatistics::current.Clear();
}

TEST_F(Achievements, TimeInGameShowsHoursMinutesAndSeconds) {
  // 3725 s is 1 h, 2 min and 5 s. Fractions are dropped, not rounded, so 59.9 stays at 59 s; hours
  // are not padded and may have two digits.
  const std::pair<float, const char*> cases[] = {{3725.0f, "1:02:05"}, {59.9f, "0:00:59"}, {0.0f, "0:00:00"},
                                                 {36000.0f, "10:00:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(Achieve::TimeParser(seconds), text) << seconds;
  AchieveManager::AchieveInfo info = Info(TypeAchive::TimeInGame);
  info.engName = "Time";
  info.levels = {600, 3600, 7200, 36000, 72000};
  AchieveManager* manager = MakeManager({info});
  manager->AddLevel(TypeAchive::TimeInGame, 59.9f);
  EXPECT_EQ(manager->Find(TypeAchive::TimeInGame)->label->Text(), "Time: 0:00:59/0:10:00");
}

}  // namespace
}  // namespace rewardstest
