#pragma once
// A floor button that lowers a row of bollards into the floor when the ball
// rolls over it. A timed one raises them again after `seconds`, counting
// down on the button and in the level HUD. The run controller puts it back
// up at a checkpoint restore (ResetBlackButton, ResetTimer).

#include <string>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "game/scenes/load_check.h"

namespace qv {

class AudioSource;
class SphereCollider;
class TextMesh;

class BlackButton : public Behaviour, public LoadCheck {
  QV_COMPONENT("BlackButton")
 public:
  // The button's local z, up and pressed; the bollards' local y, up and down.
  static constexpr float buttonUp = 0.125f;
  static constexpr float buttonPressed = 0.09f;
  static constexpr float bollardsUp = 0;
  static constexpr float bollardsDown = -0.345f;
  static constexpr float buttonSeconds = 0.5f;
  static constexpr float bollardSeconds = 3.5f;

  void DeclareFields(FieldList& fields) override;
  bool Validate(std::string& field, std::string& reason) const override;
  void OnCreate() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void ResetBlackButton();
  void ResetTimer();

  Handle<Transform> cylinders;
  Handle<GameObject> redLight;
  Handle<GameObject> greenLight;
  bool timer = false;
  int seconds = 10;
  Handle<TextMesh> timerText;
  Handle<AudioSource> bollardAudio;
  Handle<SphereCollider> _collider;
  int timeCount = 0;
  bool pressed = false;

 private:
  Sequence BollardDown();
  Sequence BollardUp();
  void TimeCounter();
  void SetTimerText(const std::string& text);
  void ShowLights(bool canPress);
  void TweenButtonZ(float z);
  void TweenBollardsY(float y);
  void PlayBollards();
};

}  // namespace qv
