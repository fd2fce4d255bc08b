#pragma once
// The one rule for files that outside input names (a console script, a level
// file) inside a folder the program owns, such as the data folder: the name
// is a relative path, sub-folders allowed, and nothing in it may lead out of
// the folder — no absolute path, no `..`, no link pointing elsewhere.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// `folder` / `name` when the name keeps to the rule; otherwise empty, with
// `error` saying why (without naming the folder, which the caller knows).
std::optional<std::filesystem::path> PathInFolder(const std::filesystem::path& folder, std::string_view name,
                                                  std::string& error);

}  // namespace qv
