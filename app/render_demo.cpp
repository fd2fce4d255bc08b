#include "app/render_demo.h"

#include "engine/render/render_showcase.h"
#include "engine/scene/scene_registry.h"

namespace qv {

void AddRenderDemo(SceneRegistry& scenes) { scenes.Add(std::string(renderDemoScene), BuildRenderShowcase); }

}  // namespace qv
