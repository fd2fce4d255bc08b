// The games service as the finish uses it: the level time posted in
// milliseconds to the level's own board (levels 1 to 20 only), the log lines
// the service writes, and its leaderboard screen from the finish panel.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/services/games_client.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/gs_social_manager.h"
#include "game/services/leaderboard_screen.h"
#include "../core/finish_fixture.h"

namespace qv::testing {
namespace {

// Plays levels through to the finish and compares what reaches the client's boards, the log and
// the leaderboard screen. A run goes from FinishAfter through the finish to GS_SocialManager,
// which logs the post and hands the score to the GamesClient of this engine. A score is kept only
// if the sign-in succeeded before the finish, so tests that expect one call SignIn first.
// FinishAfter empties the log just before the finish, so lines taken afterwards belong to that
// finish and not to the sign-in or the loading of the level.
class GamesFinish : public FinishTest {
 protected:
  // The echo switch is static and outlives the fixture, so the destructor turns it back on for
  // later tests. Recent lines are still collected while it is off.
  GamesFinish() { Log::SetEcho(false); }
  ~GamesFinish() override { Log::SetEcho(true); }

  GamesClient& client() { return GamesClient::For(*engine); }

  // The answer to a sign-in arrives on a later frame, hence the two frames before the check. A
  // failed ASSERT leaves only this helper; the calling test goes on.
  void SignIn() {
    GS_SocialManager::Instance().Authenticate();
    RunFrames(2);
    ASSERT_TRUE(GS_SocialManager::Instance().Authenticated());
  }

  // Plays `level` for `seconds` of timer time and crosses the line.
  void FinishAfter(int level, int seconds) {
    OpenLevel(level, 3);
    TapToStart();
    Log::TakeRecent();
    // Written after the tap, so the running timer carries this value into the finish: 83 here is
    // posted as 83000.
    gameplay->_timeCountScript.Get()->seconds = seconds;
    ASSERT_TRUE(FinishWith(3));
  }

  static bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(GamesFinish, FinishingLevelSevenPostsItsWholeSecondsInMillisecondsAndLogsThePost) {
  SignIn();
  FinishAfter(7, 83);
  const std::vector<std::string> lines = Log::TakeRecent();
  // Comparing the whole list also proves that the finish posted once; a second post would add an
  // entry.
  EXPECT_EQ(client().Scores("quorvel_ep1_level_07"), std::vector<std::int64_t>{83000});
  EXPECT_TRUE(Logged(lines, "Post To Leaderboard quorvel_ep1_level_07 83000"));
}

TEST_F(GamesFinish, OnlyLevelsOneToTwentyHaveABoardToPostTo) {
  struct Case {
    int level;
    bool posts;
  };
  SignIn();
  for (const Case c : {Case{1, true}, Case{20, true}, Case{21, false}, Case{30, false}}) {
    // Scores stay on the client from one case to the next, so every level gets a time of its own:
    // 41, 60, 61 and 70 seconds. A match can then come only from the current case.
    const int seconds = 40 + c.level;
    FinishAfter(c.level, seconds);
    bool posted = false;
    // All boards are searched, not just one, because a level without a board leaves the previous
    // one selected, and a wrong post from level 21 would land on level 20's.
    for (const std::string& board : GS_SocialManager::leaderboards) {
      const auto scores = client().Scores(board);
      posted |= std::find(scores.begin(), scores.end(), seconds * 1000) != scores.end();
    }
    EXPECT_EQ(posted, c.posts) << c.level;
    if (c.posts) {
      EXPECT_EQ(client().Scores(GS_SocialManager::leaderboards[c.level - 1]).front(), seconds * 1000) << c.level;
    }
  }
}

TEST_F(GamesFinish, WithoutASignedInPlayerAFinishPostsNothingAndStartsNoSecondSignIn) {
  // Has to be set before Authenticate, as the refusal is what that sign-in gets for its answer.
  client().signInAllowed = false;
  GS_SocialManager::Instance().Authenticate();
  RunFrames(2);
  ASSERT_FALSE(GS_SocialManager::Instance().Authenticated());
  FinishAfter(7, 50);
  const std::vector<std::string> lines = Log::TakeRecent();
  EXPECT_TRUE(client().Scores("quorvel_ep1_level_07").empty());
  // FinishAfter has already discarded the line of the first sign-in, so finding one here would
  // mean the finish started another.
  EXPECT_FALSE(Logged(lines, "Games Services Authenticate"));
  // The post is logged even though no score is stored, so this line alone is no proof of a stored
  // score.
  EXPECT_TRUE(Logged(lines, "Post To Leaderboard quorvel_ep1_level_07 50000"));
}

TEST_F(GamesFinish, StartingLevelOneAfterLevelTwentySelectsLevelOnesBoard) {
  // Level 20 goes first so that a different board is selected; the check below fails if opening
  // level 1 does not change it.
  OpenLevel(20, 3);
  Log::TakeRecent();
  OpenLevel(1, 3);
  EXPECT_EQ(GS_SocialManager::Instance().leaderboardID, "quorvel_ep1_level_01");
  EXPECT_TRUE(Logged(Log::TakeRecent(), "Games Services Loading quorvel_ep1_level_01"));
}

TEST_F(GamesFinish, TheLeaderboardButtonShowsTheBestTimesAndTheRankOfThisRun) {
  SignIn();
  // One faster and one slower time surround the run of 83 seconds, so its rank, 2 of 3, differs
  // from both first and last place.
  client().ReportScore(61000, "quorvel_ep1_level_07", nullptr);
  client().ReportScore(95000, "quorvel_ep1_level_07", nullptr);
  FinishAfter(7, 83);
  RunSeconds(5);
  Log::TakeRecent();
  Named("Statistic").GetComponent<Button>()->Click();
  RunFrames(1);
  EXPECT_TRUE(Logged(Log::TakeRecent(), "Show Leaderboard quorvel_ep1_level_07"));
  ASSERT_TRUE(Shown("leaderboardScreen"));
  const auto& screen = *engine->FindObjectOfType<LeaderboardScreen>();
  EXPECT_EQ(screen.leaderboard, "quorvel_ep1_level_07");
  EXPECT_EQ(screen.rank, 2);
  // Times are listed fastest first: 61000 ms reads 1:01, 83000 reads 1:23 and 95000 reads 1:35.
  // The last row ends in a line break too.
  EXPECT_EQ(screen.timesText.Get()->text, "1.   1:01\n2.   1:23\n3.   1:35\n");
  EXPECT_EQ(screen.rankText.Get()->text, "YOUR TIME 1:23   RANK 2 OF 3");
  Named("CloseLeaderboard").GetComponent<Button>()->Click();
  EXPECT_FALSE(Shown("leaderboardScreen"));
}

TEST_F(GamesFinish, TheBackKeyClosesTheLeaderboardAndLeavesTheFinishPanelOpen) {
  SignIn();
  FinishAfter(7, 83);
  RunSeconds(5);
  Named("Statistic").GetComponent<Button>()->Click();
  RunFrames(1);
  ASSERT_TRUE(Shown("leaderboardScreen"));
  // The scripted key press is seen only when a frame runs. One press closes the leaderboard alone,
  // the finish panel beneath it staying open.
  engine->GetSystem<InputSystem>()->scripted().Back();
  RunFrames(1);
  EXPECT_FALSE(Shown("leaderboardScreen"));
  EXPECT_TRUE(Shown("finish"));
}

TEST_F(GamesFinish, WithoutASignedInPlayerTheLeaderboardButtonOnlyLogs) {
  // The post of the finish starts the run's one sign-in; it fails.
  client().signInAllowed = false;
  FinishAfter(7, 83);
  RunSeconds(5);
  Log::TakeRecent();
  Named("Statistic").GetComponent<Button>()->Click();
  // One frame is enough for the screen to open when signed in, so after two its absence is not a
  // matter of checking too early.
  RunFrames(2);
  EXPECT_TRUE(Logged(Log::TakeRecent(), "Show Leaderboard quorvel_ep1_level_07"));
  EXPECT_FALSE(Shown("leaderboardScreen"));
}

TEST(LeaderboardScreen, TimesReadAsMinutesAndSecondsAndRanksCountFromOne) {
  EXPECT_EQ(LeaderboardScreen::FormatTime(0), "0:00");
  EXPECT_EQ(LeaderboardScreen::FormatTime(83000), "1:23");
  // Minutes are not carried into hours: 3600000 ms is 3600 seconds, shown as 60:00.
  EXPECT_EQ(LeaderboardScreen::FormatTime(3600000), "60:00");
  EXPECT_EQ(LeaderboardScreen::RankOf(83000, {61000, 83000, 95000}), 2);
  // A time that is not in the list has rank 0, which therefore means "no rank", since real ranks
  // start at 1.
  EXPECT_EQ(LeaderboardScreen::RankOf(70000, {61000, 83000}), 0);
}

}  // namespace
}  // namespace qv::testing
