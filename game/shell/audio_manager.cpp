/*
 * Plays music and one-shot cues through two audio sources, one for each kind. Music operations
 * record their name with the audio system and then start, pause or stop the music source, while
 * cues pass through PlayCue, which checks the sound switch first. The switches are read when an
 * operation is called, so flipping one changes nothing already sounding until the next call. The
 * first instance lives on across scene loads.
 */
#include "game/shell/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace qv {

namespace {

// Lower borders of the bounce bands, hardest first; each band is open at both
// ends, the upper end being the border of the band above.
constexpr std::array<float, AudioManager::bounceClipCount> bounceBandFloors = {6.0f, 5.5f, 4.5f, 3.5f, 2.5f, 1.5f};

}  // namespace

Handle<AudioManager> AudioManager::instance;

void AudioManager::OnCreate() {
  // The first instance wins. A later copy destroys its whole object and must return before it
  // reaches the handle below.
  if (AudioManager* live = Instance(); live && live != this) {
    gameObject().engine().DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  gameObject().engine().DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
  // A rejected copy never owned the handle, so this check keeps its removal from clearing the live
  // instance.
  if (Instance() == this) instance.Reset();
}

void AudioManager::DeclareFields(FieldList& fields) {
  fields.Add("sound", sound);
  fields.Add("music", music);
  fields.Add("_audioSource", _audioSource);
  fields.Add("_audioSourceMusic", _audioSourceMusic);
  fields.Add("menuMusic", menuMusic);
  fields.Add("gameplayMusic", gameplayMusic);
  fields.Add("click", click);
  fields.Add("warning", warning);
  // The declared names count from 1 and the array from 0, so bounceBall[0] goes under
  // "bounceBall_1". The order is that of the bands, hardest first.
  static const std::array<std::string_view, bounceClipCount> bounceNames = {
      "bounceBall_1", "bounceBall_2", "bounceBall_3", "bounceBall_4", "bounceBall_5", "bounceBall_6"};
  for (int i = 0; i < bounceClipCount; ++i) fields.Add(bounceNames[i], bounceBall[i]);
  fields.Add("starCollect", starCollect);
  fields.Add("jump", jump);
  fields.Add("hitLaser", hitLaser);
  fields.Add("activationBallOn", activationBallOn);
  fields.Add("activationBallOff", activationBallOff);
  fields.Add("redButton", redButton);
  fields.Add("checkpointCollect", checkpointCollect);
  fields.Add("mountainsBackground", mountainsBackground);
  fields.Add("count", count);
  fields.Add("applause", applause);
  fields.Add("swooshBall", swooshBall);
  fields.Add("finishBall1", finishBall1);
  fields.Add("finishBall2", finishBall2);
  fields.Add("finishBall3", finishBall3);
}

// ---- Music -----------------------------------------------------------------

void AudioManager::MenuMusic() {
  NoteMusicOperation("MenuMusic");
  if (music) {
    PlayMusicClip(menuMusic);
  } else {
    StopMusicSource();
  }
}

void AudioManager::GameplayMusic() {
  NoteMusicOperation("GameplayMusic");
  // The old sounds are cut first because the branches below may start nothing: with music and
  // sound both off, or with music off in a paused level, the music source stays silent.
  StopCuesAndMusicClip();
  if (music) {
    PlayMusicClip(gameplayMusic);
  } else if (sound && Time::timeScale() == 1.0f) {
    // Not into a paused level: the ambient track starts again on resume.
    PlayMusicClip(mountainsBackground);
  }
}

void AudioManager::StopMusic() {
  NoteMusicOperation("StopMusic");
  StopMusicSource();
}

// Pausing leaves the clip on the source, unlike StopMusic, so ResumeMusic can go on with the same
// track. Neither of the two looks at the music switch.
void AudioManager::PauseMusic() {
  NoteMusicOperation("PauseMusic");
  if (AudioSource* source = _audioSourceMusic.Get()) source->Pause();
}

void AudioManager::ResumeMusic() {
  NoteMusicOperation("ResumeMusic");
  if (AudioSource* source = _audioSourceMusic.Get()) source->UnPause();
}

// Ends the music as well as the cues and clears its clip, so MenuMusic or GameplayMusic must be
// called to have a track again.
void AudioManager::StopSound() {
  NoteMusicOperation("StopSound");
  StopCuesAndMusicClip();
}

void AudioManager::StopMusicSource() {
  if (AudioSource* source = _audioSourceMusic.Get()) {
    source->Stop();
    source->clip.clear();
  }
}

void AudioManager::StopCuesAndMusicClip() {
  if (AudioSource* cues = _audioSource.Get()) cues->Stop();
  // A music source left without a clip must not go on sounding the old one.
  StopMusicSource();
}

void AudioManager::PlayMusicClip(const std::string& clip) {
  AudioSource* source = _audioSourceMusic.Get();
  if (!source) return;
  source->clip = clip;
  source->Play();
}

// ---- Cues ------------------------------------------------------------------

void AudioManager::Click() { PlayCue("Click", click); }
void AudioManager::Warning() { PlayCue("Warning", warning); }
void AudioManager::StarCollect() { PlayCue("StarCollect", starCollect); }
void AudioManager::Jump() { PlayCue("Jump", jump); }
void AudioManager::HitLaser() { PlayCue("HitLaser", hitLaser); }
void AudioManager::RedButton() { PlayCue("RedButton", redButton); }
void AudioManager::CheckpointCollect() { PlayCue("CheckpointCollect", checkpointCollect); }
void AudioManager::Count() { PlayCue("Count", count); }
void AudioManager::Applause() { PlayCue("Applause", applause); }
void AudioManager::SwooshBall() { PlayCue("SwooshBall", swooshBall); }
void AudioManager::FinishBall1() { PlayCue("FinishBall1", finishBall1); }
void AudioManager::FinishBall2() { PlayCue("FinishBall2", finishBall2); }
void AudioManager::FinishBall3() { PlayCue("FinishBall3", finishBall3); }

void AudioManager::ActivationBallOn() {
  // Checked ahead of PlayCue, so a muted cue is not recorded either.
  if (!checkpointAudioMute) PlayCue("ActivationBallOn", activationBallOn);
}

void AudioManager::ActivationBallOff() {
  if (!checkpointAudioMute) PlayCue("ActivationBallOff", activationBallOff);
}

int AudioManager::BounceBand(float force) {
  for (int band = 0; band < bounceClipCount; ++band) {
    const float floor = bounceBandFloors[band];
    const bool belowCeiling = band == 0 || force < bounceBandFloors[band - 1];
    if (force > floor && belowCeiling) return band + 1;
    if (force >= floor) return 0;  // exactly on a border
  }
  return 0;
}

void AudioManager::BounceBall(float force) {
  const int band = BounceBand(force);
  // Bands count from 1, so band 3 plays bounceBall[2]. Band 0 makes no call, which leaves no
  // record of the bounce.
  if (band > 0) PlayCue("BounceBall", bounceBall[band - 1]);
}

// Returns before recording when sound is off or the cue source is gone, so the record holds only
// cues that were handed to the source. NoteMusicOperation, by contrast, records the call whatever
// the switches say.
void AudioManager::PlayCue(std::string_view cue, const std::string& clip) {
  if (!sound) return;
  AudioSource* source = _audioSource.Get();
  if (!source) return;
  source->PlayOneShot(clip);
  if (auto* audio = gameObject().engine().GetSystem<AudioSystem>()) audio->cues().Add("cue " + std::string(cue));
}

void AudioManager::NoteMusicOperation(std::string_view operation) {
  if (auto* audio = gameObject().engine().GetSystem<AudioSystem>()) {
    audio->cues().Add("music " + std::string(operation));
  }
}

// ---- Listener --------------------------------------------------------------

TweenHandle AudioManager::FadeListenerVolume(float volume, float duration, bool unscaled) {
  // The fade's tween is filed under this component's id, so this ends the previous one; two at
  // once would both write the volume. It comes before the null check, so a running fade ends even
  // when an empty handle is returned.
  KillTweens(Id());
  AudioSystem* audio = gameObject().engine().GetSystem<AudioSystem>();
  if (!audio) return {};
  // The lambdas hold a plain pointer to the audio system, which therefore has to outlive the
  // tween.
  return TweenFloat(
             Id(), [audio] { return audio->listenerVolume(); }, [audio](float v) { audio->SetListenerVolume(v); },
             volume, duration)
      .SetUnscaled(unscaled);
}

}  // namespace qv
