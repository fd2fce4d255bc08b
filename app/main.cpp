// The quorvel program: command-line handling and the choice of host.

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/command_line.h"
#include "app/headless_host.h"
#include "app/window_host.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // glibc gives each thread that allocates a heap of its own, up to eight a
  // core: the software renderer's threads, the sound and picture workers
  // each kept one resident for a few small allocations. One heap for this
  // thread and one shared by the others serve them as fast.
  mallopt(M_ARENA_MAX, 2);
#endif
  const std::vector<std::string> args(argv + 1, argv + argc);
  const qv::ParseResult parsed = qv::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "quorvel: " << parsed.error << "\n" << qv::UsageText();
    return 2;
  }
  const qv::CommandLine& options = parsed.options;
  if (options.help) {
    std::cout << qv::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "quorvel " << QV_VERSION << "\n";
    return 0;
  }
  // A script drives the console host, window or not.
  const bool console = options.headless || !options.script.empty();
  return console ? qv::RunHeadless(options) : qv::RunWindowed(options);
}
