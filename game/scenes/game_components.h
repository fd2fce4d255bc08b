#pragma once
// Registers every component type of the game by its declared name, so that
// level files and scene builders can add them by name. One list for the
// whole game; called once at start-up.

namespace qv {

class ComponentRegistry;

void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace qv
