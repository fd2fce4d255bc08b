#pragma once
// The first scene: the title logo and a basketball rolling across on a sky
// background, the splash fader, and the managers that live for the whole run.

namespace qv {

class Engine;

inline constexpr const char* splashSceneName = "Splash";

void BuildSplashScene(Engine& engine);

}  // namespace qv
