/*
 * Rocks a platform by alternating two coroutines, each adding a relative turn, waiting and
 * starting the other. Because the turns are relative, the return has to be the exact negative of
 * the way out.
 */
#include "game/mechanisms/rotate_platform.h"

#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace qv {

void RotatePlatform::DeclareFields(FieldList& fields) {
  fields.Add("timer", timer);
  fields.Add("pauseTimer", pauseTimer);
  fields.Add("rotateB", rotateB);
  fields.Add("rotateA", rotateA);
  fields.Add("fullRotate", fullRotate);
}

void RotatePlatform::Start() {
  if (fullRotate) return;
  // Overwrites any loaded value: a swing of (0, 0, 30) returns by (0, 0, -30).
  rotateA = -rotateB;
  StartSequence(GoPosB());
}

void RotatePlatform::Swing(const Vec3& by) {
  TweenRotateBy(transform(), by, timer, RotateSpace::World).SetEase(Ease::InOutQuad);
}

Sequence RotatePlatform::GoPosB() {
  Swing(rotateB);
  // Covers the swing and the rest together: 2 s plus 1 s by default, so a new swing starts every 3
  // s.
  co_await WaitForSeconds(timer + pauseTimer);
  StartSequence(GoPosA());
}

Sequence RotatePlatform::GoPosA() {
  Swing(rotateA);
  co_await WaitForSeconds(timer + pauseTimer);
  StartSequence(GoPosB());
}

}  // namespace qv
