#include "game/control/jump.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/control/controller.h"
#include "game/core/pref_keys.h"
#include "game/shell/audio_manager.h"

namespace qv {

void Jump::DeclareFields(FieldList& fields) {
  fields.Add("jumpPower", jumpPower);
  fields.Add("jumpPowerForward", jumpPowerForward);
}

void Jump::OnTriggerEnter(Collider& other) {
  // The ball's solid sphere launches it; a trigger riding on the ball (its
  // pick-up volume) must not launch it a second time.
  if (other.isTrigger || !other.gameObject().CompareTag("Player")) return;
  Controller* controller = Controller::Instance();
  if (!controller) return;
  controller->jumpPower = jumpPower;
  controller->jumpPowerForward = jumpPowerForward;
  controller->Jump();
  if (AudioManager* audio = AudioManager::Instance()) audio->Jump();
  pref::jumping.Raise();
}

}  // namespace qv
