#pragma once
// One level's button in the level selection. The first time it becomes
// active in a menu scene it reads the level's saved progress and shows its
// locked or open face and the star marks earned; its open face starts the
// level. Owned by the menu scene; the faces are its children.

#include <string>

#include "engine/scene/component.h"

namespace qv {

class LevelButton : public Behaviour {
  QV_COMPONENT("LevelButton")

 public:
  // The open face's click: loads the level. Locked levels have that face
  // switched off, so no check is made here.
  void LoadLevel();

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;

  int levelNum = 0;
  std::string levelPrefs;
  int levelProgress = 0;
  Handle<GameObject> lockButton;
  Handle<GameObject> unlockButton;
  Handle<GameObject> ball1;
  Handle<GameObject> ball2;
  Handle<GameObject> ball3;

 private:
  // Switches on only what the progress value needs; the scene builds the
  // button with its lock face and star marks off.
  void SetFaces();
};

}  // namespace qv
