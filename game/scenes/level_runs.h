#pragma once
// What a numbered level scene adds for its runs: the recorder of the run
// and the ghost of the level's best run, or, when the scene is built for a
// replay, the replay's controls in place of the level's interface.

#include <cstdint>

namespace qv {

class Engine;
struct LevelFrame;

void PrepareLevelRuns(Engine& engine, const LevelFrame& frame, int level, std::uint64_t course);

}  // namespace qv
