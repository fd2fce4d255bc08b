#pragma once
// Runs the game without a window or sound device, driven by a console script
// that advances virtual time.

#include "app/command_line.h"

namespace qv {

int RunHeadless(const CommandLine& options);

}  // namespace qv
