#include "game/control/magnet.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace qv {

void Magnet::DeclareFields(FieldList& fields) {
  fields.Add("force", force);
  fields.Add("force2", force2);
  fields.Add("distance", distance);
}

void Magnet::OnTriggerStay(Collider& other) {
  // Only the ball's solid sphere is pulled, so a trigger riding on the ball
  // does not double the pull.
  if (other.isTrigger || !other.gameObject().CompareTag("Player")) return;
  Rigidbody* body = other.attachedRigidbody();
  if (!body) return;
  const Vec3 away = other.transform().position() - transform().position();
  const float d = glm::length(away);
  // At the very centre there is no direction to pull along.
  if (d <= 0) return;
  distance = d * 0.5f;
  force2 = force / distance;
  body->AddForce(away / d * force2, ForceMode::Force);
}

}  // namespace qv
