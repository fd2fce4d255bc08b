#include "game/scenes/json_text.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "game/scenes/level_error.h"

namespace qv {
namespace {

// Builds the value as the parser reports it, one event at a time, keeping
// the path to the value being read for messages.
class Reader {
 public:
  using json = nlohmann::json;

  explicit Reader(const std::string& text) : text_(text) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(json::number_integer_t value) { return Put(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
  bool number_float(json::number_float_t value, const json::string_t&) { return Put(value); }
  bool string(json::string_t& value) { return Put(std::move(value)); }
  bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool key(json::string_t& name) {
    open_.back().key = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
    // A number is reported once read whole; point at its start.
    if (error.id == 406 && position >= token.size()) position -= token.size() - 1;
    reason_ = "not valid JSON at " + Place(position) + ": " + Explain(error, token);
    where_ = Path();
    return false;
  }

  json& value() { return root_; }
  const std::string& reason() const { return reason_; }
  const std::string& where() const { return where_; }

 private:
  struct Open_ {
    json* value;
    std::string key;        // of the member being read, in an object
    std::size_t count = 0;  // members started, in a list
  };

  // Where the next value goes: the root, the end of a list, or the member
  // named by the last key.
  json& Slot() {
    if (open_.empty()) return root_;
    Open_& at = open_.back();
    if (at.value->is_array()) {
      ++at.count;
      at.value->push_back(nullptr);
      return at.value->back();
    }
    return (*at.value)[at.key];
  }

  template <class T>
  bool Put(T&& value) {
    Slot() = json(std::forward<T>(value));
    if (!open_.empty()) open_.back().key.clear();
    return true;
  }

  bool Open(json container) {
    if (static_cast<int>(open_.size()) >= maxJsonDepth) {
      where_ = Path();
      reason_ = "nested deeper than " + std::to_string(maxJsonDepth) +
                " levels of lists and objects (no course needs that many)";
      return false;
    }
    json& slot = Slot();
    slot = std::move(container);
    open_.push_back({&slot, {}, 0});
    return true;
  }

  bool Close() {
    open_.pop_back();
    if (!open_.empty()) open_.back().key.clear();
    return true;
  }

  // "$.objects[3].children[2]": the open containers, then the value about
  // to be read in the innermost one.
  std::string Path() const {
    std::string path = "$";
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Open_& at = open_[i];
      const bool inner = i + 1 == open_.size();
      if (at.value->is_array()) {
        const std::size_t index = inner ? at.count : at.count - 1;
        path += "[" + std::to_string(index) + "]";
      } else if (!at.key.empty()) {
        path += "." + at.key;
      }
    }
    return path;
  }

  // The parser reports how many characters it read; the last is the culprit.
  std::string Place(std::size_t position) const {
    const std::size_t at = std::min(position == 0 ? 0 : position - 1, text_.size());
    const auto line = std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
    const std::size_t newline = at == 0 ? std::string::npos : text_.rfind('\n', at - 1);
    const std::size_t column = newline == std::string::npos ? at + 1 : at - newline;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  // The parser's own words, without its numbering and its position (given
  // once, above).
  static std::string Explain(const nlohmann::detail::exception& error, const std::string& token) {
    if (error.id == 406) return "the number " + token + " is out of range";
    std::string message = error.what();
    if (const std::size_t close = message.find("] "); message.starts_with("[json.exception.") && close != std::string::npos) {
      message.erase(0, close + 2);
    }
    if (message.starts_with("parse error")) {
      if (const std::size_t colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
    }
    return message;
  }

  const std::string& text_;
  json root_;
  std::vector<Open_> open_;
  std::string reason_;
  std::string where_;
};

}  // namespace

nlohmann::json ParseJsonText(const std::string& text, const std::string& file) {
  Reader reader(text);
  const bool ok = nlohmann::json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, true, true);
  if (!ok) {
    if (reader.reason().empty()) throw LevelError(file, "$", "not valid JSON");
    throw LevelError(file, reader.where(), reader.reason());
  }
  return std::move(reader.value());
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    throw LevelError(path.string(), "$", std::filesystem::exists(path, error) ? "cannot be read: not a file"
                                                                              : "cannot be read: there is no such file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelError(path.string(), "$", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) throw LevelError(path.string(), "$", "cannot be read");
  return ParseJsonText(text.str(), path.string());
}

}  // namespace qv
