#pragma once
// What the back key does from now on. Every screen that opens, closes,
// pauses or resumes writes it into AndroidBack; the values live in memory
// only, so only the members and their order matter.

#include <string_view>
#include <vector>

namespace qv {

enum class BackState {
  none,       // ignored: a transition, slide, intro, load, fall or finish runs
  balls,      // the ball collection is open
  settings,   // the settings screen is open (menu or paused level)
  levels,     // the level selection is open
  statistic,  // the statistics screen is open
  info,       // the about screen is open
  dialogBox,  // the message box is open
  openExit,   // the idle main menu: the next press opens the exit box
  closeExit,  // the exit box is open: the next press closes it
  gameplay,   // a level is paused: the next press resumes it
  pause,      // a level is running: the next press pauses it
};

// Member names indexed by value, for declared fields and the console.
const std::vector<std::string_view>& BackStateNames();
std::string_view BackStateName(BackState state);

}  // namespace qv
