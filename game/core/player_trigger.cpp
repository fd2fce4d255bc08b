/*
 * Sorts what the ball touches by tag and passes finish and fan contacts on to Gameplay, while
 * laser contacts only play a sound. Start looks up the ball's audio source and body, which the
 * stay handler then uses to turn speed into volume on every call, whatever the collider's tag.
 */
#include "game/core/player_trigger.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "game/core/gameplay.h"
#include "game/shell/audio_manager.h"

namespace qv {

// Silent up to speed 2.125, 0.5 at 4.25 and full from 6.375 on.
float PlayerTrigger::RollingVolume(float speed) {
  return std::clamp(speed / rollingSpeedScale - rollingOffset, 0.0f, 1.0f);
}

void PlayerTrigger::DeclareFields(FieldList& fields) {
  fields.Add("playerBall", playerBall);
  fields.Add("rollingSound", rollingSound);
  fields.Add("_Rigidbody", _Rigidbody);
}

void PlayerTrigger::Start() {
  if (GameObject* ball = playerBall.Get()) {
    rollingSound = ball->GetComponent<AudioSource>();
    _Rigidbody = ball->GetComponent<Rigidbody>();
  }
  SetRollingVolume(0);
}

void PlayerTrigger::OnTriggerEnter(Collider& other) {
  GameObject& object = other.gameObject();
  Gameplay* gameplay = Gameplay::Instance();
  if (object.CompareTag("Finish")) {
    if (gameplay) gameplay->Finish();
    if (AudioSource* sound = rollingSound.Get()) sound->SetEnabled(false);
    gameObject().SetActive(false);
  } else if (object.CompareTag("Laser")) {
    if (AudioManager* audio = AudioManager::Instance()) audio->HitLaser();
  } else if (object.CompareTag("Fan")) {
    if (gameplay) gameplay->GameOver();
  }
}

void PlayerTrigger::OnTriggerStay(Collider& other) {
  GameObject* ball = playerBall.Get();
  // Parenting happens on stay, not on enter: leaving one platform clears the parent even if the
  // ball already touches another, and the next stay call from that one attaches it again. The
  // parent test skips the call when nothing would change.
  if (ball && other.gameObject().CompareTag("Platform") && ball->transform().parent() != &other.transform()) {
    ball->transform().SetParent(&other.transform());
  }
  const Rigidbody* body = _Rigidbody.Get();
  SetRollingVolume(body ? RollingVolume(glm::length(body->velocity)) : 0);
}

void PlayerTrigger::OnTriggerExit(Collider& other) {
  GameObject* ball = playerBall.Get();
  if (ball && other.gameObject().CompareTag("Platform")) ball->transform().SetParent(nullptr);
  SetRollingVolume(0);
}

void PlayerTrigger::SetRollingVolume(float volume) {
  if (AudioSource* sound = rollingSound.Get()) sound->volume = volume;
}

}  // namespace qv
