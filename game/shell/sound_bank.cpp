#include "game/shell/sound_bank.h"

#include <functional>
#include <string>

#include "engine/audio/synth.h"
#include "engine/core/parallel_for.h"
#include "game/shell/sound_bank_recipes.h"

namespace qv {

namespace {

namespace recipes = sound_recipes;

struct Recipe {
  SoundBankEntry entry;
  float peak;  // loudness of the finished clip, which sets the balance between sounds
  std::function<AudioClip()> render;
  double loopSeconds = 0;  // loops only: their length, known before they are made
  int channels = 1;
};

// A recipe's clip as the bank gives it: named, offset removed from loops, at its loudness.
AudioClip Finish(const Recipe& recipe) {
  AudioClip clip = recipe.render();
  clip.name = std::string(recipe.entry.name);
  if (recipe.entry.loop) RemoveOffset(clip);
  Normalize(clip, recipe.peak);
  return clip;
}

// The bank in one table: name, looping, loudness and generator of each clip.
// Bounces run from the hardest (loudest, lowest) to the softest.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> table = {
      {{"click", false}, 0.5f, recipes::Click},
      {{"warning", false}, 0.6f, recipes::Warning},
      {{"bounceBall_1", false}, 0.95f, [] { return recipes::BounceBall(1); }},
      {{"bounceBall_2", false}, 0.8f, [] { return recipes::BounceBall(2); }},
      {{"bounceBall_3", false}, 0.67f, [] { return recipes::BounceBall(3); }},
      {{"bounceBall_4", false}, 0.55f, [] { return recipes::BounceBall(4); }},
      {{"bounceBall_5", false}, 0.44f, [] { return recipes::BounceBall(5); }},
      {{"bounceBall_6", false}, 0.34f, [] { return recipes::BounceBall(6); }},
      {{"starCollect", false}, 0.7f, recipes::StarCollect},
      {{"jump", false}, 0.75f, recipes::Jump},
      {{"hitLaser", false}, 0.65f, recipes::HitLaser},
      {{"activationBallOn", false}, 0.55f, [] { return recipes::ActivationBall(true); }},
      {{"activationBallOff", false}, 0.5f, [] { return recipes::ActivationBall(false); }},
      {{"redButton", false}, 0.75f, recipes::RedButton},
      {{"checkpointCollect", false}, 0.7f, recipes::CheckpointCollect},
      {{"count", false}, 0.4f, recipes::Count},
      {{"applause", false}, 0.7f, recipes::Applause},
      {{"swooshBall", false}, 0.6f, recipes::SwooshBall},
      {{"finishBall1", false}, 0.65f, [] { return recipes::FinishBall(1); }},
      {{"finishBall2", false}, 0.65f, [] { return recipes::FinishBall(2); }},
      {{"finishBall3", false}, 0.7f, [] { return recipes::FinishBall(3); }},
      {{"barrelExplosion", false}, 0.9f, recipes::BarrelExplosion},
      {{"bollardMotor", false}, 0.45f, recipes::BollardMotor},
      {{"menuMusic", true}, 0.7f, recipes::MenuMusic, recipes::menuMusicSeconds, 2},
      {{"gameplayMusic", true}, 0.7f, recipes::GameplayMusic, recipes::gameplayMusicSeconds, 2},
      {{"mountainsBackground", true}, 0.4f, recipes::MountainsBackground, recipes::mountainsLoopSeconds, 2},
      {{"rolling", true}, 0.6f, recipes::Rolling, recipes::rollingLoopSeconds},
      {{"activationPlatformHum", true}, 0.35f, recipes::ActivationPlatformHum, recipes::humLoopSeconds},
      {{"laserHum", true}, 0.3f, recipes::LaserHum, recipes::humLoopSeconds},
  };
  return table;
}

}  // namespace

const std::vector<SoundBankEntry>& SoundBankContents() {
  static const std::vector<SoundBankEntry> contents = [] {
    std::vector<SoundBankEntry> entries;
    for (const Recipe& recipe : Recipes()) entries.push_back(recipe.entry);
    return entries;
  }();
  return contents;
}

std::vector<AudioClip> BuildSoundBank() {
  // The recipes share nothing, so the clips are made side by side, the loops
  // (the long ones) first so that they do not hold up the start of the game.
  const std::vector<Recipe>& recipes = Recipes();
  std::vector<const Recipe*> longestFirst;
  for (const Recipe& recipe : recipes) {
    if (recipe.entry.loop) longestFirst.push_back(&recipe);
  }
  for (const Recipe& recipe : recipes) {
    if (!recipe.entry.loop) longestFirst.push_back(&recipe);
  }
  std::vector<AudioClip> bank(recipes.size());
  ParallelFor(static_cast<int>(longestFirst.size()), [&](int piece) {
    const Recipe& recipe = *longestFirst[static_cast<std::size_t>(piece)];
    bank[static_cast<std::size_t>(&recipe - recipes.data())] = Finish(recipe);
  });
  return bank;
}

std::vector<ClipRecipe> SoundBankRecipes() {
  std::vector<ClipRecipe> bank;
  for (const Recipe& recipe : Recipes()) {
    ClipRecipe clip;
    clip.name = std::string(recipe.entry.name);
    clip.frames = recipe.entry.loop ? SecondsToFrames(recipe.loopSeconds, recipes::sampleRate) : 0;
    clip.channels = recipe.channels;
    clip.sampleRate = recipes::sampleRate;
    clip.make = [&recipe] { return Finish(recipe); };
    bank.push_back(std::move(clip));
  }
  return bank;
}

const AudioClip* FindClip(const std::vector<AudioClip>& bank, std::string_view name) {
  for (const AudioClip& clip : bank) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

bool IsLoopClip(std::string_view name) {
  for (const SoundBankEntry& entry : SoundBankContents()) {
    if (entry.name == name) return entry.loop;
  }
  return false;
}

}  // namespace qv
