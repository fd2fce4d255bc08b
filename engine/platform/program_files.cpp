/*
 * Works out where shipped files may lie from the path of the running executable and a folder fixed
 * at build time, without checking that either folder exists.
 */
#include "engine/platform/program_files.h"

#include <algorithm>
#include <system_error>

#ifndef QV_BUILD_DATA_DIR
#define QV_BUILD_DATA_DIR ""
#endif

namespace qv {

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

std::vector<std::filesystem::path> ProgramFileFolders() {
  std::vector<std::filesystem::path> folders;
  // An executable at /opt/bin/game gives /opt/bin/../share/quorvel, normalized to
  // /opt/share/quorvel; the duplicate test below compares such normalized paths.
  if (const std::filesystem::path bin = ExecutableFolder(); !bin.empty())
    folders.push_back((bin / ".." / "share" / "quorvel").lexically_normal());
  const std::filesystem::path build = std::filesystem::path(QV_BUILD_DATA_DIR).lexically_normal();
  if (!build.empty() && std::find(folders.begin(), folders.end(), build) == folders.end()) folders.push_back(build);
  return folders;
}

}  // namespace qv
