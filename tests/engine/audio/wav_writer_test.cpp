/*
 * Checks the WAV encoder byte by byte and the file writer against the encoder. Small readers pick
 * little-endian numbers, tags and samples out of the encoded bytes, so the header and the data are
 * judged without a WAV decoder. Ramp supplies clips whose samples cover the whole range from -1 to
 * 1.
 */
#include "engine/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qv {
namespace {

// The top byte is cast before its shift because, as an int, it could run into the sign bit.
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
}
// Data starts after the 44-byte header, two bytes a sample. The index counts interleaved samples,
// not frames.
std::int16_t Sample(const std::vector<std::uint8_t>& bytes, std::size_t index) {
  return static_cast<std::int16_t>(U16(bytes, 44 + 2 * index));
}

// Runs evenly from -1 to exactly 1 over all interleaved samples, so there must be at least two to
// keep the divisor above zero.
AudioClip Ramp(int channels, int rate, int frames) {
  AudioClip clip;
  clip.channels = channels;
  clip.sampleRate = rate;
  for (int i = 0; i < frames * channels; ++i)
    clip.samples.push_back(-1.0f + 2.0f * i / (frames * channels - 1));
  return clip;
}

TEST(WavWriter, HeaderDescribesTheClipForMonoAndStereo) {
  struct Case {
    int channels, rate, frames;
  };
  for (const Case c : {Case{1, 44100, 100}, Case{2, 22050, 37}}) {
    SCOPED_TRACE(c.channels);
    const std::vector<std::uint8_t> bytes = EncodeWav(Ramp(c.channels, c.rate, c.frames));
    // For the stereo case 37 * 2 * 2 = 148 bytes, so the file has 192 and the RIFF size field,
    // which leaves out its own first 8 bytes, says 184.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(c.frames * c.channels * 2);
    ASSERT_EQ(bytes.size(), 44u + dataBytes);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    EXPECT_EQ(U32(bytes, 4), 36u + dataBytes);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);
    EXPECT_EQ(U16(bytes, 20), 1u);  // integer PCM
    EXPECT_EQ(U16(bytes, 22), c.channels);
    EXPECT_EQ(U32(bytes, 24), static_cast<std::uint32_t>(c.rate));
    EXPECT_EQ(U32(bytes, 28), static_cast<std::uint32_t>(c.rate * c.channels * 2));
    EXPECT_EQ(U16(bytes, 32), c.channels * 2);
    EXPECT_EQ(U16(bytes, 34), 16u);
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(U32(bytes, 40), dataBytes);
  }
}

TEST(WavWriter, SamplesRoundTripWithinHalfAStepAndClampOutsideUnitRange) {
  AudioClip clip = Ramp(2, 44100, 500);
  // Two values make one whole stereo frame. The loop below stops before them, as they are clamped
  // and cannot round-trip.
  clip.samples.insert(clip.samples.end(), {3.0f, -7.5f});
  const std::vector<std::uint8_t> bytes = EncodeWav(clip);
  for (std::size_t i = 0; i < clip.samples.size() - 2; ++i) {
    // Half a step is the most that rounding to the nearest value can lose; cutting off the
    // fraction would exceed it.
    EXPECT_NEAR(Sample(bytes, i) / 32767.0f, clip.samples[i], 0.5f / 32767.0f) << "sample " << i;
  }
  EXPECT_EQ(Sample(bytes, 0), -32767);
  EXPECT_EQ(Sample(bytes, clip.samples.size() - 2), 32767);
  EXPECT_EQ(Sample(bytes, clip.samples.size() - 1), -32767);
}

TEST(WavWriter, WritesTheEncodedBytesAndNamesAPathItCannotWrite) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "qv_wav_test";
  std::filesystem::create_directories(folder);
  const AudioClip clip = Ramp(1, 44100, 64);
  std::string error;
  ASSERT_TRUE(WriteWav(folder / "ramp.wav", clip, error)) << error;
  std::ifstream in(folder / "ramp.wav", std::ios::binary);
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
  EXPECT_EQ(written, EncodeWav(clip));

  // The parent folder does not exist, so opening the file fails, and the error must carry the full
  // path.
  const std::filesystem::path missing = folder / "no such folder" / "ramp.wav";
  EXPECT_FALSE(WriteWav(missing, clip, error));
  EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace qv
