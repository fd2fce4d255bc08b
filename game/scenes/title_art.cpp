/*
 * Draws the logo and the ball from plain labels and images, with no picture of their own. The logo
 * measures its letters first, then lays the word out once per layer, from shadow through outline
 * to the coloured face. The fitted variant wraps that logo in a root and adds the component that
 * shrinks it to the room available.
 */
#include "game/scenes/title_art.h"

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/shell/fit_width.h"
#include "game/scenes/ui_kit.h"

namespace qv::ui {

namespace {

constexpr std::string_view title = "QUORVEL";
const Color logoOrange = Color::FromHex(0xFF7A00);
const Color logoYellow = Color::FromHex(0xFFD93D);
const Color logoOutline = Color::FromHex(0x5A2300);
const Color logoShadow{0, 0, 0, 0.35f};
const Color ballOrange = Color::FromHex(0xE8731C);
const Color ballSeam = Color::FromHex(0x1E1410);

// Blends each channel, alpha included, in a straight line: t = 0 gives a and t = 1 gives b.
// Nothing is clamped, so callers keep t within that range.
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Letter advances measured with the interface font; a fixed share of the
// size when no font could be read, so the logo still lays out.
std::vector<float> LetterWidths(int letterSize) {
  std::vector<float> widths;
  for (char letter : title) {
    Text probe(std::string(1, letter), letterSize);
    const float measured = probe.PreferredSize().x;
    // At size 200 an unmeasured letter takes 144 units, which makes the seven-letter word 1008
    // wide.
    widths.push_back(measured > 0 ? measured : letterSize * 0.72f);
  }
  return widths;
}

void AddLetter(Engine& engine, Transform& parent, char letter, Vec2 at, Vec2 size, int letterSize, Color color) {
  MakeLabel(engine, std::string(1, letter), parent, at, size, std::string(1, letter), letterSize,
            TextAnchor::MiddleCenter, color);
}

}  // namespace

// The outline is the word drawn eight times around the letters in the dark
// colour, the face one letter at a time so the colour runs across the word.
GameObject& MakeTitleLogo(Engine& engine, std::string name, Transform& parent, Vec2 position, int letterSize) {
  const std::vector<float> widths = LetterWidths(letterSize);
  float total = 0;
  for (float w : widths) total += w;
  // The spare width and height hold the outline and shadow: at size 200 the box is 100 wider than
  // the word, while the outline reaches out 9.
  const Vec2 box{total + letterSize * 0.5f, letterSize * 1.4f};
  GameObject& logo = MakeRect(engine, std::move(name), parent, position, box);
  const float outline = letterSize * 0.045f;
  // The diagonals use 0.7 on each axis, a length of about 0.99, so the outline is equally thick
  // all round.
  const std::vector<Vec2> ring = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};
  struct Layer {
    Vec2 offset;
    Color color;
    bool face;
  };
  // The order is the stacking order, with the face last. One shadow, eight outlines and one face
  // over seven letters make 70 labels.
  std::vector<Layer> layers = {{{outline * 0.6f, -outline * 2.2f}, logoShadow, false}};
  for (Vec2 dir : ring) layers.push_back({dir * outline, logoOutline, false});
  layers.push_back({{0, 0}, logoOrange, true});
  for (const Layer& layer : layers) {
    float x = -total / 2;
    for (std::size_t i = 0; i < title.size(); ++i) {
      // Runs from 0 at the first letter to 1 at the last, so the fourth of seven gets 0.5. The
      // test avoids dividing by zero for a one-letter title.
      const float t = title.size() > 1 ? static_cast<float>(i) / static_cast<float>(title.size() - 1) : 0;
      const Color color = layer.face ? Mix(logoOrange, logoYellow, t) : layer.color;
      // x is the letter's left edge, while labels are placed by their centre. Boxes wider than the
      // advance overlap, but the centred text keeps its spacing.
      AddLetter(engine, logo.transform(), title[i], {x + widths[i] / 2 + layer.offset.x, layer.offset.y},
                {widths[i] * 1.3f, box.y}, letterSize, color);
      x += widths[i];
    }
  }
  return logo;
}

GameObject& MakeFittedTitleLogo(Engine& engine, std::string name, Transform& parent, RectTransform& room,
                                Vec2 position, int letterSize, float restScale, float keepFree) {
  // Fitting acts on the inner letters, which leaves the root's own scale free for animation. The
  // root's size is filled in once the letters have been measured.
  GameObject& root = MakeRect(engine, std::move(name), parent, position, {0, 0});
  GameObject& letters = MakeTitleLogo(engine, "titleArt", root.transform(), {0, 0}, letterSize);
  const Vec2 size = RectOf(letters).sizeDelta();
  RectOf(root).SetSizeDelta(size);
  auto* fit = letters.AddComponent<FitWidth>();
  fit->room = &room;
  fit->keepFree = keepFree;
  // The width is taken at the root's resting scale: a 1000-unit logo resting at 1.2 counts as
  // 1200.
  fit->width = size.x * restScale;
  return root;
}

GameObject& MakeBasketBall(Engine& engine, std::string name, Transform& parent, Vec2 position, float diameter) {
  GameObject& ball = MakeImage(engine, std::move(name), parent, position, {diameter, diameter}, "Circle", ballOrange);
  ball.GetComponent<Image>()->raycastTarget = false;
  // Seams scale with the ball: at diameter 220 they are 9.9 thick and 198 long, ending 11 units
  // short of the edge.
  const float seam = diameter * 0.045f;
  const auto addSeam = [&](const char* seamName, Vec2 at, Vec2 size, const char* sprite) {
    MakeImage(engine, seamName, ball.transform(), at, size, sprite, ballSeam).GetComponent<Image>()->raycastTarget = false;
  };
  addSeam("seamAcross", {0, 0}, {diameter * 0.9f, seam}, "");
  addSeam("seamDown", {0, 0}, {seam, diameter * 0.9f}, "");
  addSeam("rim", {0, 0}, {diameter, diameter}, "Ring");
  return ball;
}

}  // namespace qv::ui
