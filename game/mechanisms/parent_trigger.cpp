#include "game/mechanisms/parent_trigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace qv {

void ParentTrigger::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag("Platform")) return;
  Transform& platform = other.transform();
  // A platform carried by this object (its own child) cannot carry it.
  if (platform.IsDescendantOf(&transform())) return;
  transform().SetParent(&platform);
}

void ParentTrigger::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Platform")) return;
  transform().SetParent(nullptr);
}

}  // namespace qv
