#pragma once
// Screen capture for the game and the console: a request names a PNG file
// (relative names land in the data folder) and the next rendered frame is
// written there a few frames later, at the end of a frame. With no renderer
// (headless runs) a blank picture of the screen's size is written instead,
// so that flows waiting for the file still complete. Installed by the host.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace qv {

class ScreenCapture : public EngineSystem {
 public:
  // Frames between the request and the write, as on the phones.
  static constexpr int delayFrames = 3;

  ScreenCapture(Engine& engine, std::filesystem::path dataFolder)
      : engine_(engine), dataFolder_(std::move(dataFolder)) {}

  void Request(const std::string& fileName);
  bool pending() const { return !requests_.empty(); }
  void EndFrame() override;

  // Where a file name is written: absolute names as they are, others in the
  // data folder.
  std::filesystem::path PathFor(const std::string& fileName) const;
  // Writes the frame the renderer drew last (or a blank one) now. False
  // with `error` naming the file when it cannot be written.
  bool WriteNow(const std::filesystem::path& path, std::string& error) const;

 private:
  struct Pending {
    std::filesystem::path path;
    int framesLeft;
  };
  Engine& engine_;
  std::filesystem::path dataFolder_;
  std::vector<Pending> requests_;
};

}  // namespace qv
