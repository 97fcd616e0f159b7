// The real game against a date server on the loopback: the calendar opened from the lists,
// claimed, and claimed again on the next served day after a restart.
#include <gtest/gtest.h>

#include <string>

#include "support/date_server.h"
#include "support/game_run.h"
#include "support/temp_dir.h"

namespace {

using testsupport::DateServer;
using testsupport::RunGame;

// Writes one claim as a game script. The checks sit in the script itself, so the callers look only
// at the exit status. expectedDay is used twice, as the value of DailyRewardDay and as the suffix
// of the key that must read 1. expectedCoins is the whole balance after the claim, not what this
// claim pays.
std::string ClaimScript(const std::string& url, int expectedDay, int expectedCoins) {
  return "time-server " + url + "\n" +
         "frames 5\n"
         "tap-object text:Play\n"
         "frames 20\n"
         "tap-object DailyRewardsButton\n"
         "web-wait\n"
         "expect-active DailyRewardsWindow true\n"
         "tap-object \"UI Root/DailyRewardsWindow/Panel/ClaimButton\"\n"
         "web-wait\n"
         "expect-active ComeBackTomorrow true\n"
         "expect-pref DailyRewardDay " + std::to_string(expectedDay) + "\n" +
         "expect-pref DailyRewardDay_" + std::to_string(expectedDay) + " 1\n" +
         "expect-pref shopcurrency " + std::to_string(expectedCoins) + "\n";
}

TEST(RewardsEndToEnd, ADailyRewardIsClaimedAgainstTheServedDateAndAgainOnTheNextServedDay) {
  DateServer server;
  // Both runs use this one folder, so the second starts from the preferences the first left
  // behind. With a fresh folder it would have no earlier claim to follow.
  testsupport::TempDir data;
  // Noon in UTC is the same date in every time zone the game may run in.
  server.SetDateHeader("Thu, 24 Dec 2026 12:00:00 GMT");
  // Days count from 0: the first claim leaves DailyRewardDay at 0, DailyRewardDay_0 at 1 and a
  // balance of 100.
  auto first = RunGame(ClaimScript(server.Url(), 0, 100), data.Path().string());
  // An assertion that stops the test, since the second run means nothing without the first one's
  // claim.
  ASSERT_EQ(first.status, 0) << first.output;

  server.SetDateHeader("Fri, 25 Dec 2026 12:00:00 GMT");
  // The balance carries over, so 250 here means that day 1 added 150 to the 100 of day 0.
  auto second = RunGame(ClaimScript(server.Url(), 1, 250), data.Path().string());
  ASSERT_EQ(second.status, 0) << second.output;
}

TEST(RewardsEndToEnd, WithoutADateTheNoConnectionWindowShowsAndTryAgainRecovers) {
  DateServer server;
  testsupport::TempDir data;
  server.SetDateHeader("Thu, 24 Dec 2026 12:00:00 GMT");
  // Only the first answer lacks the date. The header set above is still there for the request that
  // TryAgain sends, and that is what lets the same run recover.
  server.SetWithoutDateFor(1);
  // The two windows must swap: offline shown and calendar hidden, then the reverse. The last
  // expectation makes sure that recovering only opens the calendar and does not claim day 0 along
  // the way.
  const std::string script = "time-server " + server.Url() + "\n" +
                             "frames 5\n"
                             "tap-object text:Play\n"
                             "frames 20\n"
                             "tap-object DailyRewardsButton\n"
                             "web-wait\n"
                             "expect-active DailyRewardsWindowOffline true\n"
                             "expect-active DailyRewardsWindow false\n"
                             "tap-object TryAgain\n"
                             "web-wait\n"
                             "expect-active DailyRewardsWindowOffline false\n"
                             "expect-active DailyRewardsWindow true\n"
                             "expect-no-pref DailyRewardDay_0\n";
  auto run = RunGame(script, data.Path().string());
  EXPECT_EQ(run.status, 0) << run.output;
  // Ties the offline window to the missing header; the exit status alone would not tell it from
  // some other failed request.
  EXPECT_NE(run.output.find("no date header"), std::string::npos) << run.output;
}

TEST(RewardsEndToEnd, TheTimeServerCommandRefusesPlainHttpAbroad) {
  testsupport::TempDir data;
  // Plain http is accepted for the loopback server in the tests above, so it is the host that gets
  // this command refused. No server is needed, because the run ends at the command.
  auto run = RunGame("time-server http://example.com/\n", data.Path().string());
  EXPECT_EQ(run.status, 3);
  // The message names the script line of the refused command, here the first.
  EXPECT_NE(run.output.find("script:1:"), std::string::npos) << run.output;
}

TEST(RewardsEndToEnd, TheWheelSpinsAndPaysAndTheAchievementCounts) {
  testsupport::TempDir data;
  // Skip is expected while the disc still turns, the popup after five seconds. The script checks
  // the popup and two counters, not which prize was drawn. The spin count of 3 is what a used free
  // spin leaves to be earned with videos. The wheel is closed before the achievements are opened
  // from the lists.
  auto run = RunGame(
      "frames 5\n"
      "tap-object text:Play\n"
      "frames 20\n"
      "tap-object WheelButton\n"
      "frames 5\n"
      "tap-object SpinButton\n"
      "expect-active Skip true\n"
      "seconds 5\n"
      "expect-active PrizePopup true\n"
      "expect-pref achieve_level_SpinWheel 1\n"
      "expect-pref timebaseditem_2_video_shown 3\n"
      "tap-object \"UI Root/WheelWindow/Panel/Close\"\n"
      "frames 2\n"
      "frames 5\n"
      "tap-object AchievementsButton\n"
      "frames 2\n"
      "expect-active AchievementsWindow true\n"
      "expect-active Achieve_SpinWheel true\n"
      // The back key closes the window and leaves the lists where they were.
      "key Escape\n"
      "frames 2\n"
      "expect-active AchievementsWindow false\n"
      "expect-active \"UI Root/Main\" true\n",
      data.Path().string());
  EXPECT_EQ(run.status, 0) << run.output;
}

// The wait for the next free spin speaks the player's language, units included.
TEST(RewardsEndToEnd, TheNextFreeSpinCountdownIsInTheChosenLanguage) {
  // Eight seconds after the tap the text fits a four-hour wait with its seconds dropped: 4:00:00
  // less 8 s is 3:59:52, shown as 3h:59m.
  const std::pair<const char*, const char*> cases[] = {{"en", "3h:59m"}, {"ru", "3ч:59м"}};
  for (const auto& [lang, shown] : cases) {
    SCOPED_TRACE(lang);
    // A new folder for each language, because the free spin must be due again; a shared one would
    // remember the spin of the case before.
    testsupport::TempDir data;
    // Play is tapped by its object name here, not by its text, since the label changes with the
    // language.
    auto run = RunGame(std::string("frames 5\n"
                                   "tap-object PlayButton\n"
                                   "frames 20\n"
                                   "tap-object WheelButton\n"
                                   "frames 5\n"
                                   "tap-object SpinButton\n"
                                   "seconds 8\n"
                                   "expect-text \"UI Root/WheelWindow/Panel/NextFree\" ") +
                           shown + "\n",
                       data.Path().string(), {"--lang", lang});
    EXPECT_EQ(run.status, 0) << run.output;
  }
}

// A video spin is charged when its video has been watched, not when the button is tapped. Closing
// the wait dialog therefore leaves the count at 3, and the watched video later takes it to 2. The
// achievement reads 2 at the end: the free spin and the one paid for by a video, with nothing for
// the failed try.
TEST(RewardsEndToEnd, AVideoSpinWhoseVideoNeverComesGivesTheButtonBackAndTheNextVideoSpins) {
  testsupport::TempDir data;
  auto run = RunGame(
      "frames 5\n"
      "tap-object text:Play\n"
      "frames 20\n"
      "tap-object WheelButton\n"
      "frames 5\n"
      "tap-object SpinButton\n"  // the free spin
      "seconds 5\n"
      "ad none\nad none\nad none\nad none\n"
      "frames 600\n"
      "tap-object SpinButton\n"  // a video spin, with no video to be had
      "frames 30\n"
      "expect-active \"Video Wait Dialog\" true\n"
      "tap-object \"UI Root/Video Wait Dialog/Panel/Close\"\n"
      "frames 30\n"
      "expect-pref timebaseditem_2_video_shown 3\n"
      "seconds 40\n"
      "tap-object SpinButton\n"
      "ad watch\n"
      "seconds 5\n"
      "expect-pref timebaseditem_2_video_shown 2\n"
      "expect-pref achieve_level_SpinWheel 2\n",
      data.Path().string());
  EXPECT_EQ(run.status, 0) << run.output;
}

// One press of the key must act on the topmost layer only. The advert goes, the wheel window
// behind it stays, and the count is still 3 because the video gave no reward.
TEST(RewardsEndToEnd, TheBackKeyOverAVideoSpinsAdvertClosesTheAdvertAndLeavesTheWheel) {
  testsupport::TempDir data;
  auto run = RunGame(
      "frames 5\n"
      "tap-object text:Play\n"
      "frames 20\n"
      "tap-object WheelButton\n"
      "frames 5\n"
      "tap-object SpinButton\n"  // the free spin
      "seconds 5\n"
      "frames 600\n"
      "tap-object SpinButton\n"  // a video spin
      "seconds 3\n"
      "expect-active AdFullscreen true\n"
      "key Escape\n"
      "frames 5\n"
      "expect-active AdFullscreen false\n"
      "expect-active WheelWindow true\n"
      "expect-pref timebaseditem_2_video_shown 3\n",
      data.Path().string());
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(RewardsEndToEnd, AReachedGoalShowsOnTheTrophyAndIsClaimedFromItsRow) {
  testsupport::TempDir data;
  // The progress is written before the first frame, so the game starts with the goal already
  // reached. The folder is new, so the 100 coins are the whole reward. Claiming must also clear
  // both signs of it, the Claimable mark and the row's Get button.
  auto run = RunGame(
      "pref-set float achieve_level_OpenChest 3\n"
      "frames 5\n"
      "tap-object text:Play\n"
      "frames 20\n"
      "expect-active Claimable true\n"
      "tap-object AchievementsButton\n"
      "frames 5\n"
      "tap-object \"UI Root/AchievementsWindow/Panel/List/Content/Grid/Achieve_OpenChest/Reward/Get\"\n"
      "frames 5\n"
      "expect-pref achieve_reward_OpenChest 1\n"
      "expect-pref shopcurrency 100\n"
      "expect-active Claimable false\n"
      "expect-active \"UI Root/AchievementsWindow/Panel/List/Content/Grid/Achieve_OpenChest/Reward/Get\" false\n",
      data.Path().string());
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(RewardsEndToEnd, ADesignSavedInTheDesignMakerCountsTowardItsAchievement) {
  testsupport::TempDir data;
  // The run starts directly in the scene Make, so there is no Play to tap, and a single save must
  // move the level from nothing to 1.
  auto run = RunGame(
      "frames 10\n"
      "tap-object FrontColour3\n"
      "tap-object SaveDesign\n"
      "frames 10\n"
      "expect-pref achieve_level_MakeItem 1\n",
      data.Path().string(), {"--scene", "Make"});
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
