#pragma once
// A level scene built for a replay: the level's own interface is hidden
// (its canvases drawn and touched no more, though the run controller still
// shows and hides its panels) and the replay's controls go over it.

namespace qv {

class Engine;

void BuildReplayHud(Engine& engine, int level);

}  // namespace qv
