#include "game/control/look_at.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace qv {

void LookAt::DeclareFields(FieldList& fields) {
  fields.Add("m_Target", m_Target);
  fields.Add("speed", speed);
  fields.Add("_speed", _speed);
  fields.Add("lTargetDir", lTargetDir);
}

void LookAt::OnEnable() {
  KillTweens(Id());
  TweenFloat(Id(), [this] { return _speed; }, [this](float value) { _speed = value; }, speed, speedRiseDuration);
}

void LookAt::OnDisable() {
  // Otherwise the rise would go on writing the rate while the camera is left alone.
  KillTweens(Id());
  _speed = 0;
}

void LookAt::LateFrameStep() {
  const Transform* ball = m_Target.Get();
  if (!ball) return;
  lTargetDir = ball->position() - transform().position();
  // Looking at a point the camera sits on has no direction.
  if (glm::dot(lTargetDir, lTargetDir) < 1e-12f) return;
  // The factor grows with the time since the application started, so a camera
  // enabled late turns to face the ball almost at once.
  const float factor = std::clamp(static_cast<float>(Time::time()) * _speed, 0.0f, 1.0f);
  transform().SetRotation(Nlerp(transform().rotation(), LookRotation(lTargetDir, Up), factor));
}

}  // namespace qv
