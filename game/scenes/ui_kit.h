#pragma once
// Building blocks for the game's screens, so that every panel, button and
// label shares one look: navy rounded panels, orange and blue thumb-sized
// buttons, white DejaVu Sans Bold text. Positions are in the 1920 × 1080
// reference canvas; each function creates named objects under `parent`.

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace qv::ui {

inline const Color panelNavy = Color::FromHex(0x1B2A41, 0.9f);
inline const Color panelRim = Color::FromHex(0x3A5276);
inline const Color primaryOrange = Color::FromHex(0xFF8A00);
inline const Color secondaryBlue = Color::FromHex(0x2E86DE);
inline const Color selectedBlue = Color::FromHex(0x7CC4FF);
inline const Color greyedOut = Color::FromHex(0x7A8595);
inline const Color starGold = Color::FromHex(0xFFC83D);
inline const Color textWhite{1, 1, 1, 1};
// A thumb's 44 points even on a phone only 375 points tall in landscape,
// where the reference canvas's 1080 units fill its height.
inline constexpr float buttonHeight = 128;

RectTransform& RectOf(GameObject& object);

// A screen-space canvas scaled from the reference canvas; higher sorting
// orders draw over lower ones.
GameObject& MakeCanvas(Engine& engine, std::string name, int sortingOrder = 0);

// An empty rectangle, centred on its parent unless anchors say otherwise.
GameObject& MakeRect(Engine& engine, std::string name, Transform& parent, Vec2 position, Vec2 size);
// A rectangle stretched over the whole parent.
GameObject& MakeFullScreen(Engine& engine, std::string name, Transform& parent);

GameObject& MakeImage(Engine& engine, std::string name, Transform& parent, Vec2 position, Vec2 size,
                      std::string sprite, Color color = textWhite);
// A full-screen image (blackout, fader) in `color`; it catches taps unless told not to.
GameObject& MakeCover(Engine& engine, std::string name, Transform& parent, Color color, bool catchesTaps = true);
// A rounded navy panel with a lighter rim.
GameObject& MakePanel(Engine& engine, std::string name, Transform& parent, Vec2 position, Vec2 size);

GameObject& MakeLabel(Engine& engine, std::string name, Transform& parent, Vec2 position, Vec2 size,
                      std::string text, int fontSize = 48, TextAnchor alignment = TextAnchor::MiddleCenter,
                      Color color = textWhite);

// A rounded button with a label and/or an icon; `onClick` runs on a click.
struct ButtonLook {
  Color color = primaryOrange;
  std::string label;
  std::string icon;  // a sprite name, drawn left of the label or centred alone
  int fontSize = 48;
};
GameObject& MakeButton(Engine& engine, std::string name, Transform& parent, Vec2 position, Vec2 size,
                       const ButtonLook& look, std::function<void()> onClick);

}  // namespace qv::ui
