/*
 * Tweens the entering ball's local x and z to the trigger's world x and z as two separate axis
 * tweens, so nothing here touches its local y.
 */
#include "game/mechanisms/activation_ball_lvl30.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/mechanisms/mechanism_kit.h"

namespace qv {

void ActivationBallLvl30::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("ActivationBall")) return;
  const Vec3 here = transform().position();
  Transform& ball = other.gameObject().transform();
  mechanism::TweenLocalAxis(ball, 0, here.x, slideSeconds).SetEase(Ease::InOutQuad);
  mechanism::TweenLocalAxis(ball, 2, here.z, slideSeconds).SetEase(Ease::InOutQuad);
}

}  // namespace qv
