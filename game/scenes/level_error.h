#pragma once
// A level or prefab file that cannot be used: says which file, where in it
// (a JSON path such as $.objects[3].components.Star.value) and why.

#include <stdexcept>
#include <string>

namespace qv {

class LevelError : public std::runtime_error {
 public:
  LevelError(const std::string& file, const std::string& jsonPath, const std::string& reason)
      : std::runtime_error(file + ": " + jsonPath + ": " + reason), file_(file), jsonPath_(jsonPath), reason_(reason) {}
  const std::string& file() const { return file_; }
  const std::string& jsonPath() const { return jsonPath_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  std::string jsonPath_;
  std::string reason_;
};

}  // namespace qv
