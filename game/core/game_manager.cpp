/*
 * Keeps the settings in memory for quick reading, while most setters pass a new value on to the
 * store and, for sound and music, to the audio manager. OnCreate settles which copy is the single
 * instance and prepares the device; Start then loads the saved values through the same setters.
 * The coin balance also goes to a registered text while the menu is shown.
 */
#include "game/core/game_manager.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/platform/platform.h"
#include "engine/scene/game_object.h"
#include "game/control/controller.h"
#include "game/core/pref_keys.h"
#include "game/shell/audio_manager.h"

namespace qv {

Handle<GameManager> GameManager::instance;

void GameManager::SetCoins(int value) {
  _coins = value;
  if (currentLevel == 0) ShowCoinText();
  // The balance is stored as a float, which holds whole numbers exactly up to 16,777,216.
  pref::coins.Set(static_cast<float>(value));
}

void GameManager::SetSelectedBall(int value) {
  _selectedBall = value;
  pref::selectedBall.Set(value);
}

void GameManager::SetBallSpeed(int value) {
  _ballSpeed = value;
  pref::ballSpeed.Set(value);
}

void GameManager::SetTiltSensitivity(int value) {
  _tiltSensitivity = value;
  pref::tiltSensitivity.Set(value);
}

void GameManager::SetGraphicsQuality(int value) {
  _graphicsQuality = value;
  pref::graphicsQuality.Set(value);
}

int GameManager::ControlInEffect() const {
  return Input::tiltAvailable() ? _control : Controller::joystickControl;
}

void GameManager::SetControl(int value) {
  _control = value;
  pref::control.Set(value);
}

void GameManager::SetSound(bool value) {
  _sound = value;
  // The audio manager has its own flag. With no audio manager alive, the choice still reaches the
  // field and the store.
  if (AudioManager* audio = AudioManager::Instance()) audio->sound = value;
  pref::sound.SetBool(value);
}

void GameManager::SetMusic(bool value) {
  _music = value;
  if (AudioManager* audio = AudioManager::Instance()) audio->music = value;
  pref::music.SetBool(value);
}

void GameManager::SetControlSelect(bool value) {
  _controlSelect = value;
  pref::controlSelect.SetBool(value);
}

void GameManager::SetMultiTouch(bool value) {
  _multiTouch = value;
  // A run without input (some tools and tests) has nothing to switch.
  if (Input::System()) Input::SetMultiTouchEnabled(value);
}

void GameManager::SetAutoGraphics(bool value) {
  _autoGraphics = value;
  pref::autoGraphics.SetBool(value);
}

void GameManager::SetPrivacyConsent(bool value) {
  _privacyConsent = value;
  pref::privacyConsent.SetBool(value);
}

bool GameManager::Ghost() const { return Prefs::GetInt(pref::ghost.key, pref::ghost.defaultValue) == 1; }

void GameManager::SetGhost(bool value) { pref::ghost.SetBool(value); }

void GameManager::SetCoinTextReceiver(Component& owner, std::function<void(int)> show) {
  coinTextOwner = &owner;
  coinTextShow = std::move(show);
}

void GameManager::ClearCoinTextReceiver() {
  coinTextOwner.Reset();
  coinTextShow = nullptr;
}

void GameManager::ShowCoinText() {
  // The handle turns empty once the owner is destroyed, which keeps the function from running for
  // a text that is gone.
  if (coinTextOwner && coinTextShow) coinTextShow(_coins);
}

void GameManager::DeclareFields(FieldList& fields) {
  fields.Add("currentLevel", currentLevel);
  fields.Add("restartLevel", restartLevel);
  fields.Add("_screenWidth", _screenWidth);
  fields.Add("_screenHeight", _screenHeight);
}

void GameManager::OnCreate() {
  // A second copy removes its whole object and returns here, before it can replace the live
  // instance or touch the device settings.
  if (GameManager* live = Instance(); live && live != this) {
    gameObject().engine().DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  gameObject().engine().DontDestroyOnLoad(gameObject());
  ApplyDeviceSettings();
}

void GameManager::ApplyDeviceSettings() {
  if (auto* platform = gameObject().engine().GetSystem<PlatformSystem>()) {
    platform->sleepTimeout = SleepTimeout::NeverSleep;
    platform->targetFrameRate = targetFrameRate;
  }
  // Multi-touch starts off; Gameplay switches it on during the countdown when the control in
  // effect is not tilt.
  SetMultiTouch(false);
}

// Loading waits for Start because FirstStart writes missing defaults in its OnCreate, and the
// values have to be there first.
void GameManager::Start() { LoadSettings(); }

// Each value goes through its setter, so it is written straight back to the
// store (bools as 1 or 0) and reaches the audio manager.
void GameManager::LoadSettings() {
  // The coin balance is not loaded here: it stays 0 until SetCoins is called.
  SetSelectedBall(pref::selectedBall.Get());
  SetBallSpeed(pref::ballSpeed.Get());
  SetTiltSensitivity(pref::tiltSensitivity.Get());
  SetControl(pref::control.Get());
  SetSound(pref::sound.GetBool());
  SetMusic(pref::music.GetBool());
  SetGraphicsQuality(pref::graphicsQuality.Get());
  SetControlSelect(pref::controlSelect.GetBool());
  SetAutoGraphics(pref::autoGraphics.GetBool());
  SetPrivacyConsent(pref::privacyConsent.GetBool());
  TakeScreenSize();
}

void GameManager::TakeScreenSize() {
  _screenWidth = Screen::width();
  _screenHeight = Screen::height();
}

void GameManager::OnScreenResized() { TakeScreenSize(); }

void GameManager::OnDestroy() {
  // A duplicate being destroyed must leave the live instance registered, hence the test.
  if (Instance() == this) instance.Reset();
}

}  // namespace qv
