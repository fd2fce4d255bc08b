#pragma once
// The trigger volume that travels with the ball: reports the finish line,
// laser beams and fans to Gameplay, lets platforms carry the ball by making
// it their child while it stays on them, and sets the loudness of the ball's
// rolling sound from its speed. On its own child object of the ball, so that
// switching it off at the finish leaves the ball alone.

#include "engine/scene/component.h"

namespace qv {

class AudioSource;
class Rigidbody;

class PlayerTrigger : public Behaviour {
  QV_COMPONENT("PlayerTrigger")
 public:
  // Rolling volume = speed / rollingSpeedScale - rollingOffset, within 0 … 1.
  static constexpr float rollingSpeedScale = 4.25f;
  static constexpr float rollingOffset = 0.5f;
  static float RollingVolume(float speed);

  void DeclareFields(FieldList& fields) override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Handle<GameObject> playerBall;
  Handle<AudioSource> rollingSound;
  Handle<Rigidbody> _Rigidbody;

 private:
  void SetRollingVolume(float volume);
};

}  // namespace qv
