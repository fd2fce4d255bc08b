#pragma once
// Every music track and short sound cue of the game: callers name a cue or a
// music operation and the manager decides, from the sound and music
// switches, whether and what plays. One instance for the whole run, kept
// across scene loads beside GameManager, which pushes the switches into it.
// Its two sources are set by the scene that builds it.

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/tween/tween_manager.h"

namespace qv {

class AudioSource;

class AudioManager : public Behaviour {
  QV_COMPONENT("AudioManager")

 public:
  static constexpr int bounceClipCount = 6;

  // The live instance, or null.
  static AudioManager* Instance() { return instance.Get(); }

  // ---- Music operations --------------------------------------------------
  void MenuMusic();
  void GameplayMusic();
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  void StopSound();

  // ---- Cues: each plays once on the cue source while `sound` is on -------
  void Click();
  void Warning();
  // `force` is the collision's relative speed; it picks the clip by band.
  void BounceBall(float force);
  void StarCollect();
  void Jump();
  void HitLaser();
  void ActivationBallOn();
  void ActivationBallOff();
  void RedButton();
  void CheckpointCollect();
  void Count();
  void Applause();
  void SwooshBall();
  void FinishBall1();
  void FinishBall2();
  void FinishBall3();

  // The bounce clip for a collision at relative speed `force`: 1 (hardest)
  // … 6 (softest), or 0 for none. Bands are open intervals, so a force
  // exactly on a border plays nothing.
  static int BounceBand(float force);

  // Fades the listener volume (everything that sounds) to `volume` over
  // `duration` seconds, in real time when `unscaled`; for the scene fades
  // and intros. A new fade replaces one in progress. Eases out-quad unless
  // the caller sets another easing on the returned tween.
  TweenHandle FadeListenerVolume(float volume, float duration, bool unscaled);

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  bool sound = true;
  bool music = true;
  Handle<AudioSource> _audioSource;
  Handle<AudioSource> _audioSourceMusic;
  // Clip names, defaulting to the sound bank's clips of the same role.
  std::string menuMusic = "menuMusic";
  std::string gameplayMusic = "gameplayMusic";
  std::string click = "click";
  std::string warning = "warning";
  std::array<std::string, bounceClipCount> bounceBall = {"bounceBall_1", "bounceBall_2", "bounceBall_3",
                                                         "bounceBall_4", "bounceBall_5", "bounceBall_6"};
  std::string starCollect = "starCollect";
  std::string jump = "jump";
  std::string hitLaser = "hitLaser";
  std::string activationBallOn = "activationBallOn";
  std::string activationBallOff = "activationBallOff";
  std::string redButton = "redButton";
  std::string checkpointCollect = "checkpointCollect";
  std::string mountainsBackground = "mountainsBackground";
  std::string count = "count";
  std::string applause = "applause";
  std::string swooshBall = "swooshBall";
  std::string finishBall1 = "finishBall1";
  std::string finishBall2 = "finishBall2";
  std::string finishBall3 = "finishBall3";
  // While the ball is put back on a checkpoint, activation platforms it
  // passes stay silent. Not loaded from scenes.
  bool checkpointAudioMute = false;

 private:
  static Handle<AudioManager> instance;

  // Plays `clip` as a one-shot on the cue source when sound is on, and
  // records the cue under its operation's name for the console.
  void PlayCue(std::string_view cue, const std::string& clip);
  // Gives the music source `clip` and plays it from the start.
  void PlayMusicClip(const std::string& clip);
  void StopMusicSource();
  void StopCuesAndMusicClip();
  // The console's record names each operation called, not the ones it uses.
  void NoteMusicOperation(std::string_view operation);
};

}  // namespace qv
