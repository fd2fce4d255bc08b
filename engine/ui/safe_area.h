#pragma once
// Fitting an interface container into the screen's safe area: its anchors
// become the safe area's corners as fractions of the screen, so it covers
// exactly that area whatever its parent's size (with zero size delta).

#include "engine/input/screen.h"

namespace qv {

class RectTransform;

struct AnchorPair {
  Vec2 min{0, 0};
  Vec2 max{1, 1};
  bool operator==(const AnchorPair&) const = default;
};

// `area` in screen pixels; a screen without a size gives the full anchors.
AnchorPair SafeAreaAnchors(const Rect& area, Vec2 screen);
// Sets the anchors of `container` for `area` on the current screen.
void FitToSafeArea(RectTransform& container, const Rect& area);

}  // namespace qv
