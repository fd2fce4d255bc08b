#pragma once
// Makes the rendering components known by name to level files and tools.

namespace qv {

class ComponentRegistry;

// MeshRenderer, Camera, Light, Fog, Sky, DropShadow, Halo, ParticleBurst,
// TextMesh, BrightnessContrastGamma, MobileBloom, Antialiasing.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace qv
