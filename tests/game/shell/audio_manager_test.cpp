// The audio manager's rules: cues only with sound on, bounce bands with open
// intervals, the music tracks by the music switch, the ambient track only at
// time scale 1, pause keeping the position, and listener fades.

#include <gtest/gtest.h>

#include <functional>

#include "engine/time/time.h"
#include "audio_fixture.h"

namespace qv::testing {
namespace {

// Calls the audio manager's operations on a silent backend and compares two views of the result:
// the cue record, which names the operations and clips, and the voices that are sounding. Reading
// the record empties it, so tests take it once beforehand to drop the lines of their own
// preparation. The sound and music switches on the GameManager and the global time scale decide
// what may play. Bounces, plain cues and level music are driven by tables, the rest by single
// tests.
struct BounceCase {
  float force;
  const char* clip;  // nullptr: nothing plays
};

// The fixture is built anew for every case, so no voice or cue line carries over from one force to
// the next.
class BounceBands : public AudioManagerTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceBands, PickTheClipOfTheOpenIntervalAndNothingOnABorder) {
  manager->BounceBall(GetParam().force);
  if (GetParam().clip) {
    // A cue leaves two lines: first the clip that was played, then the operation that asked for
    // it.
    EXPECT_EQ(Cues(), (std::vector<std::string>{std::string("cue ") + GetParam().clip, "cue BounceBall"}));
    EXPECT_EQ(Sounding(), std::vector<std::string>{GetParam().clip});
  } else {
    // A force on a border leaves no trace at all, not even the line naming BounceBall.
    EXPECT_TRUE(Cues().empty());
    EXPECT_TRUE(Sounding().empty());
  }
}

// The cases outline the bands: above 6 clip 1, 5.5 to 6 clip 2, 4.5 to 5.5 clip 3, 3.5 to 4.5 clip
// 4, 2.5 to 3.5 clip 5 and 1.5 to 2.5 clip 6, with silence from 1.5 down. So 6.01 plays clip 1,
// 6.0 nothing and 5.99 clip 2. The borders are exact in a float, so these cases really hit them.
INSTANTIATE_TEST_SUITE_P(
    Cases, BounceBands,
    ::testing::Values(BounceCase{40.0f, "bounceBall_1"}, BounceCase{6.01f, "bounceBall_1"}, BounceCase{6.0f, nullptr},
                      BounceCase{5.99f, "bounceBall_2"}, BounceCase{5.5f, nullptr}, BounceCase{5.0f, "bounceBall_3"},
                      BounceCase{4.5f, nullptr}, BounceCase{4.0f, "bounceBall_4"}, BounceCase{3.5f, nullptr},
                      BounceCase{3.0f, "bounceBall_5"}, BounceCase{2.5f, nullptr}, BounceCase{2.0f, "bounceBall_6"},
                      BounceCase{1.51f, "bounceBall_6"}, BounceCase{1.5f, nullptr}, BounceCase{0.2f, nullptr},
                      BounceCase{0.0f, nullptr}));

// The member pointer lets one test body run every operation without arguments. The cue text is
// both the name expected in the record and the name of the test, so it must be unique and made of
// letters and digits.
struct CueCase {
  const char* cue;
  void (AudioManager::*play)();
  const char* clip;
};

// A new row is covered by both Cue tests at once. BounceBall takes a force and cannot be listed
// here.
const CueCase cues[] = {
    {"Click", &AudioManager::Click, "click"},
    {"Warning", &AudioManager::Warning, "warning"},
    {"StarCollect", &AudioManager::StarCollect, "starCollect"},
    {"Jump", &AudioManager::Jump, "jump"},
    {"HitLaser", &AudioManager::HitLaser, "hitLaser"},
    {"ActivationBallOn", &AudioManager::ActivationBallOn, "activationBallOn"},
    {"ActivationBallOff", &AudioManager::ActivationBallOff, "activationBallOff"},
    {"RedButton", &AudioManager::RedButton, "redButton"},
    {"CheckpointCollect", &AudioManager::CheckpointCollect, "checkpointCollect"},
    {"Count", &AudioManager::Count, "count"},
    {"Applause", &AudioManager::Applause, "applause"},
    {"SwooshBall", &AudioManager::SwooshBall, "swooshBall"},
    {"FinishBall1", &AudioManager::FinishBall1, "finishBall1"},
    {"FinishBall2", &AudioManager::FinishBall2, "finishBall2"},
    {"FinishBall3", &AudioManager::FinishBall3, "finishBall3"},
};

class Cue : public AudioManagerTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(Cue, PlaysItsClipOnceOverWhatSoundsWhileSoundIsOn) {
  // Music is started first to show that a cue plays over it instead of replacing it. Its own lines
  // are then dropped from the record.
  manager->GameplayMusic();
  Cues();
  std::invoke(GetParam().play, *manager);
  EXPECT_EQ(Cues(), (std::vector<std::string>{std::string("cue ") + GetParam().clip,
                                              std::string("cue ") + GetParam().cue}));
  EXPECT_EQ(Sounding(), (std::vector<std::string>{"gameplayMusic", GetParam().clip}));
}

TEST_P(Cue, StaysSilentWithSoundOffWhateverTheMusicSwitch) {
  game->SetSound(false);
  std::invoke(GetParam().play, *manager);
  // A force of 10 lies in the top band and would play bounceBall_1 if sound were on, so the
  // silence comes from the switch.
  manager->BounceBall(10);
  EXPECT_TRUE(Cues().empty());
  EXPECT_TRUE(Sounding().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Cue, ::testing::ValuesIn(cues),
                         [](const auto& info) { return std::string(info.param.cue); });

TEST_F(AudioManagerTest, ActivationBallCuesAreSilentOnlyWhileTheCheckpointResumeRuns) {
  manager->checkpointAudioMute = true;
  manager->ActivationBallOn();
  manager->ActivationBallOff();
  EXPECT_TRUE(Sounding().empty());
  // Calls made while muted are dropped, not postponed: after this only the two new cues sound, not
  // four.
  manager->checkpointAudioMute = false;
  manager->ActivationBallOn();
  manager->ActivationBallOff();
  EXPECT_EQ(Sounding(), (std::vector<std::string>{"activationBallOn", "activationBallOff"}));
}

TEST_F(AudioManagerTest, CuesOverlapUntilStopSoundCutsThem) {
  manager->Applause();
  manager->Click();
  manager->Applause();
  // The same clip may sound twice at once; the second applause gets a voice of its own and does
  // not restart the first.
  EXPECT_EQ(Sounding(), (std::vector<std::string>{"applause", "click", "applause"}));
  manager->StopSound();
  EXPECT_TRUE(Sounding().empty());
}

struct LevelMusicCase {
  const char* name;
  bool music;
  bool sound;
  float timeScale;
  const char* clip;  // what the music source holds and plays; "" for nothing
};

class LevelMusic : public AudioManagerTest, public ::testing::WithParamInterface<LevelMusicCase> {};

TEST_P(LevelMusic, PlaysTheLevelTrackTheAmbientTrackOrNothing) {
  game->SetMusic(GetParam().music);
  game->SetSound(GetParam().sound);
  // Gives GameplayMusic something to clear away: the menu track and the click, where the switches
  // let them play, must both be gone afterwards.
  manager->MenuMusic();
  manager->Click();
  // Set just before GameplayMusic, which decides by the time scale at the moment of the call.
  Time::SetTimeScale(GetParam().timeScale);
  manager->GameplayMusic();
  // When nothing is to play, the source must lose its clip as well as fall silent.
  EXPECT_EQ(musicSource().clip, GetParam().clip);
  const std::string clip = GetParam().clip;
  EXPECT_EQ(Sounding(), clip.empty() ? std::vector<std::string>{} : std::vector<std::string>{clip});
  EXPECT_EQ(musicSource().isPlaying(), !clip.empty());
}

// The music switch wins: with it on, the level track plays even at time scale 0. With only sound
// on, the ambient track needs a scale of exactly 1; the case at 0.5 shows that merely being above
// 0 is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, LevelMusic,
                         ::testing::Values(LevelMusicCase{"BothOn", true, true, 1, "gameplayMusic"},
                                           LevelMusicCase{"MusicOnly", true, false, 1, "gameplayMusic"},
                                           LevelMusicCase{"MusicOnPaused", true, true, 0, "gameplayMusic"},
                                           LevelMusicCase{"SoundOnly", false, true, 1, "mountainsBackground"},
                                           LevelMusicCase{"SoundOnlyPaused", false, true, 0, ""},
                                           LevelMusicCase{"SoundOnlySlowed", false, true, 0.5f, ""},
                                           LevelMusicCase{"BothOff", false, false, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, MenuMusicRestartsFromTheStartAndDoesNotDependOnTheSoundSwitch) {
  game->SetSound(false);
  manager->MenuMusic();
  // Moves the track well past one second, so that a position below 0.1 after the second call can
  // only mean a restart.
  RunSeconds(1.5);
  EXPECT_GT(musicSource().time(), 1.0);
  manager->MenuMusic();
  EXPECT_LT(musicSource().time(), 0.1);
  // A single voice remains, so the restart replaced the running track instead of layering a second
  // one over it.
  EXPECT_EQ(Sounding(), std::vector<std::string>{"menuMusic"});
}

TEST_F(AudioManagerTest, MenuMusicWithMusicOffStopsAndClearsTheMusicSource) {
  // A track has to be playing first, or the empty source at the end would prove nothing.
  manager->GameplayMusic();
  game->SetMusic(false);
  manager->MenuMusic();
  EXPECT_TRUE(musicSource().clip.empty());
  EXPECT_TRUE(Sounding().empty());
}

TEST_F(AudioManagerTest, PauseKeepsThePositionAndResumeGoesOnFromIt) {
  manager->GameplayMusic();
  RunSeconds(1.0);
  manager->PauseMusic();
  // Read after the pause, then compared after two more seconds: the voice stays listed as paused
  // and its position does not move.
  const double pausedAt = musicSource().time();
  RunSeconds(2.0);
  EXPECT_EQ(Sounding(), std::vector<std::string>{"gameplayMusic (paused)"});
  EXPECT_NEAR(musicSource().time(), pausedAt, 1e-6);
  manager->ResumeMusic();
  RunSeconds(0.5);
  // Half a second after resuming, the position is the paused one plus 0.5, so the two paused
  // seconds were not skipped over. The tolerance allows for time advancing in whole frames.
  EXPECT_NEAR(musicSource().time(), pausedAt + 0.5, 0.05);
}

TEST_F(AudioManagerTest, StopMusicLeavesTheMusicSourceWithoutAClip) {
  manager->GameplayMusic();
  manager->StopMusic();
  // Unlike a pause, a stop also takes the clip off the source.
  EXPECT_TRUE(musicSource().clip.empty());
  EXPECT_FALSE(musicSource().isPlaying());
}

TEST_F(AudioManagerTest, TheCueRecordNamesEachOperationCalled) {
  manager->MenuMusic();
  manager->PauseMusic();
  manager->ResumeMusic();
  manager->Warning();
  // The order differs by kind: a music operation is recorded before its effect on the clip, while
  // a cue is recorded after its clip.
  EXPECT_EQ(Cues(), (std::vector<std::string>{"music MenuMusic", "music menuMusic", "music PauseMusic",
                                              "music-pause menuMusic", "music ResumeMusic",
                                              "music-resume menuMusic", "cue warning", "cue Warning"}));
}

TEST_F(AudioManagerTest, AnUnscaledListenerFadeRunsWhilePausedAndAScaledOneWaits) {
  Time::SetTimeScale(0);
  // The last argument selects unscaled time. With false the fade follows the time scale, so at 0
  // it makes no progress and the volume stays at 1.
  manager->FadeListenerVolume(0, 0.5f, false);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
  manager->FadeListenerVolume(0, 0.5f, true);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);
  // The next fade is a scaled one and would not move without this.
  Time::SetTimeScale(1);
  manager->FadeListenerVolume(1, 0.5f, false);
  // Half of the 0.5 second fade, so the volume must lie strictly between its ends. The further 0.5
  // seconds below run past the end, where it has to rest at exactly 1.
  RunSeconds(0.25);
  EXPECT_GT(audio->listenerVolume(), 0.0f);
  EXPECT_LT(audio->listenerVolume(), 1.0f);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
}

}  // namespace
}  // namespace qv::testing
