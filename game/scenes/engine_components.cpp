/*
 * Fills a ComponentRegistry with the engine's physics, audio and UI types, then hands the same
 * registry on for the render types.
 */
#include "game/scenes/engine_components.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/convex_mesh_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/render_components.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace qv {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Rigidbody>();
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<ConvexMeshCollider>();
  registry.Register<MeshCollider>();
  registry.Register<HingeJoint>();
  registry.Register<AudioSource>();
  registry.Register<Canvas>();
  registry.Register<CanvasScaler>();
  registry.Register<Image>();
  registry.Register<Text>();
  registry.Register<Button>();
  registry.Register<Slider>();
  // The render types are entered by an engine function, so their list is not repeated here.
  RegisterRenderComponents(registry);
}

}  // namespace qv
