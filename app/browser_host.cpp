#include "app/browser_host.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/desktop_input.h"
#include "app/frame_pacing.h"
#include "app/game_setup.h"
#include "app/headless_host.h"
#include "app/page_input.h"
#include "app/render_setup.h"
#include "engine/audio/audio_output.h"
#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_window.h"
#include "engine/render/render_system.h"
#include "engine/time/frame_grid.h"

namespace qv {
namespace {

// A high-density screen gets sharp pixels up to twice the page's, and never
// more than a full-HD frame's worth: a phone draws what the desktop draws.
constexpr double maxPixelRatio = 2;
constexpr double maxCanvasPixels = 1920.0 * 1080.0;

EM_JS(char*, TakeStorageProblem, (), {
  const problem = Module.quorvelStorageProblem || "";
  Module.quorvelStorageProblem = "";
  return problem ? allocateUTF8(problem) : 0;
});

EM_JS(void, WriteDataThrough, (), { Module.quorvelWriteDataThrough(); });

EM_JS(void, ReportScriptDone, (int status, double busyMilliseconds, double frames),
      { Module.quorvelScriptDone(status, busyMilliseconds, frames); });

// What each step of a script cost (the lines up to one that moved time),
// so that a benchmark can time one long line alone.
EM_JS(void, ReportScriptStep, (double milliseconds), { Module.quorvelScriptStep(milliseconds); });

EM_JS(void, ReportFirstFrame, (), { Module.quorvelFirstFrame(); });

// Each animation frame the browser gave the page, whether the game ran one
// of its own in it, whether that was calm and whether input had come: what
// the page's pacing did, for the tests.
EM_JS(void, ReportAnimationFrame, (int ran, int calm, int input), { Module.quorvelAnimationFrame(ran, calm, input); });

EM_JS(void, ReportClosed, (), { Module.quorvelClosed(); });

EM_JS(double, PixelRatio, (), { return window.devicePixelRatio || 1; });

// The page's safe-area insets in CSS pixels: top, right, bottom, left.
EM_JS(void, PageInsets, (double* insets), {
  const values = Module.quorvelInsets();
  for (let i = 0; i < 4; ++i) HEAPF64[(insets >> 3) + i] = values[i];
});

EM_JS(void, KeepScreenOn, (int on), { Module.quorvelKeepScreenOn(on); });

// A touch screen with no mouse or trackpad beside it: a phone's.
EM_JS(int, TouchOnlyPage, (), { return Module.quorvelTouchOnly(); });

// ?console: the page as a player has it (its touches, keys, sensor, back
// gesture and focus), but time moves only when a line the page queued
// (window.quorvelAsk) says so, as in a script: tests steer the page with
// the browser's own events between lines and read what the game did.
EM_JS(int, DrivenByConsole, (), { return Module.quorvelDriven ? 1 : 0; });

EM_JS(char*, TakeConsoleLine, (), {
  const line = Module.quorvelConsoleLines.shift();
  return line === undefined ? 0 : allocateUTF8(line);
});

EM_JS(void, ReportConsoleAnswer, (int ok), { Module.quorvelConsoleAnswer(ok); });

// The script arrives as a file the page fetched before the game started.
struct ScriptRun {
  std::unique_ptr<Console> console;
  std::ifstream file;
  std::string name;
  int line = 0;
  // Time spent running the script, for the benchmarks.
  double busyMilliseconds = 0;
};

struct Session {
  CommandLine options;
  Engine engine;
  std::unique_ptr<RenderWindow> window;
  DesktopInput* input = nullptr;
  RenderSystem* renderer = nullptr;
  std::unique_ptr<ScriptRun> script;
  std::unique_ptr<Console> driver;
  int driverLines = 0;
  PageInput* page = nullptr;
  Rect safeArea{};
  bool screenKeptOn = false;
  double lastFrame = 0;
  // Frame lengths on the grid that recorded runs keep them on.
  FrameGrid grid;
  bool running = false;
  bool drewFirstFrame = false;
  bool scriptEnded = false;
  // The last frame was calm (frame_pacing.h): the next waits for the calm rate.
  bool calm = false;
};

// The canvas fills the page (its style says so); its pixels follow the page's
// size and density within the limits above.
void FitCanvas() {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  double ratio = std::min(PixelRatio(), maxPixelRatio);
  const double pixels = cssWidth * ratio * cssHeight * ratio;
  if (pixels > maxCanvasPixels) ratio *= std::sqrt(maxCanvasPixels / pixels);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  int current[2] = {0, 0};
  emscripten_get_canvas_element_size("#canvas", &current[0], &current[1]);
  if (current[0] != width || current[1] != height) emscripten_set_canvas_element_size("#canvas", width, height);
}

// The screen's safe area, in the canvas's pixels with y up, from the insets
// the page's style gives (none: the whole screen).
void FitSafeArea(Session& session) {
  if (!session.page) return;
  double insets[4] = {0, 0, 0, 0};
  PageInsets(insets);
  double cssWidth = 0, cssHeight = 0;
  int width = 0, height = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  emscripten_get_canvas_element_size("#canvas", &width, &height);
  if (cssWidth <= 0 || cssHeight <= 0) return;
  const double sx = width / cssWidth, sy = height / cssHeight;
  Rect area{};
  if (insets[0] > 0 || insets[1] > 0 || insets[2] > 0 || insets[3] > 0) {
    area = {static_cast<float>(std::round(insets[3] * sx)), static_cast<float>(std::round(insets[2] * sy)),
            static_cast<float>(std::round(width - (insets[1] + insets[3]) * sx)),
            static_cast<float>(std::round(height - (insets[0] + insets[2]) * sy))};
  }
  if (area == session.safeArea) return;
  session.safeArea = area;
  session.page->SetSafeArea(area);
}

// The game's sleep timeout is the page's wake lock.
void FollowSleepTimeout(Session& session) {
  const PlatformSystem* platform = session.engine.GetSystem<PlatformSystem>();
  const bool on = platform && platform->sleepTimeout == SleepTimeout::NeverSleep;
  if (on == session.screenKeptOn) return;
  session.screenKeptOn = on;
  KeepScreenOn(on ? 1 : 0);
}

// True when an event came.
bool PumpEvents(Session& session) {
  SDL_Event event;
  bool any = false;
  while (SDL_PollEvent(&event)) {
    any = true;
    if (session.input) session.input->Handle(event);
  }
  return any;
}

// After a calm frame, the animation frames that come sooner than the calm
// rate allows are passed over, leaving the canvas as it is, unless input is
// waiting. A quarter of a 60 Hz frame's slack keeps every other frame of a
// 60 Hz display rather than one in three when the browser's timing wavers.
bool WaitsForCalmRate(const Session& session, double now) {
  if (!session.calm || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return false;
  constexpr double slack = 0.25 / 60;
  return now - session.lastFrame < 1.0 / calmFrameRate - slack;
}

// Runs lines until one of them has advanced time, so that every frame the
// browser gives shows where the script is; true while lines remain.
bool StepScript(Session& session) {
  ScriptRun& run = *session.script;
  const double started = emscripten_get_now();
  const std::uint64_t startFrame = session.engine.time().frameCount;
  int status = -1;
  std::string line;
  while (status < 0 && session.engine.time().frameCount == startFrame) {
    if (session.engine.quitRequested() || !std::getline(run.file, line)) {
      status = 0;
    } else if (!run.console->RunLine(line, ++run.line, run.name)) {
      status = Console::errorStatus;
    }
  }
  const double spent = emscripten_get_now() - started;
  run.busyMilliseconds += spent;
  ReportScriptStep(spent);
  if (status < 0) return true;
  ReportScriptDone(status, run.busyMilliseconds, static_cast<double>(session.engine.time().frameCount));
  return false;
}

// Every line queued since the last frame, in order; each answered as it
// ends. The frames they ran were not drawn, as headless: the canvas shows
// where time stands after them, and stays as it is while none come.
void RunDriverLines(Session& session) {
  bool ran = false;
  while (char* line = TakeConsoleLine()) {
    const bool ok = session.driver->RunLine(line, ++session.driverLines, "console");
    free(line);
    ReportConsoleAnswer(ok ? 1 : 0);
    ran = true;
  }
  if (ran && session.renderer) session.renderer->RenderNow();
}

void Stop(Session& session) {
  session.running = false;
  emscripten_cancel_main_loop();
}

void Frame(void* data) {
  Session& session = *static_cast<Session*>(data);
  if (!session.running) return;
  const bool played = !session.script && !session.driver;
  if (played && WaitsForCalmRate(session, emscripten_get_now() / 1000)) {
    ReportAnimationFrame(0, 0, 0);
    return;
  }
  const bool input = PumpEvents(session);
  if (session.script) {
    // Virtual time, as headless: only the script moves it. Once it has
    // ended, where it ended stays on the canvas (a page must draw every
    // frame it shows) and time stands still.
    if (session.scriptEnded) {
      if (session.renderer) {
        session.renderer->Render();
      } else {
        Stop(session);
      }
    } else if (!StepScript(session)) {
      session.scriptEnded = true;
    }
  } else {
    FitCanvas();
    FitSafeArea(session);
    if (session.driver) {
      RunDriverLines(session);
    } else {
      const double now = emscripten_get_now() / 1000;
      const double delta = session.grid.Next(now - session.lastFrame);
      session.lastFrame = now;
      session.engine.Frame(delta);
      const GlWindow* window = session.window ? session.window->get() : nullptr;
      session.calm = window && CalmFrame(session.renderer, window->drawableWidth(), window->drawableHeight(), input);
      ReportAnimationFrame(1, session.calm ? 1 : 0, input ? 1 : 0);
    }
    FollowSleepTimeout(session);
    if (session.engine.quitRequested()) {
      Stop(session);
      ReportClosed();
    }
  }
  // After the frame's commit: what it saved reaches the browser's storage.
  WriteDataThrough();
  if (!session.drewFirstFrame && session.window) {
    session.drewFirstFrame = true;
    ReportFirstFrame();
  }
}

bool OpenCanvas(Session& session, std::string& error) {
  GlWindowOptions windowOptions;
  windowOptions.api = GraphicsApi::OpenGLES30;
  windowOptions.vsync = true;
  // A script draws the frame the headless host would capture.
  windowOptions.width = session.script ? ScreenState::defaultWidth : 1280;
  windowOptions.height = session.script ? ScreenState::defaultHeight : 720;
  session.window = std::make_unique<RenderWindow>(session.engine, GlWindow::Open(windowOptions, error));
  if (!*session.window) return false;
  if (session.script) {
    // The headless screen's pixels, whatever the page's density.
    emscripten_set_canvas_element_size("#canvas", ScreenState::defaultWidth, ScreenState::defaultHeight);
  } else {
    FitCanvas();
    auto input = std::make_unique<DesktopInput>(session.window->get()->window());
    session.input = input.get();
    session.engine.GetSystem<InputSystem>()->AddBackend(std::move(input));
  }
  session.renderer = &session.engine.AddSystem<RenderSystem>(session.engine, windowOptions.api, session.window->get());
  return session.renderer->Initialize(error);
}

bool OpenScript(Session& session, std::string& error) {
  auto run = std::make_unique<ScriptRun>();
  run->name = session.options.script;
  run->file.open(run->name);
  if (!run->file) {
    error = "cannot read script " + run->name;
    return false;
  }
  run->console = std::make_unique<Console>(session.engine, std::cout, std::cerr);
  RegisterConsoleCommands(*run->console);
  session.script = std::move(run);
  return true;
}

bool SetUp(Session& session, std::string& error) {
  const bool scripted = !session.options.script.empty();
  // Scripts hear the cues without a sound device, as headless runs do; play
  // opens the device, which the browser starts on the first tap or key.
  InstallAudio(session.engine, scripted ? AudioOutput::Silent : AudioOutput::Device);
  // A script's links are recorded, not opened, as in headless runs.
  CommandLine gameOptions = session.options;
  gameOptions.headless = scripted;
  // A phone's player taps and drags: the screens say so, not keys and a mouse.
  gameOptions.touchOnly = !scripted && TouchOnlyPage();
  if (!SetUpGame(session.engine, gameOptions, error)) return false;
  if (char* problem = TakeStorageProblem()) {
    Log::Warning(std::string("saved state lasts only while this page is open: ") + problem);
    free(problem);
  }
  SetUpRendering(session.engine);
  if (scripted && !OpenScript(session, error)) return false;
  // A script run with --headless (?script=NAME&headless) draws nothing, as
  // the headless host does.
  if (scripted) return session.options.headless || OpenCanvas(session, error);
  if (!OpenCanvas(session, error)) return false;
  // The phone's sensor and the page's insets, after the desktop's input so
  // that a sensor's reading wins over a gamepad's. Scripts keep the
  // headless host's device, so that they print what the native build prints.
  auto page = std::make_unique<PageInput>();
  session.page = page.get();
  session.engine.GetSystem<InputSystem>()->AddBackend(std::move(page));
  // Before the first scene is made: the interface fits itself to the safe
  // area as it is created.
  FitSafeArea(session);
  if (DrivenByConsole()) {
    session.renderer->drawsEachFrame = false;
    session.driver = std::make_unique<Console>(session.engine, std::cout, std::cerr);
    RegisterConsoleCommands(*session.driver);
  }
  return true;
}

}  // namespace

int RunInBrowser(const CommandLine& options) {
  // Lives as long as the page.
  auto* session = new Session;
  session->options = options;
  if (session->options.dataDir.empty()) session->options.dataDir = browserDataFolder;
  // The loop is registered first: the GL context's frame pacing attaches to it.
  emscripten_set_main_loop_arg(Frame, session, 0, 0);
  std::string error;
  if (!SetUp(*session, error)) {
    std::cerr << "quorvel: " << error << "\n";
    emscripten_cancel_main_loop();
    if (!options.script.empty()) ReportScriptDone(1, 0, 0);
    return 1;
  }
  session->lastFrame = emscripten_get_now() / 1000;
  session->running = true;
  return 0;
}

}  // namespace qv

// The browser's back gesture, as the page hears it, is the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_back_gesture() {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
  }
}
