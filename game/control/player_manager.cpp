/*
 * The constructor copies the shared ball list into `ball`; Start then takes the player's choice
 * from the settings and dresses the object's own renderer through Dress, which changes only the
 * renderer it is handed. Contacts are separate from this and just pass the strength of a hit to
 * the audio manager.
 */
#include "game/control/player_manager.h"

#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/core/ball_list.h"
#include "game/core/game_manager.h"
#include "game/shell/audio_manager.h"

namespace qv {

PlayerManager::PlayerManager() : ballRubber(ballRubberMaterial) {
  for (const BallEntry& entry : BallList()) ball.push_back({std::string(entry.model), std::string(entry.skin)});
}

void PlayerManager::DeclareFields(FieldList& fields) {
  fields.Add("selectedBall", selectedBall);
  fields.Add("ballMesh", ballMesh);
  fields.Add("ballRenderer", ballRenderer);
  fields.Add("ballRubber", ballRubber);
}

void PlayerManager::Start() {
  // Without a settings object the value already in `selectedBall` stands.
  if (const GameManager* settings = GameManager::Instance()) selectedBall = settings->SelectedBall();
  // Our renderer holds both the mesh and the materials.
  ballMesh = GetComponent<MeshRenderer>();
  ballRenderer = ballMesh;
  if (MeshRenderer* renderer = ballRenderer.Get()) Dress(*renderer, selectedBall);
}

void PlayerManager::Dress(MeshRenderer& renderer, int index) const {
  // The selected ball comes from the store; a stale index keeps the ball the
  // scene was built with rather than failing.
  if (index < 0 || index >= static_cast<int>(ball.size())) return;
  const BallOptions& options = ball[static_cast<std::size_t>(index)];
  renderer.mesh = options.model;
  renderer.SetMaterial(0, options.skin);
  // Written for every ball, so that going from ball 0 to ball 3 clears the rubber from the slot.
  renderer.SetMaterial(1, index == 0 ? ballRubber : std::string());
}

void PlayerManager::OnContactEnter(const Contact& contact) {
  if (!contact.collider || contact.collider->gameObject().layer() == Layers::IgnoreBounce) return;
  // Only the speed counts, not the direction: a relative velocity of (3, 4, 0) gives 5.
  if (AudioManager* audio = AudioManager::Instance()) audio->BounceBall(glm::length(contact.relativeVelocity));
}

}  // namespace qv
