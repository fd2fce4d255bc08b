/*
 * Runs a press as a chain of sequences and a one-second tick. The press sinks the button, then the
 * bollards, and an untimed button stops there until a reset; a timed one also starts TimeCounter,
 * which counts down and hands over to BollardUp. The sphere collider is the lock: it goes off with
 * the press and comes on at the end of BollardUp or in a reset, so a second press can't start
 * while the first is running.
 */
#include "game/mechanisms/black_button.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tweens.h"
#include "game/core/pref_keys.h"
#include "game/mechanisms/mechanism_kit.h"
#include "game/shell/audio_manager.h"

namespace qv {
namespace {

constexpr float timerPeriod = 1;

}  // namespace

void BlackButton::DeclareFields(FieldList& fields) {
  fields.Add("cylinders", cylinders);
  fields.Add("redLight", redLight);
  fields.Add("greenLight", greenLight);
  fields.Add("timer", timer);
  fields.Add("seconds", seconds);
  fields.Add("timerText", timerText);
  fields.Add("timeCount", timeCount);
  fields.Add("pressed", pressed);
}

bool BlackButton::Validate(std::string& field, std::string& reason) const {
  reason = "must be set";
  if (!cylinders)
    field = "cylinders";
  else if (!redLight)
    field = "redLight";
  else if (!greenLight)
    field = "greenLight";
  else if (timer && !timerText)
    field = "timerText", reason = "must name the countdown text of a timed button";
  else if (timer && seconds < 0)
    field = "seconds", reason = "must not be negative";
  // An untimed button passes without a text and with any `seconds`; a timed one may use 0. `field`
  // must come in empty, as its emptiness is the result.
  return field.empty();
}

void BlackButton::OnCreate() { mechanism::DefineMaterials(); }

void BlackButton::Start() {
  pressed = false;
  _collider = GetComponent<SphereCollider>();
  if (Transform* bollards = cylinders.Get()) bollardAudio = bollards->GetComponent<AudioSource>();
}

void BlackButton::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The ball's solid sphere and its pick-up volume may enter in one step;
  // the first press switches the volume off for the second.
  SphereCollider* volume = _collider.Get();
  if (volume && !volume->enabled()) return;
  pressed = true;
  if (volume) volume->SetEnabled(false);
  StartSequence(BollardDown());
  pref::buttons.Raise();
}

Sequence BlackButton::BollardDown() {
  if (AudioManager* audio = AudioManager::Instance()) audio->RedButton();
  ShowLights(false);
  TweenButtonZ(buttonPressed);
  if (timer) {
    // One more than `seconds`, because the tick takes one off before it shows the number. With 10,
    // the count starts at 11, the first tick shows 10 and the eleventh shows 0.
    timeCount = seconds + 1;
    InvokeRepeating(&BlackButton::TimeCounter, 0, timerPeriod);
    mechanism::ButtonTimerStart(gameObject().engine());
  }
  co_await WaitForSeconds(buttonSeconds);
  TweenBollardsY(bollardsDown);
  if (AudioSource* motor = bollardAudio.Get()) motor->SetEnabled(true);
  PlayBollards();
}

void BlackButton::TimeCounter() {
  // Zero stays on display for one period; the tick after it ends the count. With `seconds` at 10
  // that is the twelfth tick, 11 seconds after the first.
  if (timeCount <= 0) {
    CancelInvoke();
    StartSequence(BollardUp());
    mechanism::ButtonTimerStop(gameObject().engine());
    return;
  }
  --timeCount;
  SetTimerText(mechanism::MinutesSeconds(timeCount));
}

Sequence BlackButton::BollardUp() {
  TweenBollardsY(bollardsUp);
  PlayBollards();
  co_await WaitForSeconds(bollardSeconds);
  TweenButtonZ(buttonUp);
  co_await WaitForSeconds(buttonSeconds);
  // Pressable again 4 seconds after the rise starts: 3.5 for the bollards and 0.5 for the button.
  if (SphereCollider* volume = _collider.Get()) volume->SetEnabled(true);
  ShowLights(true);
}

// What could still move the parts is stopped along with placing them: a live tween would pull them
// off their rest position, a waiting BollardDown would lower the bollards later and a tick could
// start BollardUp.
void BlackButton::ResetBlackButton() {
  CancelInvoke();
  KillTweens(transform());
  if (Transform* bollards = cylinders.Get()) KillTweens(*bollards);
  StopAllSequences();
  if (AudioSource* motor = bollardAudio.Get()) motor->Stop();
  if (Transform* bollards = cylinders.Get()) mechanism::SetLocalAxis(*bollards, 1, bollardsUp);
  mechanism::SetLocalAxis(transform(), 2, buttonUp);
  if (SphereCollider* volume = _collider.Get()) volume->SetEnabled(true);
  ShowLights(true);
}

void BlackButton::ResetTimer() {
  // Cancels the tick first, so no later tick overwrites the cleared count and text.
  ResetBlackButton();
  timeCount = 0;
  SetTimerText(mechanism::MinutesSeconds(0));
  mechanism::ButtonTimerStop(gameObject().engine());
}

void BlackButton::SetTimerText(const std::string& text) {
  if (TextMesh* display = timerText.Get()) display->text = text;
  mechanism::ButtonTimerText(gameObject().engine(), text);
}

void BlackButton::ShowLights(bool canPress) {
  mechanism::Show(redLight.Get(), canPress);
  mechanism::Show(greenLight.Get(), !canPress);
}

void BlackButton::TweenButtonZ(float z) {
  mechanism::TweenLocalAxis(transform(), 2, z, buttonSeconds).SetEase(Ease::InOutSine);
}

void BlackButton::TweenBollardsY(float y) {
  if (Transform* bollards = cylinders.Get()) {
    mechanism::TweenLocalAxis(*bollards, 1, y, bollardSeconds).SetEase(Ease::InOutSine);
  }
}

void BlackButton::PlayBollards() {
  AudioSource* motor = bollardAudio.Get();
  if (motor && mechanism::SoundOn()) motor->Play();
}

}  // namespace qv
