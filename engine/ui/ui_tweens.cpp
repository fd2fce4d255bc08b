/*
 * Builds each interface tween from a getter, a setter, an end value and a duration, keyed by the
 * id of the element's game object. The lambdas hold the element by reference, so it must stay
 * alive for as long as the tween calls them.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace qv {

TweenHandle TweenAnchoredPosition(RectTransform& rect, const Vec2& end, float duration) {
  return TweenVec2(
      rect.gameObject().Id(), [&rect] { return rect.anchoredPosition(); },
      [&rect](const Vec2& v) { rect.SetAnchoredPosition(v); }, end, duration);
}

TweenHandle TweenSizeDelta(RectTransform& rect, const Vec2& end, float duration) {
  return TweenVec2(
      rect.gameObject().Id(), [&rect] { return rect.sizeDelta(); },
      [&rect](const Vec2& v) { rect.SetSizeDelta(v); }, end, duration);
}

TweenHandle TweenColor(Graphic& graphic, const Color& end, float duration) {
  // The id as first argument selects the generic overload, so this is not a recursive call.
  return TweenColor(
      graphic.gameObject().Id(), [&graphic] { return graphic.color(); },
      [&graphic](const Color& c) { graphic.SetColor(c); }, end, duration);
}

TweenHandle TweenAlpha(Graphic& graphic, float endAlpha, float duration) {
  // The getter returns the whole colour because the setter writes all channels at once.
  return TweenAlpha(
      graphic.gameObject().Id(), [&graphic] { return graphic.color(); },
      [&graphic](const Color& c) { graphic.SetColor(c); }, endAlpha, duration);
}

}  // namespace qv
