/*
 * Answers the game's questions about its host and passes addresses, folders and pictures on to the
 * system. Requests to open something are recorded first and then start a program only if
 * launchBrowser is set.
 */
#include "engine/platform/platform.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/system_opener.h"

namespace qv {

PlatformSystem::PlatformSystem(WithoutSaving, const std::filesystem::path& unusableFolder, std::string version)
    : version_(std::move(version)), saving_(false), temporaryFolder_(MakeTemporaryFolder()) {
  // Assigned in the body because dataFolder_ is declared, and so initialised, before
  // temporaryFolder_.
  dataFolder_ = temporaryFolder_.empty() ? unusableFolder : temporaryFolder_;
}

PlatformSystem::~PlatformSystem() {
  std::error_code ignored;
  // Only the constructor without saving sets temporaryFolder_, so a real data folder is not
  // deleted here.
  if (!temporaryFolder_.empty()) std::filesystem::remove_all(temporaryFolder_, ignored);
}

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.substr(0, 7) == "http://") {
    rest = url.substr(7);
  } else if (url.substr(0, 8) == "https://") {
    rest = url.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
  for (char c : url) {
    // Without the cast, bytes above 0x7f would be negative where char is signed and be refused as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool PlatformSystem::OpenUrl(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("refused to open \"" + std::string(url) + "\": only http and https addresses are opened");
    return false;
  }
  openedUrls_.emplace_back(url);
  if (!launchBrowser) return true;
  return OpenWithSystem(std::string(url));
}

bool PlatformSystem::OpenFolder(const std::filesystem::path& folder) {
  openedFolders_.push_back(folder.string());
  if (!launchBrowser) return true;
  if (!SystemOpensFolders()) {
    Log::Warning("cannot show the folder " + folder.string() + ": there are no folders to open here");
    return false;
  }
  return OpenWithSystem(folder.string());
}

bool PlatformSystem::ShareWithSystem(const std::string& text, const std::filesystem::path& file,
                                     const std::string& mimeType, const std::string& title) {
  // The qv:: prefix picks the free function, which this member's name hides.
  return launchBrowser && qv::ShareWithSystem(text, file.string(), mimeType, title);
}

PlatformSystem& Platform::Get() {
  PlatformSystem* system = Engine::Current().GetSystem<PlatformSystem>();
  QV_ASSERT(system, "the host installs a PlatformSystem");
  return *system;
}

ControlWords Platform::controlWords() {
  Engine* engine = Engine::CurrentOrNull();
  const PlatformSystem* system = engine ? engine->GetSystem<PlatformSystem>() : nullptr;
  // Works without an engine or platform system, where Get() would assert.
  return system ? system->controlWords : TouchControlWords();
}

}  // namespace qv
