// AudioState: an object's own looping sound follows the sound switch and the
// pause, either by volume in place or by switching its source off.

#include <gtest/gtest.h>

#include "game/shell/audio_state.h"
#include "audio_fixture.h"

namespace qv::testing {
namespace {

// Builds a looping, humming object with an AudioState and checks what the sound switch and the
// enable and disable calls do to its AudioSource. MakeHum creates both components, SourceOf gets
// the source back from the state, and the tests read its enabled flag, volume and play position.
// With pauseAudio set the source stays enabled and is muted or paused, so its position survives;
// without it the source is switched off. Tests that need the sound off set it before MakeHum,
// since the switch is applied at the start.
class AudioStateTest : public AudioManagerTest {
 protected:
  // A humming object as a scene build makes it: fields set before its start.
  AudioState& MakeHum(bool pauseAudio, bool playAudio) {
    // The scope lasts until the return, so the clip, the loop flag and both state flags are in
    // place before the component starts.
    BatchScope batch(*engine);
    GameObject& object = engine->CreateObject("ActivationPlatform");
    AudioSource* source = object.AddComponent<AudioSource>();
    source->clip = "activationPlatformHum";
    source->loop = true;
    AudioState* state = object.AddComponent<AudioState>();
    state->pauseAudio = pauseAudio;
    state->playAudio = playAudio;
    return *state;
  }
  AudioSource& SourceOf(AudioState& state) { return *state.GetComponent<AudioSource>(); }
};

// With pauseAudio the switch shows only in the volume, 1 or 0. Without it the volume stays 1 and
// the source is enabled only if playAudio and sound are both true.
struct StateCase {
  const char* name;
  bool pauseAudio;
  bool playAudio;
  bool sound;
  bool sourceEnabled;
  float volume;
  bool playing;
};

class StartState : public AudioStateTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StartState, AppliesTheSoundSwitchOnStart) {
  game->SetSound(GetParam().sound);
  AudioState& state = MakeHum(GetParam().pauseAudio, GetParam().playAudio);
  RunFrames(1);
  AudioSource& source = SourceOf(state);
  EXPECT_EQ(state.audioComponent.Get(), &source);
  EXPECT_EQ(source.enabled(), GetParam().sourceEnabled);
  EXPECT_FLOAT_EQ(source.volume, GetParam().volume);
  EXPECT_EQ(source.isPlaying(), GetParam().playing);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartState,
                         ::testing::Values(StateCase{"PausedSoundOn", true, false, true, true, 1, true},
                                           StateCase{"PausedSoundOff", true, false, false, true, 0, true},
                                           StateCase{"SwitchedPlaySoundOn", false, true, true, true, 1, true},
                                           StateCase{"SwitchedSilentSoundOn", false, false, true, false, 1, false},
                                           StateCase{"SwitchedPlaySoundOff", false, true, false, false, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioStateTest, APausedSourceRunsOnInaudibleAndComesBackInStep) {
  game->SetSound(false);
  AudioState& state = MakeHum(true, false);
  RunSeconds(1.0);
  AudioSource& source = SourceOf(state);
  EXPECT_GT(source.time(), 0.9);
  game->SetSound(true);
  state.EnableSound();
  EXPECT_FLOAT_EQ(source.volume, 1.0f);
  // A source restarted by EnableSound would be back near 0 here.
  EXPECT_GT(source.time(), 0.9);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioStateTest, DisableSoundPausesInPlaceOrSwitchesTheSourceOff) {
  AudioState& paused = MakeHum(true, false);
  AudioState& switched = MakeHum(false, true);
  RunSeconds(0.5);
  paused.DisableSound();
  switched.DisableSound();
  // Taken right after the pause, about 0.5 s in; the next half second must not move it.
  const double pausedAt = SourceOf(paused).time();
  RunSeconds(0.5);
  EXPECT_TRUE(SourceOf(paused).enabled());
  EXPECT_FALSE(SourceOf(paused).isPlaying());
  EXPECT_NEAR(SourceOf(paused).time(), pausedAt, 1e-6);
  EXPECT_FALSE(SourceOf(switched).enabled());

  paused.EnableSound();
  switched.EnableSound();
  EXPECT_TRUE(SourceOf(paused).isPlaying());
  EXPECT_NEAR(SourceOf(paused).time(), pausedAt, 1e-6);
  EXPECT_TRUE(SourceOf(switched).isPlaying());
}

}  // namespace
}  // namespace qv::testing
