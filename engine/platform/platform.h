#pragma once
// What the program knows about where it runs: the data folder, the version
// string, the target frame rate and sleep timeout the game asks for, and
// opening an address in the system browser. One per engine, installed by the
// host; Platform is the game's static way in.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace qv {

enum class SleepTimeout { SystemSetting, NeverSleep };

class PlatformSystem : public EngineSystem {
 public:
  PlatformSystem(std::filesystem::path dataFolder, std::string version, bool saving = true)
      : dataFolder_(std::move(dataFolder)), version_(std::move(version)), saving_(saving) {}

  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // False when the data folder cannot be used this run: the stores and the
  // services keep in memory what they would save there, and say nothing of
  // it (the host has said why, once). dataFolder() then only takes the files
  // a run passes on and does not keep, such as the screenshot to share.
  bool saving() const { return saving_ && !dataFolder_.empty(); }
  const std::string& version() const { return version_; }

  int targetFrameRate = -1;  // -1: as fast as the display allows
  SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;

  // Opens an http or https address with xdg-open, started directly (no
  // shell). Anything else is refused and logged. Headless hosts set
  // `launchBrowser` false: the address is recorded, nothing starts.
  bool OpenUrl(std::string_view url);
  bool launchBrowser = true;
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  std::filesystem::path dataFolder_;
  std::string version_;
  bool saving_;
  std::vector<std::string> openedUrls_;
};

// Only http:// and https:// addresses with a host and no spaces or control
// characters pass.
bool IsWebAddress(std::string_view url);

class Platform {
 public:
  static PlatformSystem& Get();
  static const std::filesystem::path& DataFolder() { return Get().dataFolder(); }
  static bool OpenUrl(std::string_view url) { return Get().OpenUrl(url); }
  static void Quit() { Engine::Current().Quit(); }
};

}  // namespace qv
