/*
 * Builds one engine, opens a window for it and drives it in real time until the game asks to quit,
 * the window is closed, the quit deadline passes or the screenshot's frame count is reached. Setup
 * runs in a fixed order: audio, game, rendering settings, then the window with its input and
 * renderer, and the first step that fails ends the run with exit code 1. Each pass of the loop
 * drains the events, measures the time since the last pass, runs one engine frame and sleeps off
 * what is left of it. The session carries the window, input and renderer between these steps.
 */
#include "app/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "app/desktop_input.h"
#include "app/frame_pacing.h"
#include "app/frame_stats.h"
#include "app/game_setup.h"
#include "app/render_demo.h"
#include "app/render_setup.h"
#include "engine/audio/audio_output.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_window.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_capture.h"
#include "engine/time/frame_grid.h"

namespace qv {
namespace {

constexpr int defaultScreenshotFrames = 10;
constexpr double screenshotFrameLength = 1.0 / 60.0;

// Only the window is owned here. The input belongs to the input system and the renderer to the
// engine, so both pointers are borrowed, and all three are set once Open has returned true.
struct Session {
  std::unique_ptr<RenderWindow> window;
  DesktopInput* input = nullptr;
  RenderSystem* renderer = nullptr;
};

bool Open(Engine& engine, const CommandLine& options, Session& session, std::string& error) {
  GlWindowOptions windowOptions;
  windowOptions.api = options.gles ? GraphicsApi::OpenGLES30 : GraphicsApi::OpenGL33;
  // Screenshot runs draw the same picture whatever the desktop's size.
  windowOptions.visible = true;
  // Screenshot frames advance by a fixed delta, so waiting for the display would only make the run
  // longer.
  windowOptions.vsync = options.screenshot.empty();
  // One dimension alone is ignored, and the default size stands.
  if (options.windowWidth && options.windowHeight) {
    windowOptions.width = *options.windowWidth;
    windowOptions.height = *options.windowHeight;
  }
  // The wrapper is made even around a null window, which its bool test then reports with `error`
  // already filled in.
  session.window = std::make_unique<RenderWindow>(engine, GlWindow::Open(windowOptions, error));
  if (!*session.window) return false;
  GlWindow& window = *session.window->get();
  auto input = std::make_unique<DesktopInput>(window.window());
  // Taken before the move below, which leaves `input` null.
  session.input = input.get();
  engine.GetSystem<InputSystem>()->AddBackend(std::move(input));
  RenderSystem& renderer = engine.AddSystem<RenderSystem>(engine, windowOptions.api, &window);
  if (!renderer.Initialize(error)) return false;
  session.renderer = &renderer;
  return true;
}

// False when the window was closed. `any` tells whether an event came.
bool PumpEvents(Session& session, bool& any) {
  SDL_Event event;
  any = false;
  while (SDL_PollEvent(&event)) {
    any = true;
    if (event.type == SDL_QUIT) return false;
    // Key repeats are left out, or holding F11 would flip the mode over and over. The press that
    // toggles is not passed on to the game's input.
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
      session.window->get()->SetFullscreen(!session.window->get()->fullscreen());
      continue;
    }
    session.input->Handle(event);
  }
  return true;
}

bool Calm(const Session& session, bool input) {
  const GlWindow& window = *session.window->get();
  return CalmFrame(session.renderer, window.drawableWidth(), window.drawableHeight(), input);
}

// Keeps to the frame rate the game asks for (60 when it asks for none and
// the display does not pace the swaps), sparing the CPU.
void WaitForFrameRate(const Engine& engine, Uint64 frameStart, bool calm) {
  const PlatformSystem* platform = engine.GetSystem<PlatformSystem>();
  const int target = PacedFrameRate(platform && platform->targetFrameRate > 0 ? platform->targetFrameRate : 60, calm);
  const double elapsed =
      static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(SDL_GetPerformanceFrequency());
  // At a target of 60, a frame that took 5 ms leaves 16.67 - 5 = 11.67 ms, cut to 11 whole
  // milliseconds. A frame that overran gives a negative wait and returns here, before the cast to
  // an unsigned delay.
  const double wait = 1.0 / target - elapsed;
  if (wait <= 0.001) return;
  const auto milliseconds = static_cast<int>(wait * 1000);
  if (calm) {
    // Returns early when an event is waiting, leaving it in the queue.
    SDL_WaitEventTimeout(nullptr, milliseconds);
  } else {
    SDL_Delay(static_cast<Uint32>(milliseconds));
  }
}

int WriteScreenshot(Engine& engine, const std::string& file) {
  std::string error;
  const ScreenCapture* capture = engine.GetSystem<ScreenCapture>();
  if (!capture || !capture->WriteNow(file, error)) {
    std::cerr << "quorvel: " << (capture ? error : "no screen capture installed") << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunWindowed(const CommandLine& options) {
  Engine engine;
  InstallAudio(engine, options.screenshot.empty() ? AudioOutput::Device : AudioOutput::Silent);
  std::string error;
  if (!SetUpGame(engine, options, error)) {
    std::cerr << "quorvel: " << error << "\n";
    return 1;
  }
  KeepNoConsoleRecords(engine);
  SetUpRendering(engine);
  // Declared after the engine so that it is destroyed first: the render window still reaches into
  // the engine when it goes.
  Session session;
  if (!Open(engine, options, session, error)) {
    std::cerr << "quorvel: " << error << "\n";
    return 1;
  }
  if (options.demo || engine.activeScene().empty()) {
    if (!engine.LoadSceneNow(renderDemoScene)) {
      std::cerr << "quorvel: " << engine.lastSceneError() << "\n";
      return 1;
    }
  }
  // A count of 0 or less still draws one frame, as the loop compares only after drawing.
  const int screenshotFrames = options.frames.value_or(defaultScreenshotFrames);
  FrameStats* stats = options.stats ? &engine.AddSystem<FrameStats>(engine) : nullptr;
  const Uint64 start = SDL_GetPerformanceCounter();
  // The deadline in counter ticks, where 0 stands for none. It is compared with the start of the
  // previous frame, so a frame under way is finished first, and a limit of 0 seconds ends the run
  // before any frame.
  const Uint64 quitAt = options.quitAfter ? start + static_cast<Uint64>(*options.quitAfter * static_cast<double>(SDL_GetPerformanceFrequency())) : 0;
  Uint64 last = start;
  // Frame lengths on the grid that recorded runs keep them on.
  FrameGrid grid;
  for (int frame = 0; !engine.quitRequested(); ++frame) {
    if (quitAt && last >= quitAt) break;
    bool input = false;
    if (!PumpEvents(session, input)) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    double delta = grid.Next(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
    last = now;
    if (!options.screenshot.empty()) delta = screenshotFrameLength;
    engine.Frame(delta);
    if (options.screenshot.empty()) WaitForFrameRate(engine, now, Calm(session, input));
    // `frame` counts from 0, so the default of 10 writes the picture after the pass with frame 9.
    if (!options.screenshot.empty() && frame + 1 >= screenshotFrames) return WriteScreenshot(engine, options.screenshot);
  }
  if (stats) {
    // The end of a run that sat still (an idle menu): what the last seconds cost.
    stats->PrintTail(std::cout, 5);
    stats->Print(std::cout);
  }
  return 0;
}

}  // namespace qv
