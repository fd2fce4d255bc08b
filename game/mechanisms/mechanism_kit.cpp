/*
 * Gives the mechanisms their shared materials and thin wrappers over the game's singletons, object
 * visibility and single-axis movement. The wrappers take a missing manager, panel owner or object
 * as normal, so callers need no checks of their own. The axis tween does its writing through
 * SetLocalAxis, which can also be called alone to place an object at once.
 */
#include "game/mechanisms/mechanism_kit.h"

#include "game/core/gameplay.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/render/material_library.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"

namespace qv::mechanism {
namespace {

Material Lit(std::string name, unsigned rgb, float emission, float specular = 0.3f) {
  Material m;
  m.name = std::move(name);
  m.color = Color::FromHex(rgb);
  m.emission = emission;
  m.specular = specular;
  m.shininess = 24;
  return m;
}

}  // namespace

void DefineMaterials() {
  MaterialLibrary& library = MaterialLibrary::Global();
  // One material stands for the whole set: once it is found, none of the others is defined again.
  // A material added below is therefore skipped too if this one is already in the library.
  if (library.Find("glowGreen")) return;
  // Lights and glows carry most of their colour themselves so they read in
  // shade too.
  library.Define(Lit("lightRed", 0xFF3030, 0.85f, 0.6f));
  library.Define(Lit("lightGreen", 0x3DFF6A, 0.85f, 0.6f));
  library.Define(Lit("glowGreen", 0x35E06B, 0.7f, 0.5f));
  library.Define(Lit("glowRed", 0xF0413A, 0.6f, 0.5f));
  library.Define(Lit("buttonBase", 0x3A3F47, 0, 0.2f));
  library.Define(Lit("buttonBlack", 0x22252B, 0.05f, 0.5f));
  library.Define(Lit("buttonWhite", 0xF4F4F0, 0.05f, 0.5f));
  library.Define(Lit("activationBody", 0x59616C, 0, 0.4f));
}

bool SoundOn() {
  const GameManager* game = GameManager::Instance();
  return !game || game->Sound();
}

void Show(GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}

TweenHandle TweenLocalAxis(Transform& transform, int axis, float end, float duration) {
  Transform* t = &transform;
  // The getter and setter keep a raw pointer to the transform, so the tween is registered under
  // the id of the object that owns it.
  return TweenFloat(
      transform.gameObject().Id(), [t, axis] { return t->localPosition()[axis]; },
      [t, axis](float v) { SetLocalAxis(*t, axis, v); }, end, duration);
}

void SetLocalAxis(Transform& transform, int axis, float value) {
  // The position is read afresh on every call, so a running tween writes back the current values
  // of the other two axes, not those from when it began.
  Vec3 p = transform.localPosition();
  p[axis] = value;
  transform.SetLocalPosition(p);
}

std::string MinutesSeconds(int seconds) {
  // 75 gives "01:15" and 6000 gives "100:00". The largest int gives "35791394:07", well within the
  // buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

// The HUD panel of a timed button belongs to the level's run controller; a
// course built without one (a test course) simply has no panel.
void ButtonTimerStart(Engine&) {
  // The controller is found through its singleton, so the engine argument stays unnamed here and
  // in the two functions below.
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->ButtonTimerStart();
}

void ButtonTimerStop(Engine&) {
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->ButtonTimerStop();
}

void ButtonTimerText(Engine&, const std::string& text) {
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->ButtonTimerUpdate(text);
}

}  // namespace qv::mechanism
