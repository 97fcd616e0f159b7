// The extras: the score component's records and labels, the music switch, the floating coin
// labels and the ball-look screen's pause.
#include <gtest/gtest.h>

#include "minigames/helix/best_score.h"
#include "minigames/helix/helix_fixture.h"
#include "minigames/helix/helix_reward.h"
#include "minigames/helix/helix_select.h"
#include "minigames/helix/tab.h"
#include "platform/audio/audio_source.h"
#include "platform/store/prefs.h"
#include "platform/ui/tween_position.h"

namespace helixtest {
namespace {

using helix::BestScore;
using helix::ScoreType;
using platform::Prefs;

// The object stays switched off while the fields are set, so the component first becomes active
// with its score type and labels already in place. Either label may be null.
BestScore* MakeScore(ScoreType type, platform::UILabel* best, platform::UILabel* end) {
  GameObject* go = GameObject::Create("BestScore");
  go->SetActive(false);
  auto* s = go->AddComponent<BestScore>();
  s->scoreType = type;
  s->bestScoreLabel = best;
  s->endGameScoreLabel = end;
  go->SetActive(true);
  return s;
}

// Each case saves a few results and restarts. A second component of the same type must then come
// up with the same record, which by then can only have come from the stored preferences.
TEST_F(HelixFixture, HelixBestScoreKeepsItsRecordAcrossARestart) {
  struct Case {
    ScoreType type;
    std::vector<int> saves;
    int record;
    const char* shown;
  };
  // The three types keep their record differently: the highest of 10, 20, 15 is 20, the lowest of
  // 90, 75, 120 is 75, and the total is 10 + 20 + 15 = 45. A time is shown as minutes and seconds,
  // so 75 reads 01:15.
  for (const Case& c : {Case{ScoreType::BestScore, {10, 20, 15}, 20, "20"},
                        Case{ScoreType::BestTime, {90, 75, 120}, 75, "01:15"},
                        Case{ScoreType::TotalScore, {10, 20, 15}, 45, "45"}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The key does not depend on the score type. Without this, the 20 left by the first case would
    // stand as a time that 75 cannot beat.
    Prefs::DeleteKey(BestScore::kKey);
    auto* label = Label("Best");
    BestScore* score = MakeScore(c.type, label, Label("End"));
    Step();
    // With no record yet a time shows dashes, because a zero would read as a real result.
    EXPECT_EQ(label->Text(), c.type == ScoreType::BestTime ? "--:--" : "0");
    for (int v : c.saves) score->SaveRecords(v);
    EXPECT_EQ(score->bestScore, c.record);
    Restart();
    auto* again = Label("Best");
    BestScore* reloaded = MakeScore(c.type, again, Label("End"));
    Step();
    EXPECT_EQ(reloaded->bestScore, c.record);
    EXPECT_EQ(again->Text(), c.shown);
  }
}

TEST_F(HelixFixture, HelixBestScoreEndOfGameTexts) {
  auto* end = Label("End");
  auto* current = Label("Current");
  BestScore* score = MakeScore(ScoreType::BestScore, nullptr, end);
  score->currentScoreLabel = current;
  // With 0 as the second argument the end label falls back to the first, 12. With 30 it shows 30,
  // though the first is still 12.
  score->UpdateCurrentScore(12, 0);
  EXPECT_EQ(current->Text(), "12");
  EXPECT_EQ(end->Text(), "SCORE: 12");
  score->UpdateCurrentScore(12, 30);
  EXPECT_EQ(end->Text(), "SCORE: 30");
  // The type is changed on the live component, so the text has to be chosen at each call and not
  // once at the start.
  score->scoreType = ScoreType::BestTime;
  score->UpdateCurrentScore(75, 0);
  EXPECT_EQ(end->Text(), "Your time: 01:15");
}

TEST_F(HelixFixture, HelixMusicSwitchIsStoredAndReadAtTheStart) {
  Play();
  GameObject* button = GameObject::Create("Music");
  auto* tab = button->AddComponent<helix::Tab>();
  tab->onLook = GameObject::Create("On", &button->transform);
  tab->offLook = GameObject::Create("Off", &button->transform);
  game->btnMusic = button;
  EXPECT_TRUE(game->isMusicOn);
  game->BtnMusic();
  // The default of -1 tells a stored "off" (0) from a key that was never written.
  EXPECT_EQ(Prefs::GetInt(HelixGame::kIsMusicOnKey, -1), 0);
  EXPECT_FALSE(game->musicAudioSource->gameObject->ActiveSelf());
  EXPECT_FALSE(tab->onLook->ActiveSelf());
  EXPECT_TRUE(tab->offLook->ActiveSelf());
  Restart();
  Play();
  // Play has built a new game here, so the switch can only be off because the stored value was
  // read.
  EXPECT_FALSE(game->isMusicOn);
  EXPECT_FALSE(game->musicAudioSource->gameObject->ActiveSelf());
  game->BtnMusic();
  EXPECT_EQ(Prefs::GetInt(HelixGame::kIsMusicOnKey, -1), 1);
  EXPECT_TRUE(game->musicAudioSource->gameObject->ActiveSelf());
}

TEST_F(HelixFixture, HelixCoinLabelFliesIntoItsBoxAndGoes) {
  Play();
  GameObject* parent = GameObject::Create("Rewards");
  GameObject* reward = GameObject::CreateTemplate("Reward");
  reward->AddComponent<platform::UILabel>();
  auto* move = reward->AddComponent<platform::TweenPosition>();
  move->duration = 0.5f;
  auto* r = reward->AddComponent<helix::HelixReward>();
  r->minEndPosition = {-100.0f, 200.0f};
  r->maxEndPosition = {100.0f, 300.0f};
  game->rewardTemplate = reward;
  game->rewardsParent = parent;
  // The throw is reported to the game directly, without moving the ball. Each call must make its
  // own label, and at level 1 a platform pays 6 coins.
  game->BlockWasThrow(false);
  game->BlockWasThrow(false);
  Step();
  ASSERT_EQ(parent->transform.ChildCount(), 2);
  for (platform::Transform* child : parent->transform.Children()) {
    // The end point varies within the box, so only its bounds can be checked.
    auto* tween = child->gameObject->GetComponent<platform::TweenPosition>();
    EXPECT_GE(tween->to.x, -100.0f);
    EXPECT_LE(tween->to.x, 100.0f);
    EXPECT_GE(tween->to.y, 200.0f);
    EXPECT_LE(tween->to.y, 300.0f);
    EXPECT_EQ(child->gameObject->GetComponent<platform::UILabel>()->Text(), "+ 6");
  }
  // Forty frames at 60 a second are about 0.67 s, longer than the 0.5 s flight, so both labels
  // must have removed themselves.
  Step(40);
  EXPECT_EQ(parent->transform.ChildCount(), 0);
}

TEST_F(HelixFixture, HelixBallLookScreenPausesTheGameUntilALookIsChosen) {
  Play();
  GameObject* selector = GameObject::Create("HelixSelect");
  auto* select = selector->AddComponent<helix::HelixSelect>();
  GameObject* screen = Hidden("SelectScreen");
  GameObject* hud = GameObject::Create("HUD");
  GameObject* button = GameObject::Create("BallsButton");
  select->selectObjs.emplace_back(screen);
  select->gameObjs.emplace_back(hud);
  select->selectButton = button;
  for (GameObject* look : world.ballLooks) select->balls.emplace_back(look);
  Step();
  select->ShowSelect();
  EXPECT_EQ(platform::Time::timeScale, 0.0f);
  EXPECT_TRUE(screen->ActiveSelf());
  EXPECT_FALSE(hud->ActiveSelf());
  EXPECT_FALSE(button->ActiveSelf());
  const float y = world.ball->transform->Position().y;
  // Frames still run here, but with the time scale at 0 physics must not move the ball, which
  // would otherwise fall or bounce within half a second.
  Step(30);
  EXPECT_FLOAT_EQ(world.ball->transform->Position().y, y);
  select->SetBall(3);
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
  EXPECT_FALSE(screen->ActiveSelf());
  EXPECT_TRUE(hud->ActiveSelf());
  // Looks count from 0, so this is the fourth one. The others must be off, or two looks would show
  // on one ball.
  for (std::size_t i = 0; i < world.ballLooks.size(); ++i) EXPECT_EQ(world.ballLooks[i]->ActiveSelf(), i == 3);
  // Passing the first platform hides the chooser; a new attempt brings it back.
  button->SetActive(true);
  game->BlockWasThrow(false);
  EXPECT_FALSE(button->ActiveSelf());
  game->ResetGame();
  EXPECT_TRUE(button->ActiveSelf());
}

}  // namespace
}  // namespace helixtest
