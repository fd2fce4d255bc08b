#include "engine/platform/folder_path.h"

#include <system_error>

namespace qv {
namespace {

// True when `path` is `folder` or lies under it, compared name by name.
bool Within(const std::filesystem::path& folder, const std::filesystem::path& path) {
  auto inside = path.begin();
  for (auto part = folder.begin(); part != folder.end(); ++part, ++inside) {
    if (part->empty()) continue;  // the trailing "" of "a/b/"
    if (inside == path.end() || *inside != *part) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> PathInFolder(const std::filesystem::path& folder, std::string_view name,
                                                  std::string& error) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  if (name.empty()) {
    error = "the file name is empty";
    return std::nullopt;
  }
  if (name.find('\0') != std::string_view::npos) {
    error = "the file name holds a NUL character";
    return std::nullopt;
  }
  const std::filesystem::path relative(name);
  if (relative.has_root_path()) {
    error = quoted + " is an absolute path; name a file inside the folder";
    return std::nullopt;
  }
  for (const auto& part : relative) {
    if (part == "..") {
      error = quoted + " leads out of the folder through \"..\"";
      return std::nullopt;
    }
  }
  if (!relative.has_filename() || relative.filename() == ".") {
    error = quoted + " names a folder, not a file";
    return std::nullopt;
  }
  // Links already in the folder could still point elsewhere: compare where
  // the name really leads with where the folder really is. A link to nothing
  // cannot be resolved, and writing through it would create its target.
  const std::filesystem::path path = folder / relative.lexically_normal();
  std::error_code code;
  std::filesystem::path probe = folder;
  for (const auto& part : relative.lexically_normal()) {
    probe /= part;
    const auto status = std::filesystem::symlink_status(probe, code);
    if (code || status.type() == std::filesystem::file_type::not_found) break;
    if (std::filesystem::is_symlink(status) && !std::filesystem::exists(probe, code)) {
      error = quoted + " leads through a link to nothing";
      return std::nullopt;
    }
  }
  code.clear();
  const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, code);
  const std::filesystem::path realPath = code ? path : std::filesystem::weakly_canonical(path, code);
  if (code) {
    error = quoted + " cannot be resolved: " + code.message();
    return std::nullopt;
  }
  if (!Within(realFolder, realPath) || realPath == realFolder) {
    error = quoted + " leads out of the folder through a link";
    return std::nullopt;
  }
  return path;
}

}  // namespace qv
