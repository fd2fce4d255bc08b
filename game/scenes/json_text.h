#pragma once
// Reads the JSON text of a level or prefab file (comments allowed) into a
// value, checking on the way that it nests no deeper than a course needs.
// Everything that goes wrong is a LevelError with the file and the JSON path
// where it went wrong: a syntax error, a number too large for any type, a
// value nested too deep. The depth is checked while the text is read, before
// any part of the value is copied, compared or taken apart, all of which
// recurse once per level of nesting.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace qv {

// The deepest nesting of lists and objects a file may use; the file itself
// is one level. The deepest course today uses 9.
inline constexpr int maxJsonDepth = 64;

nlohmann::json ParseJsonText(const std::string& text, const std::string& file);
// Throws LevelError "cannot be read" for a file that is missing or not a file.
nlohmann::json ReadJsonFile(const std::filesystem::path& path);

}  // namespace qv
