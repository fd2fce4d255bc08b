#pragma once
// Encodes clips as 16-bit PCM WAV: for the sound export tool and for handing
// generated sounds to the mixer from memory.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace qv {

// The whole file: RIFF header, "fmt " chunk and "data" chunk. Samples are
// clamped to -1 .. 1 and rounded to the nearest 16-bit step.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

// Writes the file; on failure returns false with `error` naming the file.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string& error);

}  // namespace qv
