/*
 * Names the back states from a table indexed by enum value, so the table must keep the order of
 * BackState; a value past its end reads as "unknown".
 */
#include "game/shell/back_state.h"

namespace qv {

const std::vector<std::string_view>& BackStateNames() {
  static const std::vector<std::string_view> names = {"none",      "balls",    "settings",  "levels",
                                                      "statistic", "info",     "dialogBox", "openExit",
                                                      "closeExit", "gameplay", "pause"};
  return names;
}

std::string_view BackStateName(BackState state) {
  const auto index = static_cast<std::size_t>(state);
  const auto& names = BackStateNames();
  return index < names.size() ? names[index] : std::string_view("unknown");
}

}  // namespace qv
