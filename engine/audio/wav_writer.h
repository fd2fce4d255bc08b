#pragma once
// Encodes clips as 16-bit PCM WAV: for the sound export tool and for handing
// generated sounds to a mixer that plays another format than they have.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace qv {

// One sample as 16-bit PCM: clamped to -1 .. 1, rounded to the nearest step.
std::int16_t ToPcm16(float sample);

// The whole file: RIFF header, "fmt " chunk and "data" chunk. Samples are
// clamped to -1 .. 1 and rounded to the nearest 16-bit step.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

// Writes the file; on failure returns false with `error` naming the file.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string& error);

}  // namespace qv
