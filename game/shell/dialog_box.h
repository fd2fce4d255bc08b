#pragma once
// The menu's modal message box: a line of text in a window that scales in
// over a blackout, with time stopped while it shows. One per menu scene;
// a second copy removes itself on creation.

#include "engine/scene/component.h"
#include "game/shell/back_state.h"

namespace qv {

class Image;
class RectTransform;
class Text;

class DialogBox : public Behaviour {
  QV_COMPONENT("DialogBox")

 public:
  static constexpr float windowTweenTime = 0.25f;
  static constexpr float blackoutAlpha = 0.7f;

  // The live instance, or null.
  static DialogBox* Instance() { return instance.Get(); }

  // Shows the box with `textDialog`; the back key then closes it.
  void Open(const std::string& textDialog);
  // Closes the box and gives the back key its previous state; the box's button.
  void Close();

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

  Handle<GameObject> dialogBox;
  Handle<RectTransform> window;
  Handle<Text> textDialogBox;
  Vec3 windowScale{0.5f, 0.5f, 0.5f};
  Handle<Image> blackout;

 private:
  static Handle<DialogBox> instance;
};

}  // namespace qv
