// Crash tests of stores: a child process commits generation after
// generation until it is killed at a random moment; the parent then opens
// what was left and checks that no commit that returned was lost.

#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace qv::testing {

// Tells the parent that `generation` was committed (Commit() returned).
void ReportCommitted(int report, int generation);

// Runs `writeForever(report)` in a child process, kills it after `delay`
// and returns the last generation it reported, or `none` when it reported
// none. Nothing (and a test failure) when the child could not start or
// stopped by itself.
std::optional<int> KillWriterAfter(std::chrono::microseconds delay, int none,
                                   const std::function<void(int report)>& writeForever);

}  // namespace qv::testing
