#pragma once
// Makes the engine's own components known by name to level files.

namespace qv {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace qv
