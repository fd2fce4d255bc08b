/*
 * Creates the interface objects that the screens are composed of, each with a rect transform and
 * on the interface layer. The functions build on one another: MakeRect places a bare rectangle,
 * images, labels and stretched rectangles start from it, and panels and buttons combine those.
 * Each returns the outermost object, so callers can re-anchor it or fetch its components
 * afterwards.
 */
#include "game/scenes/ui_kit.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace qv::ui {
namespace {

constexpr float iconShare = 0.6f;  // of the button's height
// A label keeps these shares of its button's height free: at the button's
// ends, from its icon, and above and below.
constexpr float labelEndMargin = 0.15f;
constexpr float labelIconGap = 0.1f;
constexpr float labelEdgeMargin = 0.08f;
constexpr float rimWidth = 6;

// The rect transform has to be supplied at creation, because RectOf accepts no other kind of
// transform.
GameObject& NewRectObject(Engine& engine, std::string name, Transform& parent) {
  return engine.CreateObject(std::move(name), &parent, std::make_unique<RectTransform>());
}

}  // namespace

// Precondition: the object was created with a rect transform, as those made here are. Passing a
// plain scene object trips the assertion.
RectTransform& RectOf(GameObject& object) {
  auto* rect = dynamic_cast<RectTransform*>(&object.transform());
  QV_ASSERT(rect, "interface objects carry a rect transform");
  return *rect;
}

GameObject& MakeCanvas(Engine& engine, std::string name, int sortingOrder) {
  GameObject& object = engine.CreateObject(std::move(name), nullptr, std::make_unique<RectTransform>());
  object.SetLayer(Layers::UI);
  object.AddComponent<CanvasScaler>();
  object.AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return object;
}

GameObject& MakeRect(Engine& engine, std::string name, Transform& parent, Vec2 position, Vec2 size) {
  GameObject& object = NewRectObject(engine, std::move(name), parent);
  object.SetLayer(Layers::UI);
  RectTransform& rect = RectOf(object);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

GameObject& MakeFullScreen(Engine& engine, std::string name, Transform& parent) {
  GameObject& object = MakeRect(engine, std::move(name), parent, {0, 0}, {0, 0});
  // With the anchors on opposite corners, the size delta becomes the difference from the parent's
  // size, so the zero set by MakeRect means an exact fit.
  RectOf(object).SetAnchors({0, 0}, {1, 1});
  return object;
}

GameObject& MakeImage(Engine& engine, std::string name, Transform& parent, Vec2 position, Vec2 size,
                      std::string sprite, Color color) {
  GameObject& object = MakeRect(engine, std::move(name), parent, position, size);
  auto* image = object.AddComponent<Image>(std::move(sprite));
  image->SetColor(color);
  return object;
}

GameObject& MakeCover(Engine& engine, std::string name, Transform& parent, Color color, bool catchesTaps) {
  GameObject& object = MakeFullScreen(engine, std::move(name), parent);
  auto* image = object.AddComponent<Image>();
  image->SetColor(color);
  // Set apart from the colour, so even a fully transparent cover can block taps.
  image->raycastTarget = catchesTaps;
  return object;
}

GameObject& MakePanel(Engine& engine, std::string name, Transform& parent, Vec2 position, Vec2 size) {
  GameObject& object = MakeRect(engine, std::move(name), parent, position, size);
  object.AddComponent<Image>("PanelRim")->SetColor(panelRim);
  GameObject& face = MakeFullScreen(engine, "face", object.transform());
  // A negative delta insets the stretched face by the rim's width on each side: a 1000 by 560
  // panel gets a 988 by 548 face, and the root's image shows around it as the rim.
  RectOf(face).SetSizeDelta({-2 * rimWidth, -2 * rimWidth});
  auto* image = face.AddComponent<Image>("Panel");
  image->SetColor(panelNavy);
  // Taps pass through the face to the root's image, so the panel takes them as one object.
  image->raycastTarget = false;
  return object;
}

GameObject& MakeLabel(Engine& engine, std::string name, Transform& parent, Vec2 position, Vec2 size,
                      std::string text, int fontSize, TextAnchor alignment, Color color) {
  GameObject& object = MakeRect(engine, std::move(name), parent, position, size);
  auto* label = object.AddComponent<Text>(std::move(text), fontSize);
  label->alignment = alignment;
  // Text takes no taps, so a label lying on a button does not keep presses from it.
  label->raycastTarget = false;
  label->SetColor(color);
  return object;
}

GameObject& MakeButton(Engine& engine, std::string name, Transform& parent, Vec2 position, Vec2 size,
                       const ButtonLook& look, std::function<void()> onClick) {
  GameObject& object = MakeImage(engine, std::move(name), parent, position, size, "Button", look.color);
  auto* button = object.AddComponent<Button>();
  // An empty function is allowed and gives a button without a listener.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  const float iconSize = size.y * iconShare;
  const bool both = !look.icon.empty() && !look.label.empty();
  if (!look.icon.empty()) {
    // Beside a label, the icon's centre lies half the button's height from the left end: on a 360
    // by 128 button at x = -116, with a size of 76.8.
    const Vec2 at = both ? Vec2{-size.x / 2 + size.y / 2, 0} : Vec2{0, 0};
    MakeImage(engine, "icon", object.transform(), at, {iconSize, iconSize}, look.icon).GetComponent<Image>()->raycastTarget =
        false;
  }
  if (!look.label.empty()) {
    // On that 360 by 128 button the icon ends at -77.6, so the label runs from -64.8 to 160.8:
    // 225.6 wide, centred at 48. Without an icon it runs from -160.8 to 160.8, centred at 0.
    const float iconRight = -size.x / 2 + size.y / 2 + iconSize / 2;
    const float left = both ? iconRight + size.y * labelIconGap : -size.x / 2 + size.y * labelEndMargin;
    const float right = size.x / 2 - size.y * labelEndMargin;
    GameObject& label = MakeLabel(engine, "label", object.transform(), {(left + right) / 2, 0},
                                  {right - left, size.y * (1 - 2 * labelEdgeMargin)}, look.label, look.fontSize);
    // Texts change (a price, "NEXT"), and a long one is set smaller, not past the edge.
    label.GetComponent<Text>()->bestFit = true;
  }
  return object;
}

}  // namespace qv::ui
