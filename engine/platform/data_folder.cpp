#include "engine/platform/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace qv {
namespace {

constexpr const char* applicationFolder = "quorvel";

// Environment paths only count when absolute: a relative one would move with
// the working directory, which the XDG rules say to ignore.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] == '\0') return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path HomeFolder() {
  std::filesystem::path home = AbsoluteFromEnvironment("HOME");
  if (!home.empty()) return home;
  const passwd* entry = getpwuid(getuid());
  if (entry == nullptr || entry->pw_dir == nullptr) return {};
  std::filesystem::path fromDatabase(entry->pw_dir);
  return fromDatabase.is_absolute() ? fromDatabase : std::filesystem::path{};
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
  std::filesystem::path dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (dataHome.empty()) {
    std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    dataHome = home / ".local" / "share";
  }
  return dataHome / applicationFolder;
}

bool EnsureFolder(const std::filesystem::path& folder, std::string& error) {
  if (folder.empty()) {
    error = "no data folder: neither XDG_DATA_HOME nor a home folder is known; pass --data-dir";
    return false;
  }
  std::error_code code;
  if (std::filesystem::exists(folder, code) && !std::filesystem::is_directory(folder, code)) {
    error = "data folder " + folder.string() + " exists but is not a folder";
    return false;
  }
  std::filesystem::create_directories(folder, code);
  if (code || !std::filesystem::is_directory(folder, code)) {
    error = "cannot create data folder " + folder.string() + ": " +
            (code ? code.message() : std::string("not a folder"));
    return false;
  }
  // Whether a folder that cannot be written is still of use is up to each
  // store (it may read what it holds); one that cannot be read is of none.
  // Plain access(): the game is never set-uid, and the browser's C library
  // refuses faccessat's AT_EACCESS flag in its checked builds.
  if (access(folder.c_str(), R_OK | X_OK) != 0) {
    error = "cannot read data folder " + folder.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  return true;
}

std::filesystem::path MakeTemporaryFolder() {
  std::error_code code;
  const std::filesystem::path base = std::filesystem::temp_directory_path(code);
  if (code) return {};
  std::string pattern = (base / "quorvel-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace qv
