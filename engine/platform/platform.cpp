#include "engine/platform/platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

extern char** environ;

namespace qv {

PlatformSystem::PlatformSystem(WithoutSaving, const std::filesystem::path& unusableFolder, std::string version)
    : version_(std::move(version)), saving_(false), temporaryFolder_(MakeTemporaryFolder()) {
  dataFolder_ = temporaryFolder_.empty() ? unusableFolder : temporaryFolder_;
}

PlatformSystem::~PlatformSystem() {
  std::error_code ignored;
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
  std::string address(url);
  char program[] = "xdg-open";
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("could not start xdg-open to open " + address);
    return false;
  }
  // xdg-open hands the address to the browser and returns; do not leave a zombie.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

PlatformSystem& Platform::Get() {
  PlatformSystem* system = Engine::Current().GetSystem<PlatformSystem>();
  QV_ASSERT(system, "the host installs a PlatformSystem");
  return *system;
}

}  // namespace qv
