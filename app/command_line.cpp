/*
 * Turns a list of argument strings into a filled CommandLine, or into one message saying what was
 * wrong. One pass over the arguments sets the options, with helpers that fetch an option's value
 * and parse a window size; a second stage then rejects combinations that make no sense together.
 * The stages share one error string: the first failure fills it, ends the pass and makes the later
 * checks skip themselves. Nothing here prints or exits, and callers should read the options only
 * when the error is empty.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdlib>

namespace qv {
namespace {

// "WIDTHxHEIGHT", each from 1 to 16384 pixels.
bool ParseWindowSize(const std::string& value, int& width, int& height) {
  constexpr int largest = 16384;
  // For "1280x720" this is 4: the width is parsed from the characters before it, the height from
  // those after it.
  const std::size_t by = value.find('x');
  if (by == std::string::npos) return false;
  const char* start = value.data();
  const char* stop = start + value.size();
  const auto [widthEnd, widthError] = std::from_chars(start, start + by, width);
  const auto [heightEnd, heightError] = std::from_chars(start + by + 1, stop, height);
  // Both numbers must use up their whole part, so "1280x720x2" fails because the height stops at
  // the second x. An empty part or a number too big for int fails through the error code, and
  // "-5x10" through the range. The outputs may already have been written when this returns false,
  // so use them only on true.
  return widthError == std::errc() && heightError == std::errc() && widthEnd == start + by && heightEnd == stop &&
         width >= 1 && height >= 1 && width <= largest && height <= largest;
}

// Fetches the argument after option i and moves i onto it, so that the caller's loop doesn't read
// the value as an option. The next argument is taken whatever it looks like: "--script --headless"
// names a script called "--headless", and "-" passes through as a value.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string& value, std::string& error) {
  if (i + 1 >= args.size()) {
    error = "option " + args[i] + " needs a value";
    return false;
  }
  value = args[++i];
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: quorvel [options]\n"
         "  --headless           run without a window or sound device\n"
         "  --data-dir DIR       keep saved state in DIR instead of the default data folder\n"
         "  --data-path DIR      read the game's files (levels/) from DIR instead of\n"
         "                       ../share/quorvel beside the program or the build tree\n"
         "  --script FILE|-      run console commands from FILE (or standard input); `help` lists them\n"
         "  --level N            open level N directly\n"
         "  --level-file FILE    open the level described by FILE\n"
         "  --gles               use OpenGL ES 3.0 instead of OpenGL 3.3\n"
         "  --screenshot FILE    write the frame to FILE (PNG, the path as given) after --frames frames and "
         "quit\n"
         "  --frames N           frames to run before the screenshot (default 10)\n"
         "  --demo               open the rendering showcase scene\n"
         "  --offscreen          with --headless or --script: draw into a hidden window, for screenshots\n"
         "  --window WxH         open the window at W x H pixels (headless: a screen of that size);\n"
         "                       default 1280x720 windowed, 1920x1080 headless\n"
         "  --visible            with --script: draw every frame in a shown window (of the --window size)\n"
         "  --stats              print what the run cost: frame times, CPU time, memory (`print stats` in scripts)\n"
         "  --quit-after S       windowed runs: quit after S seconds\n"
         "  --version            print the version\n"
         "  --help               print this text\n"
         "Screenshots that a script (screenshot FILE) or the game asks for are written\n"
         "inside the data folder: FILE is a path relative to it, and absolute paths, \"..\"\n"
         "and links that lead out of it are refused.\n";
}

// An option given twice keeps its last value. Since a failure can come after some options are set,
// the returned options may be half filled when the error is not empty.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  CommandLine& o = result.options;
  std::string& error = result.error;
  for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
    // Refers to the option's own text, so it stays the same after TakeValue moves i on.
    const std::string& a = args[i];
    std::string value;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--data-dir") {
      if (TakeValue(args, i, value, error)) o.dataDir = value;
    } else if (a == "--data-path") {
      if (TakeValue(args, i, value, error)) o.dataPath = value;
    } else if (a == "--script") {
      if (TakeValue(args, i, value, error)) o.script = value;
    } else if (a == "--level-file") {
      if (TakeValue(args, i, value, error)) o.levelFile = value;
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--offscreen") {
      o.offscreen = true;
    } else if (a == "--visible") {
      o.visible = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--quit-after") {
      if (!TakeValue(args, i, value, error)) break;
      char* end = nullptr;
      const double seconds = std::strtod(value.c_str(), &end);
      // The whole value must be a number above 0 and at most 86400, so "5s" fails on its leftover
      // letter. Writing the test as !(seconds > 0) also turns away NaN, which strtod accepts and
      // which would pass a plain seconds <= 0 check.
      if (value.empty() || end != value.c_str() + value.size() || !(seconds > 0) || seconds > 86400) {
        error = "--quit-after needs a number of seconds above 0, not \"" + value + "\"";
      } else {
        o.quitAfter = seconds;
      }
    } else if (a == "--screenshot") {
      if (TakeValue(args, i, value, error)) o.screenshot = value;
    } else if (a == "--frames") {
      if (!TakeValue(args, i, value, error)) break;
      int frames = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
      // from_chars skips no spaces and takes no plus sign, so " 10" and "+10" are refused along
      // with "10x", 0 and an empty value.
      if (ec != std::errc() || end != value.data() + value.size() || frames < 1) {
        error = "--frames needs a frame count of 1 or more, not \"" + value + "\"";
      } else {
        o.frames = frames;
      }
    } else if (a == "--window") {
      if (!TakeValue(args, i, value, error)) break;
      int width = 0, height = 0;
      if (!ParseWindowSize(value, width, height)) {
        error = "--window needs a size WIDTHxHEIGHT in pixels (1 to 16384 each), not \"" + value + "\"";
      } else {
        // Width and height are set together, after both have passed, so one is never present
        // without the other.
        o.windowWidth = width;
        o.windowHeight = height;
      }
    } else if (a == "--level") {
      if (!TakeValue(args, i, value, error)) break;
      int level = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
      if (ec != std::errc() || end != value.data() + value.size() || level < 1) {
        error = "--level needs a level number of 1 or more, not \"" + value + "\"";
      } else {
        o.level = level;
      }
    } else {
      error = "unknown option \"" + a + "\"";
    }
  }
  // These checks wait until every argument has been read, so the order in which options were given
  // doesn't matter. Testing an optional here asks whether the option was given, not what its value
  // is.
  if (error.empty() && o.level && !o.levelFile.empty())
    error = "--level and --level-file cannot be used together";
  if (error.empty() && o.frames && o.screenshot.empty()) error = "--frames needs --screenshot";
  // A script also satisfies this check, with or without --headless.
  if (error.empty() && o.offscreen && !o.headless && o.script.empty()) error = "--offscreen needs --headless";
  if (error.empty() && o.visible && o.script.empty()) error = "--visible needs --script";
  if (error.empty() && o.visible && o.offscreen) error = "--visible and --offscreen cannot be used together";
  if (error.empty() && o.quitAfter && (o.headless || !o.script.empty())) error = "--quit-after is for windowed runs";
  return result;
}

}  // namespace qv
