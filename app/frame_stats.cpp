#include "app/frame_stats.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace qv {
namespace {

// Frames after a scene is built that still belong to the change: the build
// itself, then the first draws that upload the new scene's meshes and textures.
constexpr int framesPerSceneChange = 3;
constexpr double recentSeconds = 30;
// Seconds of frames that share one reading of the CPU time.
constexpr double cpuReadEvery = 0.002;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// How long ago the process started, from the kernel's start time (in clock
// ticks since boot) and the clock that counts from boot.
double ProcessAge() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may hold spaces; the fields go on after its ')'.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  // Field 22 of the line: 19 fields come between the name and it.
  for (int i = 0; i < 19 && fields >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return 0;
  timespec now{};
#ifdef CLOCK_BOOTTIME
  clock_gettime(CLOCK_BOOTTIME, &now);
#else
  clock_gettime(CLOCK_MONOTONIC, &now);
#endif
  const double boot = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  return std::max(0.0, boot - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK)));
}

// A line of /proc/self/status in kB ("VmHWM:   123 kB"), as MiB.
double StatusMebibytes(std::string_view key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::istringstream value(line.substr(key.size() + 1));
    double kilobytes = 0;
    value >> kilobytes;
    return kilobytes / 1024.0;
  }
  return 0;
}

std::string Fixed(double value, int digits) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(digits) << value;
  return text.str();
}

}  // namespace

double ProcessCpuSeconds() {
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
}

double ResidentMebibytes() { return StatusMebibytes("VmRSS:"); }
double PeakResidentMebibytes() { return StatusMebibytes("VmHWM:"); }

FrameStats::FrameStats(const Engine& engine)
    : started_(SteadySeconds()),
      ageAtStart_(ProcessAge()),
      lastEnd_(started_),
      lastCpu_(ProcessCpuSeconds()),
      lastCpuRead_(started_),
      scene_(engine.activeScene()) {}

void FrameStats::EndFrame() {
  const double now = SteadySeconds();
  // Asking the kernel for the CPU time of every thread costs about as much
  // as a headless frame: frames that short share one reading, which the
  // frame that takes it carries.
  double cpu = 0;
  if (now - lastCpuRead_ >= cpuReadEvery) {
    const double total = ProcessCpuSeconds();
    cpu = total - lastCpu_;
    lastCpu_ = total;
    lastCpuRead_ = now;
  }
  const Sample sample{now, now - lastEnd_, cpu};
  lastEnd_ = now;
  if (firstFrame_ < 0) firstFrame_ = ageAtStart_ + (now - started_);
  span_.push_back(sample);
  recent_.push_back(sample);
  if (recent_.size() > 64 && recent_.front().end < now - recentSeconds) {
    const auto keep = std::find_if(recent_.begin(), recent_.end(), [&](const Sample& s) { return s.end >= now - recentSeconds; });
    recent_.erase(recent_.begin(), keep);
  }
  for (SceneChange& change : changes_) {
    if (change.framesLeft <= 0) continue;
    change.longest = std::max(change.longest, sample.wall);
    --change.framesLeft;
  }
}

void FrameStats::SceneLoaded(std::string_view name) {
  changes_.push_back({scene_.empty() ? "start" : scene_, std::string(name), framesPerSceneChange, 0});
  scene_ = std::string(name);
}

void FrameStats::Print(std::ostream& out) {
  double wall = 0, longest = 0;
  // What the frames since the last reading used as well.
  const double total = ProcessCpuSeconds();
  double cpu = total - lastCpu_;
  lastCpu_ = total;
  lastCpuRead_ = SteadySeconds();
  for (const Sample& s : span_) {
    wall += s.wall;
    cpu += s.cpu;
    longest = std::max(longest, s.wall);
  }
  const double frames = static_cast<double>(span_.size());
  out << "stats.frames = " << span_.size() << "\n";
  if (!span_.empty()) {
    out << "stats.wallPerFrame = " << Fixed(wall / frames * 1e3, 2) << " ms\n";
    out << "stats.cpuPerFrame = " << Fixed(cpu / frames * 1e3, 2) << " ms\n";
    out << "stats.longestFrame = " << Fixed(longest * 1e3, 1) << " ms\n";
    out << "stats.seconds = " << Fixed(wall, 3) << "\n";
    out << "stats.cpuSeconds = " << Fixed(cpu, 3) << "\n";
    out << "stats.cores = " << Fixed(wall > 0 ? cpu / wall : 0, 2) << "\n";
  }
  for (const SceneChange& change : changes_) {
    if (change.framesLeft == framesPerSceneChange) continue;
    out << "stats.sceneChange = " << change.from << " -> " << change.to << " " << Fixed(change.longest * 1e3, 1)
        << " ms\n";
  }
  std::erase_if(changes_, [](const SceneChange& change) { return change.framesLeft < framesPerSceneChange; });
  out << "stats.firstFrame = " << Fixed(firstFrame_, 3) << " s\n";
  out << "stats.resident = " << Fixed(ResidentMebibytes(), 1) << " MiB\n";
  out << "stats.peakResident = " << Fixed(PeakResidentMebibytes(), 1) << " MiB\n";
  span_.clear();
}

void FrameStats::PrintTail(std::ostream& out, double seconds) const {
  if (recent_.empty()) return;
  const double from = recent_.back().end - seconds;
  double wall = 0, cpu = 0, longest = 0;
  std::size_t frames = 0;
  for (const Sample& s : recent_) {
    if (s.end - s.wall < from) continue;
    wall += s.wall;
    cpu += s.cpu;
    longest = std::max(longest, s.wall);
    ++frames;
  }
  out << "stats.tail.frames = " << frames << "\n";
  out << "stats.tail.seconds = " << Fixed(wall, 3) << "\n";
  out << "stats.tail.cpuPerFrame = " << Fixed(frames ? cpu / static_cast<double>(frames) * 1e3 : 0, 2) << " ms\n";
  out << "stats.tail.longestFrame = " << Fixed(longest * 1e3, 1) << " ms\n";
  out << "stats.tail.cores = " << Fixed(wall > 0 ? cpu / wall : 0, 2) << "\n";
}

}  // namespace qv
