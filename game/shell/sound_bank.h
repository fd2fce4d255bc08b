#pragma once
// Every sound of the game, synthesised at start-up: the cues and music of
// the audio manager and the looping sounds of scene objects, each under the
// name the game refers to it by ("click", "menuMusic", "rolling" ...).
// The returned clips are owned by the caller, usually the engine's audio system.

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace qv {

struct SoundBankEntry {
  std::string_view name;
  bool loop;  // made to repeat without a seam; everything else plays once
};

// Names in the order BuildSoundBank returns them.
const std::vector<SoundBankEntry>& SoundBankContents();

// Renders every clip of the bank, on all cores. Same samples on every run,
// whatever the number of threads.
std::vector<AudioClip> BuildSoundBank();
// The same clips as recipes, for the audio system to make where and when
// they are heard (AudioSystem::RegisterClips); the loops carry their length.
std::vector<ClipRecipe> SoundBankRecipes();

// The clip of that name in `bank`, or null.
const AudioClip* FindClip(const std::vector<AudioClip>& bank, std::string_view name);
// Whether the bank's clip of that name is a loop (false for unknown names).
bool IsLoopClip(std::string_view name);

}  // namespace qv
