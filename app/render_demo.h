#pragma once
// "RenderDemo": the rendering showcase as a scene of the program, to look at
// until the game's own scenes exist (`quorvel --demo`).

#include <string_view>

namespace qv {

class SceneRegistry;

inline constexpr std::string_view renderDemoScene = "RenderDemo";

void AddRenderDemo(SceneRegistry& scenes);

}  // namespace qv
