/*
 * Shows and hides a modal text box and stops game time while it is up. Open puts the window and
 * blackout at their starting looks, tweens them in and takes over the back key; Close hides the
 * box, lets time run again and puts back the state that Open saved in AndroidBack.
 */
#include "game/shell/dialog_box.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/shell/android_back.h"
#include "game/shell/audio_manager.h"

namespace qv {

Handle<DialogBox> DialogBox::instance;

void DialogBox::DeclareFields(FieldList& fields) {
  fields.Add("dialogBox", dialogBox);
  fields.Add("window", window);
  fields.Add("textDialogBox", textDialogBox);
  fields.Add("windowScale", windowScale);
}

void DialogBox::OnCreate() {
  if (DialogBox* live = Instance(); live && live != this) {
    gameObject().engine().DestroyImmediate(gameObject());
    return;
  }
  instance = this;
}

void DialogBox::OnDestroy() {
  if (Instance() == this) instance.Reset();
}

void DialogBox::Start() {
  if (dialogBox) blackout = dialogBox->GetComponent<Image>();
}

// Time stands still behind the box, so its tweens run in real time.
void DialogBox::Open(const std::string& textDialog) {
  // Scale and colour are reset before the box is shown, or a second opening would begin with the
  // end values of the last one.
  if (window) window->SetLocalScale(windowScale);
  if (blackout) blackout->SetColor({0, 0, 0, 0});
  if (textDialogBox) textDialogBox->text = textDialog;
  if (dialogBox) dialogBox->SetActive(true);
  if (window) TweenLocalScale(*window, {1, 1, 1}, windowTweenTime).SetUnscaled();
  if (blackout) TweenAlpha(*blackout, blackoutAlpha, windowTweenTime).SetUnscaled();
  if (AudioManager* audio = AudioManager::Instance()) audio->Warning();
  if (AndroidBack* back = AndroidBack::Instance()) {
    // The old state must be saved before it is overwritten, or Close would give back dialogBox
    // itself.
    back->stateSave = back->state;
    back->state = BackState::dialogBox;
  }
  Time::SetTimeScale(0);
}

void DialogBox::Close() {
  Time::SetTimeScale(1);
  if (dialogBox) dialogBox->SetActive(false);
  if (AudioManager* audio = AudioManager::Instance()) audio->Click();
  if (AndroidBack* back = AndroidBack::Instance()) back->state = back->stateSave;
}

}  // namespace qv
