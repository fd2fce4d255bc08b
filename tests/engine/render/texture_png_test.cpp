// PNG encoding and decoding of generated pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/png_writer.h"

namespace qv {
namespace {

// Every channel varies independently, and alpha covers 0 and 255.
Bitmap Gradient(int width, int height) {
  // Both sides must be at least 2, because the ramps below divide by width - 1 and height - 1.
  Bitmap image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.PixelBytes(x, y);
      p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
      p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
      // Transparent pixels keep their varied colours, so a round trip that dropped colour under
      // zero alpha would be noticed. Full alpha occurs at (16, 15), for instance: 16 * 31 + 15 =
      // 511, and 511 % 256 = 255.
      p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : (x * 31 + y) % 256);
    }
  }
  return image;
}

TEST(TexturePng, EncodedBytesDecodeToTheSamePixels) {
  // Unequal odd sides expose swapped axes and any assumption about row length.
  const Bitmap original = Gradient(37, 23);
  const std::vector<std::uint8_t> bytes = EncodePng(original);
  // A fatal check, because the lines below index into the bytes.
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes[1], 'P');
  EXPECT_EQ(bytes[2], 'N');
  EXPECT_EQ(bytes[3], 'G');
  Bitmap decoded;
  std::string error;
  ASSERT_TRUE(DecodePng(bytes, decoded, error)) << error;
  // The sides are checked apart from the pixels, since an equal byte array could also belong to a
  // 23 × 37 picture.
  EXPECT_EQ(decoded.width, 37);
  EXPECT_EQ(decoded.height, 23);
  EXPECT_EQ(decoded.rgba, original.rgba);
}

TEST(TexturePng, WrittenFileReadsBackUnchanged) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "texture_png_round_trip.png";
  const Bitmap original = Gradient(64, 16);
  std::string error;
  ASSERT_TRUE(WritePng(path, original, error)) << error;
  Bitmap back;
  ASSERT_TRUE(ReadPng(path, back, error)) << error;
  EXPECT_EQ(back, original);
  // Reached only when both fatal checks pass; after a failure in either, this cleanup is skipped.
  std::filesystem::remove(path);
}

TEST(TexturePng, EmptyImageEncodesToNothingAndIsNotWritten) {
  EXPECT_TRUE(EncodePng(Bitmap()).empty());
  std::string error;
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "texture_png_empty.png";
  EXPECT_FALSE(WritePng(path, Bitmap(), error));
  // Just the file name is looked for, so the rest of the message can be reworded freely.
  EXPECT_NE(error.find("texture_png_empty.png"), std::string::npos) << error;
}

TEST(TexturePng, UnwritablePathReportsTheFile) {
  std::string error;
  // The picture itself is valid, so the failure can come only from the missing folder.
  EXPECT_FALSE(WritePng("/nonexistent-folder-for-quorvel/shot.png", Gradient(4, 4), error));
  EXPECT_NE(error.find("/nonexistent-folder-for-quorvel/shot.png"), std::string::npos) << error;
}

TEST(TexturePng, BrokenBytesAreRejectedWithTheSourceNamed) {
  std::vector<std::uint8_t> bytes = EncodePng(Gradient(16, 16));
  // The front half still carries the PNG signature, so the decoder has to notice the missing rest.
  bytes.resize(bytes.size() / 2);
  Bitmap image;
  std::string error;
  EXPECT_FALSE(DecodePng(bytes, image, error, "capture.png"));
  // rfind with position 0 matches only at the start of the string, so the message must begin with
  // the source name.
  EXPECT_EQ(error.rfind("capture.png", 0), 0u) << error;

  const std::vector<std::uint8_t> notPng{'h', 'e', 'l', 'l', 'o'};
  EXPECT_FALSE(DecodePng(notPng, image, error, "hello.txt"));
  // The same error string is reused, so this also requires the new message to replace the old one
  // rather than follow it.
  EXPECT_EQ(error.rfind("hello.txt", 0), 0u) << error;
}

TEST(TexturePng, MissingFileIsReportedByName) {
  Bitmap image;
  std::string error;
  EXPECT_FALSE(ReadPng("/nonexistent-folder-for-quorvel/missing.png", image, error));
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace qv
