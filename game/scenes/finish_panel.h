#pragma once
// The finish panel of a level scene, built in code: the title, three star
// marks over their empty outlines, the counted-up stars and coins, the
// leaderboard and share buttons, and the rating prompt; with the level's
// ShareButton and the games service's leaderboard screen. The panel's
// objects carry the names the run controller and scripts use; owned by the
// level scene.

namespace qv {

class Engine;
class GameObject;
class Gameplay;
class Transform;

// Builds the panel (hidden) under `canvas` and hands its parts to `gameplay`.
void BuildFinishPanel(Engine& engine, Transform& canvas, Gameplay& gameplay);

// The shared resume button leads on after the finish: it gets the pulsing
// highlight, and the greyed face it shows when the next level is not earned.
void AttachFinishResume(Engine& engine, GameObject& resume, Gameplay& gameplay);

}  // namespace qv
