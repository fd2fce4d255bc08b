#pragma once
// Screen capture for the game and the console: a request names a PNG file
// in the data folder and the next rendered frame is written there a few
// frames later, at the end of a frame. With no renderer (headless runs) a
// blank picture of the screen's size is written instead, so that flows
// waiting for the file still complete. Installed by the host.
//
// The game's captures and a script's `screenshot FILE` keep to one rule
// (engine/platform/folder_path.h): FILE is relative to the data folder and
// may not lead out of it. Only the host writes where its own command line says.

#include <filesystem>
#include <optional>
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

  // False, logged, and nothing captured, when the name breaks the rule.
  bool Request(const std::string& fileName);
  bool pending() const { return !requests_.empty(); }
  void EndFrame() override;
  void CountHeld(Holdings& held) const override { held["capture.requests"] = requests_.size(); }

  // Where a file name is written in the data folder; empty, with `error`,
  // when the name breaks the rule.
  std::optional<std::filesystem::path> PathFor(const std::string& fileName, std::string& error) const;
  // Writes the frame the renderer drew last (or a blank one) now, into the
  // data folder. False with `error` naming the file when it cannot.
  bool Write(const std::string& fileName, std::string& error) const;
  // The same at a path taken as it is: for the host's own command line.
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
