// The games service as the game uses it: one sign-in per run, the level's
// leaderboard selected on level start, scores posted only when signed in,
// and the log lines that say what happened.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/pref_system.h"
#include "engine/services/games_client.h"
#include "game/core/game_manager.h"
#include "game/services/gs_social_manager.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

// Calls the games service manager directly, with a bare GameManager in place of a played level,
// and checks the client's stored scores and the exact log lines. StartLevel selects a board, and
// PostToLeaderboard and ShowLeaderboardUI then act on that selection. Several tests compare the
// complete log, so the constructor and SignIn empty it behind them. The last two tests build
// clients of their own on a file and step them by hand.
class SocialTest : public EngineTest {
 protected:
  SocialTest() {
    engine->AddSystem<PrefSystem>();
    game = engine->CreateObject("GameManager").AddComponent<GameManager>();
    Log::TakeRecent();
  }
  GS_SocialManager& social() { return GS_SocialManager::Instance(); }
  GamesClient& client() { return GamesClient::For(*engine); }

  void SignIn() {
    social().Authenticate();
    RunFrames(2);
    ASSERT_TRUE(social().Authenticated());
    Log::TakeRecent();
  }
  // The level is set first because Initialize picks the board from it: level 7 selects
  // leaderboards[6].
  void StartLevel(int level) {
    game->currentLevel = level;
    social().Initialize();
  }

  GameManager* game = nullptr;
};

TEST_F(SocialTest, SignInAnswersOnALaterFrameAndIsStartedOnlyOncePerRun) {
  social().Authenticate();
  EXPECT_TRUE(social().Authenticating);
  EXPECT_FALSE(social().Authenticated());
  // Called again while the first answer is still pending. The single log line below shows that
  // this call started nothing.
  social().Authenticate();
  EXPECT_EQ(Log::TakeRecent(), std::vector<std::string>{"Games Services Authenticate"});
  RunFrames(2);
  EXPECT_TRUE(social().Authenticated());
}

TEST_F(SocialTest, FinishingLevelSevenWhileSignedInPostsTheTimeToItsBoardAndLogsIt) {
  SignIn();
  StartLevel(7);
  const std::string board = GS_SocialManager::leaderboards[6];
  EXPECT_EQ(social().leaderboardID, board);
  social().PostToLeaderboard(83 * 1000);
  EXPECT_EQ(client().Scores(board), std::vector<std::int64_t>{83000});
  const auto lines = Log::TakeRecent();
  // Exactly one line from the level start and one from the post. The assert also guards the
  // indexing below.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Games Services Loading " + board);
  EXPECT_EQ(lines[1], "Post To Leaderboard " + board + " 83000");
}

TEST_F(SocialTest, AFinishWithoutSignInPostsNothingAndStartsNoSecondSignIn) {
  client().signInAllowed = false;
  social().Authenticate();
  RunFrames(2);
  ASSERT_FALSE(social().Authenticated());
  StartLevel(3);
  // Drops the sign-in and loading lines, so the comparison below sees only what the post itself
  // writes.
  Log::TakeRecent();
  social().PostToLeaderboard(12000);
  EXPECT_TRUE(client().Scores(GS_SocialManager::leaderboards[2]).empty());
  EXPECT_EQ(Log::TakeRecent(),
            std::vector<std::string>{"Post To Leaderboard " + GS_SocialManager::leaderboards[2] + " 12000"});
}

TEST_F(SocialTest, TheLeaderboardButtonWithoutSignInOnlyLogs) {
  StartLevel(2);
  Log::TakeRecent();
  social().ShowLeaderboardUI();
  EXPECT_EQ(client().TakeShowRequest(), "");
  EXPECT_EQ(Log::TakeRecent(), std::vector<std::string>{"Show Leaderboard " + GS_SocialManager::leaderboards[1]});
  // Signing in after the level has started keeps the selected board, so the same call now produces
  // a show request for level 2.
  SignIn();
  social().ShowLeaderboardUI();
  EXPECT_EQ(client().TakeShowRequest(), GS_SocialManager::leaderboards[1]);
}

TEST_F(SocialTest, LevelsWithoutABoardKeepTheLastSelectedOne) {
  StartLevel(20);
  // Level 25 has no board, so Initialize leaves leaderboardID at level 20's, index 19, instead of
  // clearing it.
  StartLevel(25);
  EXPECT_EQ(social().leaderboardID, GS_SocialManager::leaderboards[19]);
  StartLevel(1);
  EXPECT_EQ(social().leaderboardID, GS_SocialManager::leaderboards[0]);
  const auto lines = Log::TakeRecent();
  EXPECT_EQ(lines.back(), "Games Services Loading " + GS_SocialManager::leaderboards[0]);
}

TEST_F(SocialTest, ScoresOutliveTheClientInTheDataFolder) {
  const auto file = std::filesystem::temp_directory_path() / "quorvel_games_client_test.db";
  // A file left by an interrupted run would add old scores to the exact list expected below.
  std::filesystem::remove(file);
  {
    // The inner scope destroys the first client before the second opens the same file, so the
    // score can only come from the disk.
    GamesClient first(file);
    first.Initialize(true);
    first.Authenticate(nullptr);
    // This client is not driven by the engine's frames, so the two EndFrame calls let the sign-in
    // answer arrive before a score is reported.
    first.EndFrame();
    first.EndFrame();
    bool stored = false;
    // The callback has run by the time ReportScore returns, as the flag is checked at once with no
    // further frame.
    first.ReportScore(41000, "board", [&stored](bool ok) { stored = ok; });
    EXPECT_TRUE(stored);
  }
  GamesClient second(file);
  // The second client is neither initialised nor signed in; reading stored scores needs neither.
  EXPECT_EQ(second.Scores("board"), std::vector<std::int64_t>{41000});
  std::filesystem::remove(file);
}

TEST_F(SocialTest, AStoreThatCannotBeOpenedIsReportedWithItsPathAndScoresStayInMemory) {
  const auto file = std::filesystem::path("/nonexistent-folder/quorvel/leaderboards.db");
  // The local client hides the fixture's client() for the rest of this test. Its constructor
  // already logs the failed opening, before Initialize is called.
  GamesClient client(file);
  const auto lines = Log::TakeRecent();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(file.string()), std::string::npos);
  client.Initialize(true);
  client.Authenticate(nullptr);
  client.EndFrame();
  client.EndFrame();
  client.ReportScore(5000, "board", nullptr);
  // With no store to write to, the score is still accepted and can be read back from the same
  // client.
  EXPECT_EQ(client.Scores("board"), std::vector<std::int64_t>{5000});
}

}  // namespace
}  // namespace qv::testing
