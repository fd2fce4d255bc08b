#pragma once
// Tweens of interface values, on the current engine's tween manager. Each is
// attached to the element's object, so KillTweens(transform) stops it too.

#include "engine/tween/tweens.h"

namespace qv {

class RectTransform;
class Graphic;

TweenHandle TweenAnchoredPosition(RectTransform& rect, const Vec2& end, float duration);
TweenHandle TweenSizeDelta(RectTransform& rect, const Vec2& end, float duration);
// Image or text colour; the alpha tween leaves red, green and blue alone.
TweenHandle TweenColor(Graphic& graphic, const Color& end, float duration);
TweenHandle TweenAlpha(Graphic& graphic, float endAlpha, float duration);

}  // namespace qv
