#pragma once
// The referee of a level run, one per level scene on the run-controller
// object beside StartGameplay and TimeCount: wires ball, camera and HUD at
// the start, pauses and resumes, runs the 3-2-1 countdown before every
// return to play, watches for falls, handles crashes, keeps the last
// checkpoint and the state of the mechanisms, and drives the HUD panel of a
// timed button. Reached through Instance(); does not survive its scene.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace qv {

class Accelerometer;
class AudioState;
class BackPosition;
class Barrel;
class BlackButton;
class Button;
class CameraControl;
class Controller;
class Image;
class Joystick;
class LaserPlatform;
class LookAt;
class RectTransform;
class Rigidbody;
class Rotation;
class ShareButton;
class Shine;
class Text;
class TimeCount;
class WhiteButton;

class Gameplay : public Behaviour {
  QV_COMPONENT("Gameplay")
 public:
  // What the shared resume button does.
  static constexpr int resumePause = 0;
  static constexpr int resumeCheckpoint = 1;
  static constexpr int resumeFinish = 2;

  static constexpr float dropCheckPeriod = 0.25f;
  static constexpr float noDropHeight = -1;
  static constexpr Vec3 timerScale{0.7f, 0.7f, 0.7f};
  static constexpr Color blackoutColor{0, 0, 0, 0.7f};
  static constexpr Color faderWhite{1, 1, 1, 0};
  // Panel placements in the reference canvas.
  static constexpr Vec3 pauseHidden{0, -800, 0};
  static constexpr Vec3 checkpointTitleHidden{0, 650, 0};
  static constexpr Vec3 checkpointTitleShown{0, 405, 0};
  static constexpr Vec3 menuButtonsParked{-2200, 0, 0};
  static constexpr Vec3 menuButtonsBelow{0, -450, 0};
  static constexpr Vec3 buttonTimerShown{0, 460, 0};
  static constexpr Vec3 buttonTimerHidden{0, 630, 0};

  // The live run controller, or null.
  static Gameplay* Instance() { return instance.Get(); }

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void Start() override;
  void OnFocus(bool hasFocus) override;

  int StarsCollect() const { return _starsCollect; }
  // Stores the count and shows it in the HUD counter as "count/total".
  void SetStarsCollect(int value);

  void Pause();
  // A pause without the click, ending whatever sequence runs (focus loss,
  // back key).
  void ForcedPause();
  // Acts on resumeState: leave the pause panel, resume at the checkpoint,
  // or go on after the finish.
  void Resume();
  void ResumeCheckpoint();
  // Recalibrates tilt behind a countdown; physics keeps running.
  void Calibrate();
  // Starts (true) or stops (false) the fall check. Stopping cancels every
  // delayed and repeating call of this component.
  void InvokeDropCheck(bool state);
  // Slides the pause panel, in real time (the settings screen opened over it).
  void MovePause(const Vec3& pos, float timer);
  void CheckpointCollect(const Vec3& pos, int rotate, Transform* parent);
  void ButtonTimerStart();
  void ButtonTimerStop();
  void ButtonTimerUpdate(const std::string& timerText);
  // A crash; ignored unless the run is live.
  void GameOver();
  // ---- The finish: throw, rewards and finish panel (gameplay_finish.cpp) ---
  static constexpr int coinsPerStar = 4;
  static constexpr float throwSpeed = 5;        // units per second along the path
  static constexpr float countPeriod = 0.035f;  // one step of the count-up
  static constexpr int ratePromptEvery = 5;     // throws between rating prompts
  static constexpr Vec3 rateMeParked{0.5f, 0.5f, 0.5f};
  // The ball crossed the finish line: the run ends and the throw begins.
  void Finish();
  void Share();
  void Statistic();
  void RateMe();
  // Plays the run just finished again, from the finish panel.
  void Watch();
  // At least a third of the stars (by integer division) were collected.
  bool FinishPasses() const { return StarsCollect() >= starsComplete1; }

  // ---- Scene references (set by the level frame) ----------------------------
  Handle<GameObject> playerBall;
  Handle<Transform> _transform;
  Handle<Rigidbody> _rigidBody;
  Handle<Controller> _controller;
  Handle<Accelerometer> _accelerometer;
  float dropHeight = noDropHeight;
  Handle<GameObject> mainCamera;
  Handle<CameraControl> _cameraControl;
  Handle<LookAt> _lookAt;
  Handle<Rotation> _rotation;
  Handle<GameObject> gameplay;
  Handle<GameObject> pause;
  Handle<RectTransform> _pause;
  Handle<GameObject> checkpoint;
  Handle<GameObject> calibrate;
  Handle<GameObject> finish;
  Handle<GameObject> menuButtons;
  Handle<RectTransform> _menuButtons;
  int resumeState = resumePause;
  Handle<Image> blackout;
  Handle<Image> fader;
  int starsTotal = 0;
  Handle<Text> starsCount;
  Handle<GameObject> joystick;
  Handle<Joystick> _joystick;
  Handle<GameObject> checkpointIcon;
  Handle<RectTransform> _checkpointIcon;
  Handle<GameObject> calibrateIcon;
  Handle<GameObject> buttonTimer;
  Handle<RectTransform> _buttonTimer;
  Handle<Text> buttonTimerText;
  Handle<BlackButton> buttonTimerScript;
  bool checkpointCollect = false;
  bool playGame = false;
  bool disableClick = false;
  int control = 0;
  Handle<GameObject> calibrateTimer;
  Handle<Transform> _calibrateTimer;
  Handle<Text> _calibrateTimerText;
  Handle<RectTransform> _checkpointTitle;
  Handle<RectTransform> _checkpointRays;
  Handle<RectTransform> _checkpointDiskette;
  Vec3 checkpointPos{0, 0, 0};
  int checkpointRotate = 0;
  Handle<Transform> checkpointParent;
  int currentLevel = 0;
  int nextLevel = 0;
  std::string levelPrefs;
  std::string nextLevelPrefs;
  // Finish path and finish panel (set by the finish panel builder).
  std::vector<Handle<Transform>> waypoints;
  std::vector<Vec3> _waypoints;
  Handle<Text> finishTitle;
  Handle<Text> finishStars;
  int _finishStars = 0;
  Handle<Text> finishCoins;
  int _finishCoins = 0;
  Handle<GameObject> finishStatistic;
  Handle<GameObject> finishShare;
  Handle<GameObject> resume;
  Handle<Shine> _resumeShine;
  Handle<Image> _resumeImage;
  Handle<Button> _resumeButton;
  std::string resumeInactive;  // sprite and tint of the unearned next button
  Color resumeInactiveColor{0.48f, 0.52f, 0.58f, 1};
  Handle<GameObject> finishBall1;
  Handle<GameObject> finishBall2;
  Handle<GameObject> finishBall3;
  Handle<GameObject> rateMe;
  Handle<RectTransform> _rateMe;
  int starsComplete1 = 0;
  int starsComplete2 = 0;
  int starsComplete3 = 0;
  Handle<ShareButton> shareScript;
  // The finish panel's times: the run's, the level's best, the mark of a
  // new best, and the button that plays the run again.
  Handle<Text> finishTime;
  Handle<Text> finishBest;
  Handle<GameObject> newBest;
  Handle<GameObject> finishWatch;
  // The fingerprint of the course this scene was built from.
  std::uint64_t course = 0;
  Handle<TimeCount> _timeCountScript;
  std::vector<Handle<AudioState>> audioStateArray;
  std::vector<Handle<BackPosition>> backPositionArray;
  std::vector<Handle<LaserPlatform>> laserPlatformArray;
  std::vector<Handle<Barrel>> barrelArray;
  std::vector<Handle<WhiteButton>> whiteButtonArray;
  std::vector<Handle<BlackButton>> blackButtonArray;

 private:
  static Handle<Gameplay> instance;

  // Pause's work, whoever asked for it.
  void PauseRun();
  Sequence CalibrationTimer();
  Sequence CountdownPulse();
  Sequence BallDrop();
  Sequence CheckpointActivate();
  void HeightCheck();
  Sequence Finished();
  Sequence FinishMarks();
  void CountFinish();

  // The finish's part of the wiring, in gameplay_finish.cpp.
  void DeclareFinishFields(FieldList& fields);
  void StartFinish();
  void BookFinish();
  // The run's time against the level's best; a better run becomes the best.
  void BookBestRun();
  void WithholdNextLevel();
  void RevealFinishPanel();
  void ShowRatingPrompt();

  // Start-up, in the order the level is wired.
  void TakeReferences();
  void ParkPanels();
  void TakeLevelNumbers();
  void GatherMechanisms();
  // Mechanisms used before the latest checkpoint stay used at a restore.
  void PruneMechanisms();
  void ResetMechanisms();

  void ShowCheckpointPanel();
  void ParkCheckpointPanel();
  void PlaceBallAtCheckpoint();
  void HandBallToPlayer();
  void TakeBallFromPlayer();
  void ShowBlackout(const Color& from, float alpha, float seconds);
  void SetPlayerControls(bool enabled);
  void SetCountdownText(const std::string& text);
  void SetTimerEnabled(bool enabled);
  void SetMechanismSounds(bool enabled);
  void SetMultiTouch(bool enabled);
  void PlayClick();
  void RestartLevel();

  int _starsCollect = 0;
  int finishSteps_ = 0;  // the level timer's steps at the finish line
};

}  // namespace qv
