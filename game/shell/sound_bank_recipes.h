#pragma once
// The generators behind the sound bank, one per clip, and the few shared
// voices they are built from. Only the sound bank uses these.

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_tone.h"

namespace qv::sound_recipes {

constexpr int sampleRate = 44100;

// The loops' lengths, which a silent run needs without making them.
constexpr float menuMusicBpm = 100;
constexpr float gameplayMusicBpm = 120;
constexpr double musicLoopBeats = 64;  // sixteen bars of four
constexpr double menuMusicSeconds = musicLoopBeats * 60.0 / menuMusicBpm;
constexpr double gameplayMusicSeconds = musicLoopBeats * 60.0 / gameplayMusicBpm;
constexpr double mountainsLoopSeconds = 12.0;
constexpr double rollingLoopSeconds = 2.0;
constexpr double humLoopSeconds = 2.0;

// A struck bell-like note (fundamental with fading overtones) added at `at` seconds.
void AddChime(AudioClip& clip, double at, float pitch, float ring, float gain);
// A burst of filtered noise, and the same added at `at` seconds.
Tone NoiseHit(float cutoff, float ring, float gain, unsigned seed, float pan = 0);
void AddNoiseHit(AudioClip& clip, double at, float cutoff, float ring, float gain, unsigned seed,
                 float pan = 0);

// Interface and course cues.
AudioClip Click();
AudioClip Warning();
AudioClip Count();
AudioClip StarCollect();
AudioClip CheckpointCollect();
AudioClip BounceBall(int hardness);  // 1 hardest .. 6 softest
AudioClip Jump();
AudioClip HitLaser();
AudioClip ActivationBall(bool on);
AudioClip RedButton();
AudioClip BarrelExplosion();
AudioClip BollardMotor();

// The finish.
AudioClip Applause();
AudioClip SwooshBall();
AudioClip FinishBall(int mark);  // 1 .. 3, each a step higher

// Loops.
AudioClip MenuMusic();
AudioClip GameplayMusic();
AudioClip MountainsBackground();
AudioClip Rolling();
AudioClip ActivationPlatformHum();
AudioClip LaserHum();

}  // namespace qv::sound_recipes
