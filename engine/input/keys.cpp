/*
 * Translates keys, pad buttons and pad axes to their text names and back. Both directions use the
 * same tables, where an enumerator's value is its index, so a name that is printed can also be
 * read back. Unknown names give nullopt.
 */
#include "engine/input/keys.h"

#include <array>

namespace qv {
namespace {

// Must keep the order of Key: Key::Shift is 8, and entry 8 is "shift". A new key needs its name at
// the same place, or later names shift.
constexpr std::array<std::string_view, keyCount> keyNames{"left", "right", "up",    "down",  "w",     "a",     "s",
                                                          "d",    "shift", "tab",   "enter", "space", "escape"};
constexpr std::array<std::string_view, padButtonCount> padButtonNames{
    "a", "b", "x", "y", "dpad-up", "dpad-down", "dpad-left", "dpad-right", "start", "back"};
constexpr std::array<std::string_view, 2> padAxisNames{"left-x", "left-y"};

// Linear search for an exact, case-sensitive match; the index found becomes the enumerator.
template <typename Enum, std::size_t N>
std::optional<Enum> Named(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view KeyName(Key key) { return keyNames[static_cast<std::size_t>(key)]; }
std::optional<Key> KeyNamed(std::string_view name) { return Named<Key>(keyNames, name); }
std::string_view PadButtonName(PadButton button) { return padButtonNames[static_cast<std::size_t>(button)]; }
std::optional<PadButton> PadButtonNamed(std::string_view name) { return Named<PadButton>(padButtonNames, name); }
std::string_view PadAxisName(PadAxis axis) { return padAxisNames[static_cast<std::size_t>(axis)]; }
std::optional<PadAxis> PadAxisNamed(std::string_view name) { return Named<PadAxis>(padAxisNames, name); }

}  // namespace qv
