#pragma once
// The games service's own leaderboard screen: when the game asks the local
// client to show a leaderboard, this overlay lists the best times kept on
// that board and where the run just posted ranks among them. One per level
// scene, on its own canvas; it watches the client's requests every frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_registry.h"

namespace qv {

class Text;

class LeaderboardScreen : public Behaviour {
  QV_COMPONENT("LeaderboardScreen")
 public:
  static constexpr int shownTimes = 8;
  static constexpr int canvasOrder = 810;

  // A level time in milliseconds as the board shows it: "m:ss".
  static std::string FormatTime(std::int64_t milliseconds);
  // 1-based place of `score` among `scores` (best first), 0 when absent.
  static int RankOf(std::int64_t score, const std::vector<std::int64_t>& scores);

  void DeclareFields(FieldList& fields) override;
  void FrameStep() override;

  // Shows `leaderboard`'s times.
  void ShowBoard(const std::string& leaderboard);
  void Close();

  std::string leaderboard;
  int rank = 0;
  Handle<GameObject> board;
  Handle<Text> titleText;
  Handle<Text> timesText;
  Handle<Text> rankText;
};

// Builds the screen, hidden, under its own canvas in the current scene.
LeaderboardScreen& BuildLeaderboardScreen(Engine& engine);

}  // namespace qv
