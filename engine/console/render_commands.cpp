#include "engine/console/render_commands.h"

#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_capture.h"

namespace qv {

void RegisterRenderCommands(Console& console) {
  console.Register("screenshot", [&console](const Console::Arguments& args) {
    if (args.size() != 1) throw ConsoleError("usage: screenshot FILE");
    RenderSystem* renderer = console.engine().GetSystem<RenderSystem>();
    const ScreenCapture* capture = console.engine().GetSystem<ScreenCapture>();
    if (!renderer || !capture) throw ConsoleError("screenshot needs a window; run headless with --offscreen");
    renderer->DrawFrame();
    std::string error;
    if (!capture->WriteNow(args[0], error)) throw ConsoleError(error);
  });
}

}  // namespace qv
