#pragma once
// The keys and gamepad controls the game answers to, whatever the host that
// reads them (a desktop window, a page, a console script). Hosts map their
// own codes onto these; the console names them as keyName/padButtonName say.

#include <optional>
#include <string_view>

namespace qv {

enum class Key { Left, Right, Up, Down, W, A, S, D, Shift, Tab, Enter, Space, Escape };
inline constexpr int keyCount = static_cast<int>(Key::Escape) + 1;

// A gamepad's buttons by their place (A below, B right), as SDL names them.
enum class PadButton { A, B, X, Y, DPadUp, DPadDown, DPadLeft, DPadRight, Start, Back };
inline constexpr int padButtonCount = static_cast<int>(PadButton::Back) + 1;

// The left stick, each axis -1 … 1, y up.
enum class PadAxis { LeftX, LeftY };

std::string_view KeyName(Key key);
std::optional<Key> KeyNamed(std::string_view name);
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonNamed(std::string_view name);
std::string_view PadAxisName(PadAxis axis);
std::optional<PadAxis> PadAxisNamed(std::string_view name);

}  // namespace qv
