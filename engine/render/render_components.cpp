/*
 * Registers twelve component types, one call each, with the registry the caller passes in, and
 * keeps no state of its own. The type is given as a template argument alone, so a further
 * component needs both its header included above and a Register line in the function below.
 */
#include "engine/render/render_components.h"

#include "engine/render/antialiasing.h"
#include "engine/render/drop_shadow.h"
#include "engine/render/brightness_contrast_gamma.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/halo.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mobile_bloom.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sky.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/component_registry.h"

namespace qv {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>();
  registry.Register<Camera>();
  registry.Register<Light>();
  registry.Register<Fog>();
  registry.Register<Sky>();
  registry.Register<DropShadow>();
  registry.Register<Halo>();
  registry.Register<ParticleBurst>();
  registry.Register<TextMesh>();
  registry.Register<BrightnessContrastGamma>();
  registry.Register<MobileBloom>();
  registry.Register<Antialiasing>();
}

}  // namespace qv
