/*
 * Registers a command that draws a frame on demand and saves it. The path is settled first and the
 * renderer looked up next, so a refused path or a missing renderer is reported before anything is
 * drawn.
 */
#include "engine/console/render_commands.h"

#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_capture.h"

namespace qv {

void RegisterRenderCommands(Console& console) {
  console.Register("screenshot",
                   {{"screenshot FILE",
                     "draw the frame and write it as PNG to FILE, a path inside the data folder "
                     "(needs a window, or --offscreen)"}},
                   [&console](const Console::Arguments& args) {
                     if (args.size() != 1) throw ConsoleError("usage: screenshot FILE");
                     const ScreenCapture* capture = console.engine().GetSystem<ScreenCapture>();
                     if (!capture) throw ConsoleError("this run has no screen capture");
                     std::string error;
                     const auto path = capture->PathFor(args[0], error);
                     if (!path) throw ConsoleError(error);
                     RenderSystem* renderer = console.engine().GetSystem<RenderSystem>();
                     if (!renderer)
                       throw ConsoleError("screenshot needs a window; run headless with --offscreen");
                     // Drawn here rather than through Engine::Frame, so the command itself steps
                     // no behaviours and moves no clock. The write must follow the draw directly
                     // to save this picture.
                     renderer->DrawFrame();
                     if (!capture->WriteNow(*path, error)) throw ConsoleError(error);
                   });
}

}  // namespace qv
