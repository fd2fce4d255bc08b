/*
 * Forks a writer that reports each commit through a pipe, kills it after the delay, then reads the
 * pipe to its end for the last report.
 */
#include "killed_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace qv::testing {

void ReportCommitted(int report, int generation) {
  // _Exit skips the exit handlers and buffers the child copied from the test program.
  if (write(report, &generation, sizeof generation) != sizeof generation) std::_Exit(4);
}

std::optional<int> KillWriterAfter(std::chrono::microseconds delay, int none,
                                   const std::function<void(int report)>& writeForever) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "no pipe for the writer";
    return std::nullopt;
  }
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "the writer could not be started";
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(pipeEnds[0]);
    writeForever(pipeEnds[1]);
    std::_Exit(5);  // a writer that stops by itself never reaches the kill
  }
  // The parent must close its own write end, or the read loop below would never see the end of the
  // pipe.
  close(pipeEnds[1]);
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  // Reports written before the kill stay in the pipe, so they can be read after the child is gone.
  const bool reaped = waitpid(child, &status, 0) == child;
  int last = none;
  int generation;
  while (read(pipeEnds[0], &generation, sizeof generation) == sizeof generation) last = generation;
  close(pipeEnds[0]);
  if (!reaped || !WIFSIGNALED(status)) {
    ADD_FAILURE() << "the writer stopped by itself with status " << WEXITSTATUS(status);
    return std::nullopt;
  }
  return last;
}

}  // namespace qv::testing
