#pragma once
// The player's settings, the coin balance and the level being played: one
// instance for the whole run, created in the first scene and kept across
// scene loads. Every setting is written through to the preference store the
// moment it changes (all but MultiTouch). Reached through Instance().

#include <functional>

#include "engine/scene/component.h"

namespace qv {

class GameManager : public Behaviour {
  QV_COMPONENT("GameManager")

 public:
  static constexpr int targetFrameRate = 60;

  // The live instance, or null.
  static GameManager* Instance() { return instance.Get(); }

  int Coins() const { return _coins; }
  void SetCoins(int value);
  int SelectedBall() const { return _selectedBall; }
  void SetSelectedBall(int value);
  int BallSpeed() const { return _ballSpeed; }
  void SetBallSpeed(int value);
  int TiltSensitivity() const { return _tiltSensitivity; }
  void SetTiltSensitivity(int value);
  int GraphicsQuality() const { return _graphicsQuality; }
  void SetGraphicsQuality(int value);
  int Control() const { return _control; }
  void SetControl(int value);
  // The control the ball obeys: the saved one, or the joystick on a device
  // that has nothing to tilt with (the saved choice stays for when it has).
  int ControlInEffect() const;
  bool Sound() const { return _sound; }
  void SetSound(bool value);
  bool Music() const { return _music; }
  void SetMusic(bool value);
  bool ControlSelect() const { return _controlSelect; }
  void SetControlSelect(bool value);
  // Switches the engine's multi-touch input; never stored.
  bool MultiTouch() const { return _multiTouch; }
  void SetMultiTouch(bool value);
  bool AutoGraphics() const { return _autoGraphics; }
  void SetAutoGraphics(bool value);
  bool PrivacyConsent() const { return _privacyConsent; }
  void SetPrivacyConsent(bool value);
  // The ghost of the best run: read from the store, where absent means shown.
  bool Ghost() const;
  void SetGhost(bool value);

  // The coin text of the menu's status bar registers here while it lives;
  // SetCoins shows the new balance through it while no level is loaded.
  // The receiver is dropped by itself once `owner` is destroyed.
  void SetCoinTextReceiver(Component& owner, std::function<void(int)> show);
  void ClearCoinTextReceiver();

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;
  void OnScreenResized() override;
  // Records the screen's present size in `_screenWidth`, `_screenHeight`.
  void TakeScreenSize();

  // Number of the level scene being played; 0 while the menu is shown.
  int currentLevel = 0;
  // The next level scene start is a restart of the same level.
  bool restartLevel = false;
  // Screen size in pixels, taken on start and again whenever the window
  // changes size (a phone's screen never does).
  int _screenWidth = 0;
  int _screenHeight = 0;

 private:
  static Handle<GameManager> instance;

  void ApplyDeviceSettings();
  void LoadSettings();
  void ShowCoinText();

  int _coins = 0;
  int _selectedBall = 0;
  int _ballSpeed = 0;
  int _tiltSensitivity = 0;
  int _graphicsQuality = 0;
  bool _sound = false;
  bool _music = false;
  int _control = 0;
  bool _controlSelect = false;
  bool _multiTouch = false;
  bool _autoGraphics = false;
  bool _privacyConsent = false;

  Handle<Component> coinTextOwner;
  std::function<void(int)> coinTextShow;
};

}  // namespace qv
