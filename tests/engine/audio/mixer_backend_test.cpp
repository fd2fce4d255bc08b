/*
 * Drives the mixer backend through SDL, first directly by voice id and then through an AudioSystem
 * installed with device output. The direct tests open a mixer with the engine's clock, prepare a
 * clip, start voices and ask what is sounding and where. The last two cover the choice of backend:
 * the mixer when the device opens, the silent one with a logged warning when it does not.
 */
#include "engine/audio/mixer_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "source_fixture.h"

namespace qv::testing {
namespace {

// CI runs the tests with SDL's dummy driver; so does a run by hand.
class MixerTest : public EngineTest {
 protected:
  // The last argument 0 keeps a driver already set in the environment. Emptying the log here lets
  // a test count just the lines it caused itself.
  MixerTest() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::TakeRecent();
  }
  // Gives the mixer engine time instead of wall time, so RunFrames moves positions by exact steps
  // without waiting. The function holds this fixture's address and must not outlive it.
  std::function<double()> Clock() {
    return [this] { return engine->time().realtime; };
  }
};

TEST_F(MixerTest, OpensWithTheDummyDriverAndPlaysAGeneratedClip) {
  std::string error;
  std::unique_ptr<MixerBackend> mixer = MixerBackend::Open(Clock(), error);
  ASSERT_TRUE(mixer) << error;
  const AudioClip tone = ToneClip("Tone", 0.5);
  mixer->PrepareClip(tone);
  mixer->Start(1, tone, false, 0.8f);
  EXPECT_TRUE(mixer->IsSounding(1));
  RunFrames(6);
  // Six frames at 60 a second are 0.1 s. The six frames run while paused must not add to it.
  EXPECT_NEAR(mixer->Position(1), 0.1, 1e-3);
  mixer->Pause(1);
  EXPECT_TRUE(mixer->IsSounding(1));
  RunFrames(6);
  mixer->Resume(1);
  mixer->SetVolume(1, 0.2f);
  EXPECT_NEAR(mixer->Position(1), 0.1, 1e-3);
  mixer->Stop(1);
  EXPECT_FALSE(mixer->IsSounding(1));
  EXPECT_EQ(mixer->Position(1), 0.0);
  EXPECT_TRUE(Log::TakeRecent().empty());
}

TEST_F(MixerTest, MoreVoicesThanChannelsEachGetAChannelOfTheirOwn) {
  std::string error;
  std::unique_ptr<MixerBackend> mixer = MixerBackend::Open(Clock(), error);
  ASSERT_TRUE(mixer) << error;
  const AudioClip hum = ToneClip("Hum", 0.2, 220);
  mixer->PrepareClip(hum);
  // Taken before any voice starts, since the channel count grows with them: 8 channels at first
  // would make 21 voices.
  const int voices = mixer->channelCount() * 2 + 5;
  for (int v = 1; v <= voices; ++v) mixer->Start(static_cast<VoiceId>(v), hum, true, 0.01f);
  EXPECT_GE(mixer->channelCount(), voices);
  // Stopping one must not cut another that shares nothing with it.
  mixer->Stop(3);
  // Started after the stop, so whichever channel it is given, voice 3 must not be reported as
  // sounding again.
  mixer->Start(static_cast<VoiceId>(voices + 1), hum, true, 0.01f);
  for (int v = 1; v <= voices + 1; ++v) EXPECT_EQ(mixer->IsSounding(static_cast<VoiceId>(v)), v != 3) << v;
}

TEST_F(MixerTest, AnEmptyClipPlaysAsAVoiceThatHasAlreadyEnded) {
  std::string error;
  std::unique_ptr<MixerBackend> mixer = MixerBackend::Open(Clock(), error);
  ASSERT_TRUE(mixer) << error;
  const AudioClip empty("Nothing", 0);
  mixer->PrepareClip(empty);
  mixer->Start(1, empty, false, 1);
  EXPECT_FALSE(mixer->IsSounding(1));
}

TEST_F(MixerTest, SourcesPlayThroughTheDeviceWhenOneOpens) {
  AudioSystem& audio = InstallAudio(*engine, AudioOutput::Device);
  EXPECT_EQ(audio.backend().Name(), "mixer");
  audio.RegisterClip(ToneClip("Tone", 0.5));
  auto* source = engine->CreateObject("s").AddComponent<AudioSource>();
  source->clip = "Tone";
  source->loop = true;
  source->Play();
  source->PlayOneShot("Tone", 0.5f);
  RunFrames(3);
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  // Disabling cuts the one-shot too, yet the record shows one stop, for the looping clip.
  EXPECT_EQ(audio.cues().Take(), (std::vector<std::string>{"music Tone", "cue Tone", "music-stop Tone"}));
}

TEST_F(MixerTest, ADeviceThatCannotOpenIsAWarningAndTheGameRunsSilently) {
  // The constructor has made sure the variable is set, so getenv does not return null here.
  const std::string previous = std::getenv("SDL_AUDIODRIVER");
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioSystem& audio = InstallAudio(*engine, AudioOutput::Device);
  // Put back before the first check, so that a failed ASSERT cannot leave the bad driver to later
  // tests in this process.
  setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  EXPECT_EQ(audio.backend().Name(), "silent");
  const auto log = Log::TakeRecent();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("without sound"), std::string::npos) << log[0];
  audio.RegisterClip(ToneClip("Tone", 0.5));
  auto* source = engine->CreateObject("s").AddComponent<AudioSource>();
  source->clip = "Tone";
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace qv::testing
