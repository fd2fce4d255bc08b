/*
 * Turns capture requests into PNG files. A request is checked and resolved to a path at once, then
 * waits in a queue that EndFrame counts down, and the picture is read back only when its turn
 * comes. Immediate writes skip the queue but end in the same WriteNow.
 */
#include "engine/render/screen_capture.h"

#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/platform/folder_path.h"
#include "engine/render/bitmap.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_system.h"

namespace qv {

bool ScreenCapture::Request(const std::string& fileName) {
  std::string error;
  const auto path = PathFor(fileName, error);
  if (!path) {
    Log::Error(error);
    return false;
  }
  requests_.push_back({*path, delayFrames});
  return true;
}

std::optional<std::filesystem::path> ScreenCapture::PathFor(const std::string& fileName,
                                                            std::string& error) const {
  std::string reason;
  auto path = PathInFolder(dataFolder_, fileName, reason);
  if (!path) error = "screenshot not taken: " + reason + " (screenshots go inside the data folder)";
  return path;
}

bool ScreenCapture::Write(const std::string& fileName, std::string& error) const {
  const auto path = PathFor(fileName, error);
  return path && WriteNow(*path, error);
}

void ScreenCapture::EndFrame() {
  std::vector<Pending> due;
  for (Pending& p : requests_) {
    // With a delay of 3 the count goes 2, 1, 0, so the file is written by the third EndFrame after
    // the request.
    if (--p.framesLeft <= 0) due.push_back(p);
  }
  // Due requests leave the queue before they are written, so a failed write is logged once and not
  // tried again.
  std::erase_if(requests_, [](const Pending& p) { return p.framesLeft <= 0; });
  for (const Pending& p : due) {
    std::string error;
    if (!WriteNow(p.path, error)) Log::Error(error);
  }
}

bool ScreenCapture::WriteNow(const std::filesystem::path& path, std::string& error) const {
  Bitmap picture;
  const RenderSystem* renderer = engine_.GetSystem<RenderSystem>();
  FramePixels frame;
  if (renderer) frame = renderer->ReadFrame();
  // A width of 0 covers both a missing renderer and one that returned no pixels.
  if (frame.width > 0) {
    picture.width = frame.width;
    picture.height = frame.height;
    picture.rgba = std::move(frame.rgba);
  } else {
    picture = Bitmap(Screen::width(), Screen::height(), Color(0, 0, 0, 1));
  }
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  return WritePng(path, picture, error);
}

}  // namespace qv
