#pragma once
// The managers of the first scene that live for the whole run: "FirstStart"
// (the first-run defaults), "GameManager", "AudioManager" with its cue and
// music sources, and "AnalyticsEvents". The sound bank's clips are
// registered with the audio system first if it lacks them. Called by the
// scene builder inside its build batch, so every component is created before
// any starts; copies built again later remove themselves.

namespace qv {

class Engine;

void BuildPersistentManagers(Engine& engine);

}  // namespace qv
