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
#include "engine/platform/control_words.h"

namespace qv {

enum class SleepTimeout { SystemSetting, NeverSleep };

class PlatformSystem : public EngineSystem {
 public:
  PlatformSystem(std::filesystem::path dataFolder, std::string version)
      : dataFolder_(std::move(dataFolder)), version_(std::move(version)) {}

  // A run whose data folder cannot be used: nothing is saved (the stores and
  // the services keep in memory what they would save, and say nothing of it:
  // the host has said why, once). dataFolder() is then a private temporary
  // folder for the files a run passes on without keeping them (the
  // screenshot to share), removed with the system; `unusableFolder` when no
  // such folder can be made.
  struct WithoutSaving {};
  PlatformSystem(WithoutSaving, const std::filesystem::path& unusableFolder, std::string version);
  ~PlatformSystem() override;
  PlatformSystem(const PlatformSystem&) = delete;
  PlatformSystem& operator=(const PlatformSystem&) = delete;

  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // False for a run without saving.
  bool saving() const { return saving_; }
  const std::string& version() const { return version_; }

  int targetFrameRate = -1;  // -1: as fast as the display allows
  // How the player works the controls here; the host of a keyboard
  // platform sets KeyboardControlWords().
  ControlWords controlWords = TouchControlWords();
  SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;

  // Opens an http or https address in the system's browser (a new tab in
  // the browser build). Anything else is refused and logged. Headless hosts
  // set `launchBrowser` false: the address is recorded, nothing starts.
  bool OpenUrl(std::string_view url);
  // Shows a folder in the file manager, where the system has one.
  bool OpenFolder(const std::filesystem::path& folder);
  bool launchBrowser = true;
  // Hands a picture in the data folder and its text to the system's share
  // sheet; false where the system has none (the desktop) or where nothing
  // may be started (headless hosts), and the caller shows its own.
  bool ShareWithSystem(const std::string& text, const std::filesystem::path& file, const std::string& mimeType,
                       const std::string& title);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  const std::vector<std::string>& openedFolders() const { return openedFolders_; }

 private:
  std::filesystem::path dataFolder_;
  std::string version_;
  bool saving_ = true;
  std::filesystem::path temporaryFolder_;  // removed with the system
  std::vector<std::string> openedUrls_;
  std::vector<std::string> openedFolders_;
};

// Only http:// and https:// addresses with a host and no spaces or control
// characters pass.
bool IsWebAddress(std::string_view url);

class Platform {
 public:
  static PlatformSystem& Get();
  static const std::filesystem::path& DataFolder() { return Get().dataFolder(); }
  static bool OpenUrl(std::string_view url) { return Get().OpenUrl(url); }
  static bool OpenFolder(const std::filesystem::path& folder) { return Get().OpenFolder(folder); }
  static void Quit() { Engine::Current().Quit(); }
  // The current engine's words, a phone's when it has no platform system.
  static ControlWords controlWords();
};

}  // namespace qv
