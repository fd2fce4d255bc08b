#pragma once
// Runs the game in a web page: the browser's animation frames drive the
// frame loop, the page's canvas holds the WebGL 2 context, the page's mouse,
// touches, keys, focus and visibility are the input (through SDL), and the
// data folder is kept in the browser's storage (IndexedDB), written through
// after every frame. With a script (index.html?script=NAME) it runs the
// console as the headless host does, a few lines per browser frame, and
// tells the page when the script has ended.

#include "app/command_line.h"

namespace qv {

// Mounted and filled from IndexedDB by the page before the game starts.
inline constexpr const char* browserDataFolder = "/data";

// Starts the frame loop and returns; the loop runs on after main returns.
// Non-zero when the game could not start.
int RunInBrowser(const CommandLine& options);

}  // namespace qv
