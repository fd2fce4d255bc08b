/*
 * Turns a level's saved progress into the look of its button, and starts the level on a click.
 * OnCreate reads the progress once and SetFaces applies it, so later changes to the saved value do
 * not show on this object.
 */
#include "game/menus/level_button.h"

#include "engine/scene/game_object.h"
#include "game/core/pref_keys.h"
#include "game/menus/menu_calls.h"
#include "game/shell/android_back.h"

namespace qv {

namespace {

void Show(const Handle<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void LevelButton::DeclareFields(FieldList& fields) {
  fields.Add("levelNum", levelNum);
  fields.Add("levelPrefs", levelPrefs);
  fields.Add("levelProgress", levelProgress);
  fields.Add("lockButton", lockButton);
  fields.Add("unlockButton", unlockButton);
  fields.Add("ball1", ball1);
  fields.Add("ball2", ball2);
  fields.Add("ball3", ball3);
}

void LevelButton::OnCreate() {
  levelPrefs = pref::LevelProgressKey(levelNum);
  levelProgress = Prefs::GetInt(levelPrefs);
  SetFaces();
}

void LevelButton::SetFaces() {
  switch (levelProgress) {
    case 0:
      Show(lockButton, true);
      Show(unlockButton, false);
      break;
    case 1:
      Show(lockButton, false);
      Show(unlockButton, true);
      break;
    // The star cases fall through from high to low: progress 3 enters at case 3, shows ball2, then
    // ball1 and the open face, and leaves ball3 untouched.
    case 4:
      Show(ball3, true);
      [[fallthrough]];
    case 3:
      Show(ball2, true);
      [[fallthrough]];
    case 2:
      Show(ball1, true);
      Show(unlockButton, true);
      break;
    // Any other value switches nothing, so the button stays as the scene built it.
    default:
      break;
  }
}

void LevelButton::LoadLevel() {
  menu::LoadLevel(levelNum);
  menu::PlayClick();
  AndroidBack::SetState(BackState::none);
  menu::ReportSelectedLevel(levelNum);
}

}  // namespace qv
