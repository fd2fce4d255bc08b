#pragma once
// Small helpers shared by the course mechanisms: the materials of their
// lights and glows (defined once in the material library on first use), the
// game's sound switch, the statistics counters and the level HUD's
// button-timer panel, found by name.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/tween/tween_manager.h"

namespace qv {

class GameObject;
class Engine;
class Transform;

namespace mechanism {

// Materials the mechanism prefabs name: "lightRed", "lightGreen",
// "glowGreen", "glowRed", "buttonBase", "buttonBlack", "buttonWhite",
// "activationBody". Safe to call any number of times.
void DefineMaterials();

// The Sound setting of GameManager; on when there is no GameManager.
bool SoundOn();

// Shows or hides an object that may be missing.
void Show(GameObject* object, bool visible);

// Tweens one coordinate (0 x, 1 y, 2 z) of a local position, leaving the
// other two free to change meanwhile; the tween belongs to the object.
TweenHandle TweenLocalAxis(Transform& transform, int axis, float end, float duration);
void SetLocalAxis(Transform& transform, int axis, float value);

// "mm:ss" with at least two digits each, for a count of whole seconds.
std::string MinutesSeconds(int seconds);

// The level HUD's countdown panel of a timed button ("buttonTimer" with the
// text "buttonTimerText"); each call is skipped when the level has no panel.
void ButtonTimerStart(Engine& engine);
void ButtonTimerStop(Engine& engine);
void ButtonTimerText(Engine& engine, const std::string& text);

}  // namespace mechanism
}  // namespace qv
