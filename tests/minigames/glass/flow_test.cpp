// The level flow: the first start, rewards by ink left and the triple reward, paying and going
// on, the random level after the last, the interstitials' schedule, broken level files, undo
// and replay, and the pause the shop uses.
#include "minigames/glass/glass_fixture.h"

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui_label.h"

namespace glasstest {
namespace {

// Reads what is stored in the preferences and never asks the controller passed in, so an amount
// the store has not yet written does not show here. Any currency other than coins reads the
// crystal key.
int Balance(economy::RewardedVideoController*, economy::TypeOfCurrency currency) {
  return Prefs::GetInt(currency == economy::TypeOfCurrency::Coins ? "shopcurrency" : "shopcrystals", 0);
}

TEST_F(GlassFixture, GlassFlowTheFirstStartShowsLevelOnesHintForFree) {
  Play(1);
  EXPECT_EQ(c->currentLevel, 1);
  EXPECT_EQ(c->countHints(), 2);
  // The default of -1 tells a key that was never written from a stored zero.
  EXPECT_EQ(Prefs::GetInt(Aqua_Controller::kCountHintsKey, -1), 2);
  ASSERT_TRUE(c->curLevel && c->curLevel->hintObject);
  EXPECT_TRUE(c->curLevel->hintObject->ActiveSelf());
  EXPECT_TRUE(c->isStart);
  EXPECT_FALSE(c->isTimer);
}

TEST_F(GlassFixture, GlassFlowTheRewardFollowsTheInkLeft) {
  struct Case {
    float ink;
    int coins, crystals;
  };
  // Coins are 100 plus one for each whole percent of ink left, and the second crystal needs at
  // least 0.8. So 0.799 gives 100 + 79 = 179 coins and one crystal, just under the step.
  for (const Case& k : {Case{1.0f, 200, 2}, Case{0.8f, 180, 2}, Case{0.799f, 179, 1}, Case{0.5f, 150, 1}, Case{0.0f, 100, 1}}) {
    SCOPED_TRACE(k.ink);
    Play(2);
    UseAchievements();
    // The labels are attached before GameOver because their texts are checked straight after it,
    // with no frame in between.
    c->rewardMoneyUI = Label("Money");
    c->rewardCrytsalUI = Label("Crystal");
    c->rewardIncreaseMoneyUI = Label("MoreMoney");
    c->rewardIncreaseCrystalsUI = Label("MoreCrystal");
    draw->curDistance = draw->maxDistance * k.ink;
    c->GameOver(true);
    EXPECT_EQ(c->curRewardMoney, k.coins);
    EXPECT_EQ(c->curRewardCrytsal, k.crystals);
    EXPECT_EQ(c->rewardMoneyUI->Text(), std::to_string(k.coins));
    // This label shows what tripling would add, not the total: for 150 coins it reads +300.
    EXPECT_EQ(c->rewardIncreaseMoneyUI->Text(), std::string(1, '+').append(std::to_string(2 * k.coins)));
    // Writes the balances out first, so that the two reads below are a true starting point for the
    // difference.
    store->SaveCurrency();
    const int coins = Balance(store, economy::TypeOfCurrency::Coins);
    const int crystals = Balance(store, economy::TypeOfCurrency::Cristals);
    c->BtnNextLevelAfterWin();
    // The second press must pay nothing: the balances below may grow by one reward only.
    c->BtnNextLevelAfterWin();  // one press per win panel
    EXPECT_EQ(Balance(store, economy::TypeOfCurrency::Coins), coins + k.coins);
    EXPECT_EQ(Balance(store, economy::TypeOfCurrency::Cristals), crystals + k.crystals);
    EXPECT_EQ(Prefs::GetInt(Aqua_Controller::kCurrentLevelKey, 0), 3);
    EXPECT_TRUE(StepUntil([&] { return c->LoadedLevelNumber() == 3 && c->isStart; }, 300));
    EXPECT_EQ(achievements.added[economy::TypeAchive::GameAqua_LevelReached], 3.0f);
    // Each case gets a fresh fixture. Ending on SetUp leaves one standing for the framework's own
    // TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(GlassFixture, GlassFlowTheTripleRewardTriplesBothOnce) {
  Play(2);
  c->rewardIncreaseMoneyUI = Label("MoreMoney");
  c->rewardIncreaseCrystalsUI = Label("MoreCrystal");
  // An empty hook takes the place of the video; the test grants the reward itself by calling
  // IncreaseReward_x3.
  c->onTripleRewardVideo = [] {};
  // Half the ink earns 150 coins and 1 crystal, so the labels offer +300 and +2 and the tripled
  // totals are 450 and 3.
  draw->curDistance = draw->maxDistance * 0.5f;
  c->GameOver(true);
  EXPECT_EQ(c->rewardIncreaseMoneyUI->Text(), "+300");
  EXPECT_EQ(c->rewardIncreaseCrystalsUI->Text(), "+2");
  c->IncreaseReward_x3();
  EXPECT_EQ(c->curRewardMoney, 450);
  EXPECT_EQ(c->curRewardCrytsal, 3);
}

TEST_F(GlassFixture, GlassFlowAfterTheLastLevelARandomOneIsDrawnKeptThroughLossesAndClearedByAWin) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    // -1 means that no random level is held. It is set before Play, which already loads a level.
    Prefs::SetInt(Aqua_Controller::kRandomLevelKey, -1);
    Play(glass::GlassWorld::kLevelCount + 1, seed);
    const int drawn = c->LoadedLevelNumber();
    // The draw leaves out the first level and the last one.
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, glass::GlassWorld::kLevelCount - 1);
    EXPECT_EQ(Prefs::GetInt(Aqua_Controller::kRandomLevelKey, 0), drawn);
    // A lost attempt does not draw again, nor does a fresh start of the game.
    c->BtnReset();
    EXPECT_TRUE(StepUntil([&] { return c->isStart; }, 200));
    // Init runs again on the same controller and has to take the stored number instead of drawing
    // a new one.
    c->Init();
    EXPECT_EQ(c->LoadedLevelNumber(), drawn);
    c->GameOver(true);
    EXPECT_EQ(Prefs::GetInt(Aqua_Controller::kRandomLevelKey, 0), -1);
    TearDown();
    SetUp();
  }
}

TEST_F(GlassFixture, GlassFlowInterstitialsFollowTheWinsScheduleAndEveryTenthLoss) {
  std::vector<int> after;
  for (int n = 1; n <= 12; ++n)
    if (Aqua_Controller::IsAdAfterWin(n)) after.push_back(n);
  // Wins 3 and 6 come first, then every second win from 8 on.
  EXPECT_EQ(after, (std::vector<int>{3, 6, 8, 10, 12}));

  Play(4);
  for (int loss = 1; loss <= 10; ++loss) {
    // A restart counts as a loss. The first nine request nothing; the tenth requests one
    // interstitial and sets the counter back to zero.
    c->BtnReset();
    ASSERT_TRUE(StepUntil([&] { return c->isStart; }, 200));
    EXPECT_EQ(c->interstitialsRequested, loss < 10 ? 0 : 1) << loss;
  }
  EXPECT_EQ(c->countLoses, 0);
}

TEST_F(GlassFixture, GlassFlowABrokenLevelFileIsSkippedWithALogLineNamingIt) {
  // A copy of the shipped assets where level 2 is not JSON and level 3 has no glass.
  namespace fs = std::filesystem;
  const fs::path assets = dir.Path() / "assets";
  fs::create_directories(assets);
  for (const char* folder : {"Glass", "Localization", "Fonts", "Shaders", "UI", "Economy"})
    if (fs::exists(fs::path(PAILLETTE_ASSETS_DIR) / folder))
      fs::copy(fs::path(PAILLETTE_ASSETS_DIR) / folder, assets / folder, fs::copy_options::recursive);
  // Overwrites the copy in the temporary folder; the shipped assets stay untouched.
  std::ofstream(assets / "Glass" / "Aqua_Level_2.prefab.json") << "{ not json";
  {
    std::ifstream in(assets / "Glass" / "Aqua_Level_3.prefab.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "\"glass\": \"GlassPlace\"";
    // Stops the test if the text is not found, since replace at npos would throw.
    ASSERT_NE(text.find(key), std::string::npos);
    text.replace(text.find(key), key.size(), "\"glass\": \"NoSuchPlace\"");
    // The file was read whole into the string above, so truncating it here loses nothing.
    std::ofstream(assets / "Glass" / "Aqua_Level_3.prefab.json") << text;
  }
  // The root and the log capture must both be in place before Play, which loads the levels and
  // logs the skipped ones.
  platform::Resources::SetRoot(assets.string());
  platform::LogCapture log;
  Play(2);
  EXPECT_TRUE(log.Contains("Glass/Aqua_Level_2"));
  EXPECT_TRUE(log.Contains("Glass/Aqua_Level_3: glass: missing"));
  // Starting at 2, the game passes over 2 and 3, and the level it lands on is also stored as the
  // current one.
  EXPECT_EQ(c->LoadedLevelNumber(), 4);
  EXPECT_EQ(c->currentLevel, 4);
  EXPECT_EQ(Prefs::GetInt(Aqua_Controller::kCurrentLevelKey, 0), 4);
  EXPECT_TRUE(c->isStart);
}

TEST_F(GlassFixture, GlassFlowUndoTakesTheOnlyLineBackAndWithItTheWater) {
  Play(2);
  Draw({{{-1.0f, 1.0f}, {1.0f, 1.0f}}});
  Step(20);
  ASSERT_EQ(draw->curves.size(), 1u);
  ASSERT_TRUE(c->isTimer);
  ASSERT_GT(water->indexDrop, 0);
  EXPECT_TRUE(draw->CanUndo());
  c->BtnUndo();
  Step();
  EXPECT_TRUE(draw->curves.empty());
  // With its only line gone the attempt is back where it began: full ink, no water, a stopped
  // timer, and still open for drawing.
  EXPECT_EQ(draw->GetPercent(), 100);
  EXPECT_FALSE(water->isPour);
  EXPECT_EQ(water->indexDrop, 0);
  EXPECT_FALSE(c->isTimer);
  EXPECT_TRUE(c->isStart);
  EXPECT_FALSE(draw->CanUndo());
}

TEST_F(GlassFixture, GlassFlowTheReplayDrawsTheLastAttemptAgainTheSameWay) {
  Play(2);
  Draw({{{-1.6f, 1.2f}, {0.0f, 0.4f}, {1.2f, 1.0f}}});
  ASSERT_EQ(draw->curves.size(), 1u);
  // A copy, because the replay fills curPoints anew.
  std::vector<Vector2> first = draw->curPoints;
  c->BtnReset();
  ASSERT_TRUE(StepUntil([&] { return c->isStart; }, 200));
  ASSERT_FALSE(c->lastAttemptStrokes.empty());
  c->BtnReplay();
  ASSERT_TRUE(StepUntil([&] { return !draw->IsPlayingStrokes(); }, 600));
  ASSERT_EQ(draw->curves.size(), 1u);
  // Equal sizes are asserted first, so the loop below cannot index past the end of the replayed
  // points.
  ASSERT_EQ(draw->curPoints.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(draw->curPoints[i], first[i]) << i;
}

TEST_F(GlassFixture, GlassFlowThePauseStandsTimeStillAndRestoresTheAttempt) {
  Play(2);
  // The line sets the timer going; without it timerGame would stand still even unpaused and the
  // check would prove nothing.
  Draw({{{-1.0f, 1.0f}, {1.0f, 1.0f}}});
  const float left = c->timerGame;
  c->PauseAttempt(true);
  EXPECT_FALSE(c->isStart);
  EXPECT_FALSE(draw->isDrawEnabled);
  Step(60);
  EXPECT_FLOAT_EQ(c->timerGame, left);
  c->PauseAttempt(false);
  EXPECT_TRUE(c->isStart);
  EXPECT_TRUE(draw->isDrawEnabled);
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
  // A few frames after the pause the remaining time must fall again, which shows that the timer
  // resumed.
  Step(6);
  EXPECT_LT(c->timerGame, left);
}

}  // namespace
}  // namespace glasstest
