/*
 * Holds one tagged ball at a time and switches everything that shows it. Entering the trigger runs
 * Hold, which parents the ball to this object, raises its drag and starts the Yes sequence; Yes
 * then pulls and spins the ball once per physics step until Release stops it. The activate flag
 * joins the two ends: a hold needs it false, a release needs it true and the same ball leaving.
 * Start has to find the parent platform and the hum before they can be recoloured or heard.
 */
#include "game/mechanisms/activation_platform.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "game/mechanisms/mechanism_kit.h"
#include "game/shell/audio_manager.h"
#include "game/shell/audio_state.h"

namespace qv {
namespace {

void GiveMaterials(GameObject* object, const std::vector<std::string>& materials) {
  MeshRenderer* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
  if (!renderer) return;
  for (std::size_t slot = 0; slot < materials.size() && slot < 2; ++slot) {
    renderer->SetMaterial(static_cast<int>(slot), materials[slot]);
  }
}

}  // namespace

void ActivationPlatform::DeclareFields(FieldList& fields) {
  fields.Add("particle", particle);
  fields.Add("laser", laser);
  fields.Add("heightBall", heightBall);
  fields.Add("activationBall", activationBall);
  fields.Add("glowGreen", glowGreen);
  fields.Add("glowRed", glowRed);
  fields.Add("ballBody", ballBody);
  fields.Add("platformBody", platformBody);
  fields.Add("activate", activate);
}

bool ActivationPlatform::Validate(std::string& field, std::string& reason) const {
  reason = "must be set";
  if (!heightBall) {
    field = "heightBall";
    reason = "must name the point a held ball is pulled to";
  } else if (!laser) {
    field = "laser";
    reason = "must name the laser barrier the platform switches";
  } else if (glowGreen.empty()) {
    field = "glowGreen";
  } else if (glowRed.empty()) {
    field = "glowRed";
  }
  // Reports just the first missing item. The result rests on `field` arriving empty, since a name
  // left in it by the caller would read as a failure.
  return field.empty();
}

void ActivationPlatform::OnCreate() { mechanism::DefineMaterials(); }

void ActivationPlatform::Start() {
  if (Transform* parent = transform().parent()) activationPlatform = &parent->gameObject();
  audioState = GetComponent<AudioState>();
}

void ActivationPlatform::OnTriggerEnter(Collider& other) {
  if (activate || !other.gameObject().CompareTag("ActivationBall")) return;
  Hold(other.gameObject());
}

void ActivationPlatform::OnTriggerExit(Collider& other) {
  GameObject* ball = activationBall.Get();
  if (!ball || ball != &other.gameObject() || !activate) return;
  Release(*ball);
}

void ActivationPlatform::Hold(GameObject& ball) {
  ball.transform().SetParent(&transform());
  activationBall = &ball;
  Recolour(ball, glowGreen);
  mechanism::Show(particle.Get(), true);
  if (auto* body = ball.GetComponent<Rigidbody>()) {
    // Drag climbs to 40 over one second instead of at once, so the ball keeps some of its speed at
    // first and then settles under the pull.
    TweenFloat(
        body->Id(), [body] { return body->drag; }, [body](float v) { body->drag = v; }, heldDrag,
        dragSeconds);
  }
  activate = true;
  mechanism::Show(laser.Get(), false);
  if (AudioManager* audio = AudioManager::Instance()) audio->ActivationBallOn();
  if (AudioState* hum = audioState.Get()) {
    hum->playAudio = true;
    hum->EnableSound();
  }
  StartSequence(Yes());
}

void ActivationPlatform::Release(GameObject& ball) {
  ball.transform().SetParent(nullptr);
  Recolour(ball, glowRed);
  if (auto* body = ball.GetComponent<Rigidbody>()) body->drag = freeDrag;
  mechanism::Show(particle.Get(), false);
  activate = false;
  mechanism::Show(laser.Get(), true);
  if (AudioManager* audio = AudioManager::Instance()) audio->ActivationBallOff();
  if (AudioState* hum = audioState.Get()) {
    hum->playAudio = false;
    hum->DisableSound();
  }
  StopAllSequences();
}

void ActivationPlatform::Recolour(GameObject& ball, const std::string& glow) {
  GameObject* platform = activationPlatform.Get();
  // Both lists have the platform's two slots: body and glow.
  matPlatform = {platformBody, glow};
  GiveMaterials(platform, matPlatform);
  matBall = matPlatform;
  // The ball wears the glow in slot 0 and its body in slot 1, the reverse of the platform: with
  // the defaults a held pair gets {glowGreen, ballShine} and {activationBody, glowGreen}.
  matBall[0] = glow;
  matBall[1] = ballBody;
  GiveMaterials(&ball, matBall);
}

Sequence ActivationPlatform::Yes() {
  co_await NextPhysicsStep();
  for (;;) {
    GameObject* ball = activationBall.Get();
    Transform* target = heightBall.Get();
    if (!ball) co_return;
    auto* body = ball->GetComponent<Rigidbody>();
    if (body && target) {
      const Vec3 away = ball->transform().position() - target->position();
      // The pull has the same strength at any distance: a ball 2 above the target gets (0, -5, 0).
      // Within about 0.00001 of it no force is added, as normalizing a zero vector would give NaN.
      if (glm::dot(away, away) > 1e-10f) body->AddForce(glm::normalize(away) * -pullForce);
    }
    const Vec3 angles = ball->transform().localEulerAngles();
    // Scaled by the step length, so the turn is 120 degrees a second at any step rate, for example
    // 2.4 degrees in a 0.02 s step.
    ball->transform().SetLocalEulerAngles(angles + Vec3(0, spinDegreesPerSecond * Time::fixedDeltaTime(), 0));
    co_await NextPhysicsStep();
  }
}

}  // namespace qv
