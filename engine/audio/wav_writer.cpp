/*
 * Encodes a clip as a 16-bit PCM WAV image in memory, then writes it to disk in one go. EncodeWav
 * lays down the header through the Put helpers and fills in the samples after it; WriteWav reports
 * failure through its result and `error`.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace qv {

namespace {

constexpr std::uint16_t pcmFormat = 1;
constexpr std::uint16_t bitsPerSample = 16;
constexpr std::uint32_t headerBytes = 44;

// Shifts put the low byte first whatever the machine's byte order: 0xAC44 becomes 44 AC.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

// 0.5 scales to 16383.5 and rounds to 16384. Full scale is 32767 either way, so -32768 is never
// produced.
std::int16_t ToPcm16(float sample) {
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  // Half away from zero, as std::lround rounds, but without a library call
  // per sample (the music runs to millions): in double the half adds exactly,
  // and the conversion then truncates towards zero.
  const double scaled = static_cast<double>(clamped * 32767.0f);
  return static_cast<std::int16_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
  const auto channels = static_cast<std::uint16_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  const std::uint16_t blockAlign = channels * (bitsPerSample / 8);
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * (bitsPerSample / 8));

  std::vector<std::uint8_t> out;
  out.reserve(headerBytes + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 bytes: 2000 data bytes give 2036.
  PutU32(out, headerBytes - 8 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  // Size of the six format fields that follow, up to the bits per sample.
  PutU32(out, 16);
  PutU16(out, pcmFormat);
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, bitsPerSample);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  // Sized once so that the loop can write through a plain pointer instead of growing the vector
  // per byte.
  out.resize(headerBytes + dataBytes);
  std::uint8_t* data = out.data() + headerBytes;
  for (float sample : clip.samples) {
    const auto bits = static_cast<std::uint16_t>(ToPcm16(sample));
    *data++ = static_cast<std::uint8_t>(bits & 0xFF);
    *data++ = static_cast<std::uint8_t>(bits >> 8);
  }
  return out;
}

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string& error) {
  const std::vector<std::uint8_t> bytes = EncodeWav(clip);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot open " + path.string() + " for writing: " + std::strerror(errno);
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so a late write failure shows in the check below.
  file.close();
  if (!file) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace qv
