#pragma once
// Console commands of the renderer:
//   screenshot FILE    draws the current frame and writes it to FILE (PNG),
//                      a path inside the data folder (none leading out of it)
// Needs a renderer: a windowed run, or a headless one with --offscreen.

namespace qv {

class Console;

void RegisterRenderCommands(Console& console);

}  // namespace qv
