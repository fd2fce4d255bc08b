/*
 * Shows a leaderboard over the game when the games client holds a request for one. FrameStep takes
 * the request and ShowBoard reads the scores, fills the three texts and switches the board on;
 * Close only switches it off, so the same objects serve the next request. BuildLeaderboardScreen
 * must have set the handles first, though a text or board that is gone is skipped.
 */
#include "game/services/leaderboard_screen.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/services/games_client.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_kit.h"
#include "game/services/gs_social_manager.h"

namespace qv {

namespace {

using namespace ui;

constexpr Color boardCover{0, 0, 0, 0.75f};

// The level number comes from the place in the table, not from the name: "quorvel_ep1_level_07" is
// at index 6 and gives "LEVEL 7  BEST TIMES". An identifier outside the table gets the plain
// title.
std::string BoardTitle(const std::string& leaderboard) {
  const auto& boards = GS_SocialManager::leaderboards;
  const auto found = std::find(boards.begin(), boards.end(), leaderboard);
  if (found == boards.end()) return "BEST TIMES";
  return "LEVEL " + std::to_string(found - boards.begin() + 1) + "  BEST TIMES";
}

}  // namespace

std::string LeaderboardScreen::FormatTime(std::int64_t milliseconds) {
  // Negative times count as 0 and parts of a second are dropped: 83999 ms gives 83 s, shown as
  // "1:23". Minutes do not roll over into hours, so 3600000 ms reads "60:00".
  const std::int64_t seconds = std::max<std::int64_t>(milliseconds, 0) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

int LeaderboardScreen::RankOf(std::int64_t score, const std::vector<std::int64_t>& scores) {
  // The first match counts, so equal times share the better place: 65000 in {61000, 65000, 65000}
  // ranks 2.
  const auto found = std::find(scores.begin(), scores.end(), score);
  return found == scores.end() ? 0 : static_cast<int>(found - scores.begin()) + 1;
}

void LeaderboardScreen::DeclareFields(FieldList& fields) {
  fields.Add("leaderboard", leaderboard);
  fields.Add("rank", rank);
}

// The client keeps the latest request until it is taken.
void LeaderboardScreen::FrameStep() {
  // Like the platform screen it stands for, it lies over the game and the
  // back key closes it; the finish panel behind has no back action.
  GameObject* shown = board.Get();
  // Closing comes before the request is taken, so a board asked for in this same frame still ends
  // up open.
  if (shown && shown->activeSelf() && Input::backReleased()) Close();
  const std::string request = GamesClient::For(gameObject().engine()).TakeShowRequest();
  if (!request.empty()) ShowBoard(request);
}

void LeaderboardScreen::ShowBoard(const std::string& requested) {
  leaderboard = requested;
  const std::vector<std::int64_t> scores = GamesClient::For(gameObject().engine()).Scores(leaderboard);
  std::string lines;
  // The smaller of eight and the list's length bounds the loop, so a short list is never read past
  // its end.
  for (int place = 0; place < std::min<int>(shownTimes, static_cast<int>(scores.size())); ++place) {
    lines += std::to_string(place + 1) + ".   " + FormatTime(scores[place]) + "\n";
  }
  if (scores.empty()) lines = "No times yet";
  const std::int64_t last = GS_SocialManager::Instance().lastPostedScore;
  // The rank is sought in the whole list, not just the times shown, so "RANK 12 OF 30" can stand
  // below eight lines. With -1, no score posted yet, the search is skipped.
  rank = last >= 0 ? RankOf(last, scores) : 0;
  if (Text* text = titleText.Get()) text->text = BoardTitle(leaderboard);
  if (Text* text = timesText.Get()) text->text = lines;
  if (Text* text = rankText.Get()) {
    // Rank 0 writes an empty text, which also wipes the line left by an earlier showing.
    text->text = rank > 0 ? "YOUR TIME " + FormatTime(last) + "   RANK " + std::to_string(rank) + " OF " +
                                std::to_string(scores.size())
                          : "";
  }
  if (GameObject* object = board.Get()) object->SetActive(true);
}

void LeaderboardScreen::Close() {
  if (GameObject* object = board.Get()) object->SetActive(false);
}

// The component sits on the canvas while the board is a child of it. Hiding the board therefore
// leaves the component's own object active, ready for the next request.
LeaderboardScreen& BuildLeaderboardScreen(Engine& engine) {
  GameObject& canvas = MakeCanvas(engine, "leaderboardCanvas", LeaderboardScreen::canvasOrder);
  auto* screen = canvas.AddComponent<LeaderboardScreen>();
  const Handle<LeaderboardScreen> handle(screen);
  GameObject& board = MakeFullScreen(engine, "leaderboardScreen", canvas.transform());
  MakeCover(engine, "cover", board.transform(), boardCover);
  GameObject& panel = MakePanel(engine, "leaderboardPanel", board.transform(), {0, 0}, {900, 920});
  Transform& at = panel.transform();
  MakeImage(engine, "icon", at, {0, 370}, {110, 110}, "Leaderboard", starGold);
  screen->titleText = MakeLabel(engine, "title", at, {0, 270}, {820, 80}, "BEST TIMES", 56).GetComponent<Text>();
  screen->timesText =
      MakeLabel(engine, "times", at, {0, -10}, {600, 460}, "", 44, TextAnchor::UpperCenter).GetComponent<Text>();
  screen->rankText = MakeLabel(engine, "rank", at, {0, -290}, {820, 70}, "", 40, TextAnchor::MiddleCenter, starGold)
                         .GetComponent<Text>();
  MakeButton(engine, "CloseLeaderboard", at, {0, -390}, {360, buttonHeight}, {primaryOrange, "CLOSE", "Close", 44},
             [handle] {
               // The button holds a handle, not a pointer, so a press after the screen is gone
               // does nothing.
               if (LeaderboardScreen* target = handle.Get()) target->Close();
             });
  screen->board = &board;
  board.SetActive(false);
  return *screen;
}

}  // namespace qv
