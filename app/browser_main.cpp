// The quorvel page's program: the page passes its address's options as a
// command line (see app/web/quorvel_page.js), the browser host runs the game.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/browser_host.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
  // The level files and the font are packed with the page at these places.
  setenv("QV_LEVELS_DIR", "/levels", 0);
  setenv("QV_FONT_FILE", "/fonts/interface.ttf", 0);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const qv::ParseResult parsed = qv::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "quorvel: " << parsed.error << "\n";
    return 2;
  }
  return qv::RunInBrowser(parsed.options);
}
