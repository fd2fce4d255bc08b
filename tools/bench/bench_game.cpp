// The game's own cost, as a player's machine pays it: the quorvel program
// run in a 1280 x 720 window under Xvfb (Mesa's software renderer) and
// headless, each figure read from the program's --stats lines (memory from
// /proc/self, frame times from its frame loop, CPU time of all its threads
// from the operating system), and the course pilot's run of every course.
// Each run is repeated and the best kept, since the machine may be busy.
//
//   bench_game [--repeat N] [--only NAME] [--quorvel PROGRAM] [--course-report PROGRAM]

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Measures other programs from outside: each part writes a console script, runs the program
// several times through Spawn, and reads the figures back from its printed text or from the
// kernel's accounting. StatsBlocks and SceneChanges turn that text into numbers, Figure keeps the
// best of the runs, and Print sets it beside its goal. The parts take no arguments and share the
// program paths, the repeat count and the scratch folder, so main must set these before it calls a
// part. A run that fails offers no value, and a figure without any value prints as failed.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A status of -1 covers both a program that could not be started and one ended by a signal, so
// callers need only test for 0.
struct Run {
  int status = -1;
  std::string output;
  double cpuSeconds = 0;   // the child's, all threads, from the kernel
  double wallSeconds = 0;
};

// Starts the program without a shell and collects what it prints.
Run Spawn(const std::vector<std::string>& args) {
  Run run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until posix_spawn
  // returns. The first entry serves as the path too, and posix_spawn does not search PATH for it.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto started = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its own write end before reading. While it stays open the pipe never
  // reports end of file, and the loop below would wait for ever after the child has gone.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return run;
  }
  char buffer[4096];
  // Reads to the end before waiting for the child: one that prints more than the pipe holds blocks
  // until someone reads, and waiting first would leave both sides stuck.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  // Collects the child and its resource use in one call, so the CPU time belongs to this run and
  // is not added to that of earlier children.
  wait4(child, &status, 0, &usage);
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Every `stats.NAME = VALUE` line, in order, as numbers (units dropped).
std::vector<std::map<std::string, double>> StatsBlocks(const std::string& output) {
  std::vector<std::map<std::string, double>> blocks;
  std::istringstream lines(output);
  std::string line;
  bool open = false;
  while (std::getline(lines, line)) {
    if (line.rfind("stats.", 0) != 0) {
      open = false;
      continue;
    }
    const std::size_t equals = line.find(" = ");
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(6, equals - 6);
    // A block is a run of stats lines. Any other line ends it, and so does a new "frames" line,
    // which keeps two reports apart when nothing is printed between them.
    if (!open || name == "frames") {
      blocks.emplace_back();
      open = true;
    }
    // For "stats.cpuPerFrame = 12.5 ms" the separator is found at 17, so the name is the 11
    // characters from 6 on and the number starts at 20; atof stops at the unit.
    blocks.back()[name] = std::atof(line.c_str() + equals + 3);
  }
  return blocks;
}

// Longest frame at each scene change, by "FROM -> TO".
std::map<std::string, double> SceneChanges(const std::string& output) {
  std::map<std::string, double> changes;
  std::istringstream lines(output);
  std::string line;
  const std::string key = "stats.sceneChange = ";
  while (std::getline(lines, line)) {
    if (line.rfind(key, 0) != 0) continue;
    const std::string rest = line.substr(key.size());
    // Starts the search before a three-character ending such as " ms", to find the space in front
    // of the number. In "A -> B 34.5 ms", 14 characters long, it goes back from 10 to the space at
    // 6, which gives the change "A -> B" and 34.5.
    const std::size_t lastSpace = rest.rfind(' ', rest.size() - 4);
    const std::string change = rest.substr(0, lastSpace);
    const double ms = std::atof(rest.c_str() + lastSpace + 1);
    // A change seen for the first time starts at 0, and one that happens several times in a run
    // keeps its longest frame.
    changes[change] = std::max(changes[change], ms);
  }
  return changes;
}

std::string quorvel = QV_QUORVEL_EXE;
std::string courseReport = QV_COURSE_REPORT_EXE;
fs::path scratch;
int repeat = 3;

fs::path WriteFile(const std::string& name, const std::string& text) {
  const fs::path file = scratch / name;
  // The stream is a temporary, closed at the end of this statement, so the text is on file before
  // a child opens it.
  std::ofstream(file) << text;
  return file;
}

// A data folder past the first start and the privacy window, the graphics
// level chosen once and for all, the control choice made.
fs::path Profile(const std::string& name, int graphicsLevel) {
  const fs::path dir = scratch / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = WriteFile(name + "-prefs.txt",
                                    "set pref privacyConsent int 1\nset pref saveAutoGraphics int 1\n"
                                    "set pref saveGraphicsQuality int " +
                                        std::to_string(graphicsLevel) + "\nset pref controlSelect int 1\nframes 1\n");
  // The program stores the preferences itself in this short headless run, and later runs given the
  // same data folder start from them.
  Spawn({quorvel, "--headless", "--data-dir", dir.string(), "--script", script.string()});
  return dir;
}

// Level 20 opened by the console, started, the ball rolling down the course.
const char* const rollInLevel20 =
    "load Level_20\nwait 4\ntap TapToStart\nwait 2.5\ntilt 0 0.25 -0.97\nwait 1\n";

struct Figure {
  // Needed by the map in SceneChangesInWindow, which creates a figure when a change first turns up
  // and fills in its texts afterwards.
  Figure() = default;
  Figure(std::string figureName, std::string figureGoal, std::string figureUnit, bool lower = true)
      : name(std::move(figureName)), goal(std::move(figureGoal)), unit(std::move(figureUnit)), lowerIsBetter(lower) {}
  std::string name;
  std::string goal;
  std::string unit;
  bool lowerIsBetter = true;
  double best = std::numeric_limits<double>::quiet_NaN();
  void Offer(double value) {
    // The NaN test has to come first: every comparison with NaN is false, so without it the first
    // value would never be taken.
    if (std::isnan(best) || (lowerIsBetter ? value < best : value > best)) best = value;
  }
};

void Print(const Figure& f) {
  char value[64];
  // Two decimals below 10 and one from there on: 8.346 prints as 8.35 and 110.24 as 110.2.
  std::snprintf(value, sizeof value, "%.*f %s", f.best < 10 ? 2 : 1, f.best, f.unit.c_str());
  std::printf("%-62s %14s   goal %s\n", f.name.c_str(), std::isnan(f.best) ? "failed" : value, f.goal.c_str());
}

std::vector<std::string> WindowScript(const fs::path& data, const fs::path& script) {
  return {quorvel, "--script", script.string(), "--visible", "--window", "1280x720", "--stats", "--data-dir", data.string()};
}

void LevelInWindow() {
  Figure memory{"peak resident memory in level 20, window under Xvfb", "<= 110 MiB", "MiB"};
  Figure cpu{"CPU time per frame in level 20, all threads, software renderer", "<= 50 ms", "ms"};
  const fs::path data = Profile("level2", 2);
  const fs::path script = WriteFile("window-level.txt", std::string(rollInLevel20) +
                                                            "print stats\nwait 3\nprint stats\n");
  for (int i = 0; i < repeat; ++i) {
    const Run run = Spawn(WindowScript(data, script));
    const auto blocks = StatsBlocks(run.output);
    if (run.status != 0 || blocks.size() < 2) continue;
    // A name that is absent makes at() throw. Reading it with [] would give 0, which a figure
    // where lower is better would then keep as its best.
    memory.Offer(blocks.back().at("peakResident"));
    cpu.Offer(blocks.back().at("cpuPerFrame"));
  }
  Print(memory);
  Print(cpu);
}

void Level4InWindow() {
  Figure longest{"graphics level 4 in a level: longest frame", "<= 100 ms", "ms"};
  Figure fps{"graphics level 4 in a level: frames per second", "-", "fps", false};
  const fs::path data = Profile("level4", 4);
  // From the level's first frame on (the frame that builds it included): a
  // stall while the level warms up counts. The frame the load is asked in
  // is the program's first, which the start figure covers.
  const std::string roll(rollInLevel20);
  // Must equal the first line of rollInLevel20: its 14 characters are cut off the front of the
  // roll below, so that a stats report can go between the load and the rest.
  const std::string load = "load Level_20\n";
  const fs::path script =
      WriteFile("window-level4.txt", load + "print stats\n" + roll.substr(load.size()) + "wait 3\nprint stats\n");
  for (int i = 0; i < repeat; ++i) {
    const Run run = Spawn(WindowScript(data, script));
    const auto blocks = StatsBlocks(run.output);
    if (run.status != 0 || blocks.size() < 2) continue;
    longest.Offer(blocks.back().at("longestFrame"));
    // The program reports milliseconds per frame, so 20 ms gives 50 frames per second.
    fps.Offer(1000.0 / blocks.back().at("wallPerFrame"));
  }
  Print(longest);
  Print(fps);
}

void MenuAndStart() {
  Figure idle{"CPU while the menu sits idle", "<= 1 core", "cores"};
  Figure first{"start to the first frame in the window", "<= 0.3 s", "s"};
  const fs::path data = Profile("menu", 2);
  for (int i = 0; i < repeat; ++i) {
    // The splash hands over to the menu after about 9 s; the last 5 s are the idle menu.
    const Run run = Spawn({quorvel, "--stats", "--window", "1280x720", "--quit-after", "17", "--data-dir", data.string()});
    const auto blocks = StatsBlocks(run.output);
    if (run.status != 0 || blocks.size() < 2) continue;
    // With the program quitting after 17 s, the last 5 s begin at about 12 s, some 3 s after the
    // menu has taken over from the splash.
    idle.Offer(blocks.front().at("tail.cores"));
    first.Offer(blocks.back().at("firstFrame"));
  }
  Print(idle);
  Print(first);
}

void SceneChangesInWindow() {
  const fs::path data = Profile("changes", 2);
  const fs::path script = WriteFile("window-changes.txt",
                                    "wait 10\ntap Play\nwait 6.5\ntap TapSkipControl\nwait 2\ntap TapToStart\nwait 2\n"
                                    "tap Pause\nwait 1\ntap pause/Restart\nwait 4\nprint stats\n");
  std::map<std::string, Figure> changes;
  for (int i = 0; i < repeat; ++i) {
    const Run run = Spawn(WindowScript(data, script));
    if (run.status != 0) continue;
    for (const auto& [change, ms] : SceneChanges(run.output)) {
      Figure& f = changes[change];
      f.name = "longest frame at a scene change: " + change;
      f.goal = "<= 50 ms";
      f.unit = "ms";
      // Each run offers its worst frame for the change and the smallest of these is kept: runs of
      // 60, 45 and 52 ms give 45.
      f.Offer(ms);
    }
  }
  if (changes.empty()) std::printf("longest frame at a scene change: the run failed\n");
  for (const auto& [change, f] : changes) Print(f);
}

void Headless() {
  Figure memory{"peak resident memory in level 20, headless", "<= 30 MB", "MB"};
  Figure speed{"headless speed: load Level_20, wait 60, the ball rolling", ">= 1000 x", "x real time", false};
  Figure empty{"peak resident memory headless, no level loaded", "-", "MB"};
  const fs::path data = Profile("headless", 2);
  const fs::path script = WriteFile("headless.txt", std::string(rollInLevel20) + "print stats\nwait 60\nprint stats\n");
  const fs::path nothing = WriteFile("headless-nothing.txt", "print stats\n");
  constexpr double mebibyte = 1024.0 * 1024.0, megabyte = 1e6;
  for (int i = 0; i < repeat; ++i) {
    const Run run = Spawn({quorvel, "--headless", "--stats", "--data-dir", data.string(), "--script", script.string()});
    const auto blocks = StatsBlocks(run.output);
    // Tested without skipping the rest of the pass, so a failed level run still leaves the bare
    // run below its chance.
    if (run.status == 0 && blocks.size() >= 2) {
      // The program reports MiB while this goal is in MB: 28 MiB becomes 29.4 MB.
      memory.Offer(blocks.back().at("peakResident") * mebibyte / megabyte);
      // CPU time rather than wall time: a busy machine does not change the work.
      speed.Offer(60.0 / blocks.back().at("cpuSeconds"));
    }
    const Run bare = Spawn({quorvel, "--headless", "--stats", "--data-dir", data.string(), "--script", nothing.string()});
    const auto bareBlocks = StatsBlocks(bare.output);
    if (bare.status == 0 && !bareBlocks.empty()) empty.Offer(bareBlocks.back().at("peakResident") * mebibyte / megabyte);
  }
  Print(memory);
  Print(empty);
  Print(speed);
}

void Courses() {
  Figure courses{"every course played three ways by tilt and by joystick (release)", "<= 4 s", "s CPU"};
  for (int i = 0; i < repeat; ++i) {
    const Run tilt = Spawn({courseReport});
    const Run joystick = Spawn({courseReport, "--joystick"});
    if (tilt.status != 0 || joystick.status != 0) continue;
    // Both runs of a pass must succeed, since the figure is their sum; one alone would look like a
    // better result.
    courses.Offer(tilt.cpuSeconds + joystick.cpuSeconds);
  }
  Print(courses);
}

}  // namespace

int main(int argc, char** argv) {
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--repeat" && i + 1 < argc) {
      // Text that is not a number reads as 0 and is raised to 1, so at least one run is made.
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--quorvel" && i + 1 < argc) {
      quorvel = argv[++i];  // another build of the program, to compare
    } else if (arg == "--course-report" && i + 1 < argc) {
      courseReport = argv[++i];
    } else {
      std::fprintf(stderr, "usage: bench_game [--repeat N] [--only window|level4|menu|changes|headless|courses]\n"
                           "                  [--quorvel PROGRAM] [--course-report PROGRAM]\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_game: no X display (run under xvfb-run)\n");
    return 1;
  }
  // The process id keeps the folders of two benchmarks running at once apart.
  scratch = fs::temp_directory_path() / ("quorvel-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  std::printf("1280 x 720, graphics level 2 unless named; best of %d runs; load average now %.1f\n", repeat,
              [] {
                // Stays 0 when the file cannot be opened.
                double load = 0;
                std::ifstream("/proc/loadavg") >> load;
                return load;
              }());
  // These names are what --only is compared with, so the usage text above has to list the same
  // ones.
  const std::vector<std::pair<std::string, void (*)()>> parts = {
      {"window", LevelInWindow}, {"level4", Level4InWindow}, {"menu", MenuAndStart},
      {"changes", SceneChangesInWindow}, {"headless", Headless}, {"courses", Courses}};
  for (const auto& [name, part] : parts) {
    if (only.empty() || only == name) part();
    // Shows each part's figures as soon as it ends, even when the output goes to a file or a pipe
    // and would be held back in the buffer.
    std::fflush(stdout);
  }
  fs::remove_all(scratch);
  return 0;
}
