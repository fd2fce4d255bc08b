#pragma once
// What the running program costs, measured by itself for the benchmarks
// (--stats): each frame's length from the frame loop (from the end of one
// frame to the end of the next, so a paced window counts its wait), the CPU
// time of all the process's threads from the operating system, resident
// memory from /proc/self, the time from the process's start to its first
// frame, and the longest frame around each scene change. Installed by the
// host last in the frame's order; prints `stats.NAME = VALUE` lines.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace qv {

class FrameStats : public EngineSystem {
 public:
  explicit FrameStats(const Engine& engine);
  int order() const override { return 1 << 20; }
  void EndFrame() override;
  void SceneLoaded(std::string_view name) override;

  // The figures of the frames since the last Print (or the start), then
  // starts a new span. Memory and the first frame are the process's own.
  void Print(std::ostream& out);
  // The same for only the last `seconds` of frames, as the end of a run
  // that sat still: frames, CPU cores in use.
  void PrintTail(std::ostream& out, double seconds) const;

 private:
  struct Sample {
    double end;   // seconds on the steady clock
    double wall;  // since the previous frame's end
    double cpu;   // all threads, since the previous frame's end
  };
  struct SceneChange {
    std::string from, to;
    int framesLeft;   // frames still counted to this change
    double longest;   // seconds
  };

  double started_;  // steady clock when this was made
  double ageAtStart_;  // the process's age then
  double firstFrame_ = -1;  // seconds after the process started
  double lastEnd_;
  double lastCpu_;       // the CPU time at the latest reading
  double lastCpuRead_;   // steady clock then
  std::string scene_;
  std::vector<Sample> span_;
  std::vector<Sample> recent_;  // the last few seconds, for PrintTail
  std::vector<SceneChange> changes_;
};

// Seconds of CPU used by every thread of the process so far.
double ProcessCpuSeconds();
// Resident and peak resident memory of the process, in MiB (0 where unknown).
double ResidentMebibytes();
double PeakResidentMebibytes();

}  // namespace qv
