#include "app/render_demo.h"

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_showcase.h"
#include "engine/scene/scene_registry.h"

namespace qv {
namespace {

// The showcase is drawing only; boxes under the course give the shadows'
// ground probe something to find.
void AddCourseColliders(Engine& engine) {
  for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
    if (renderer->mesh != "box" || renderer->material != "road") continue;
    renderer->gameObject().AddComponent<BoxCollider>()->size = renderer->size;
  }
}

void BuildRenderDemo(Engine& engine) {
  BuildRenderShowcase(engine);
  AddCourseColliders(engine);
}

}  // namespace

void AddRenderDemo(SceneRegistry& scenes) { scenes.Add(std::string(renderDemoScene), BuildRenderDemo); }

}  // namespace qv
