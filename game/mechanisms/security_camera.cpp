/*
 * Turns a camera head a little towards the ball in each late frame step, while a repeating call
 * blinks its light independently. The head and light are required at load; a missing ball only
 * leaves the head still.
 */
#include "game/mechanisms/security_camera.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/mechanisms/mechanism_kit.h"

namespace qv {

void SecurityCamera::DeclareFields(FieldList& fields) {
  fields.Add("playerBall", playerBall);
  fields.Add("cameraHead", cameraHead);
  fields.Add("redLight", redLight);
  fields.Add("lightState", lightState);
  fields.Add("damping", damping);
}

bool SecurityCamera::Validate(std::string& field, std::string& reason) const {
  reason = "must be set";
  if (!cameraHead)
    field = "cameraHead";
  else if (!redLight)
    field = "redLight";
  // The reason is filled in beforehand even on success, so the result rests on the field name,
  // which must arrive empty.
  return field.empty();
}

void SecurityCamera::OnCreate() { mechanism::DefineMaterials(); }

void SecurityCamera::Start() { InvokeRepeating(&SecurityCamera::RedLight, 0, blinkPeriod); }

void SecurityCamera::RedLight() {
  // The flag holds what to show next, not what is shown now. From its default of false, the call
  // at start hides the light and the one 0.8 s later shows it.
  mechanism::Show(redLight.Get(), lightState);
  lightState = !lightState;
}

void SecurityCamera::LateFrameStep() {
  Transform* head = cameraHead.Get();
  Transform* ball = playerBall.Get();
  if (!head || !ball) return;
  const Vec3 towards = ball->position() - head->position();
  // Right on top of the head there is no direction to look along.
  if (glm::dot(towards, towards) < 1e-8f) return;
  const Quat look = LookRotation(towards, Up);
  // Turns by a share of the remaining angle, so the head slows as it closes in: with damping 1 at
  // 60 frames a second, about 1/60 of it per frame.
  head->SetRotation(Slerp(head->rotation(), look, Time::deltaTime() * static_cast<float>(damping)));
}

}  // namespace qv
