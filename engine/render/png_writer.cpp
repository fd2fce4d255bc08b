/*
 * Converts bitmaps to PNG bytes and back through stb, which works purely in memory here, while
 * standard streams do the disk access. WritePng encodes before it opens its file, and ReadPng
 * passes the loaded bytes to DecodePng with the path as source name. Failures come back as false
 * with a message, or as an empty vector from EncodePng.
 */
#include "engine/render/png_writer.h"

#include <fstream>
#include <iterator>

// Static copies of stb's encoder and decoder, so that other parts of the
// program may embed their own without clashing symbols.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace qv {
namespace {

// stb's output callback: `context` is the vector given to the encoder, and the bytes are copied
// because the buffer stays stb's.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Bitmap& image) {
  std::vector<std::uint8_t> out;
  if (image.Empty()) return out;
  const int ok = stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                        image.width * 4);
  // Emptiness is how callers see a failure, so partial output must not remain.
  if (!ok) out.clear();
  return out;
}

bool WritePng(const std::filesystem::path& path, const Bitmap& image, std::string& error) {
  if (image.Empty()) {
    error = path.string() + ": cannot write an empty image";
    return false;
  }
  // Encoding comes before the truncating open, so a failed encode leaves an existing file
  // untouched.
  const std::vector<std::uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) {
    error = path.string() + ": PNG encoding failed";
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = path.string() + ": cannot open for writing";
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the test after it also catches late errors such as a
  // full disk.
  file.close();
  if (!file) {
    error = path.string() + ": write failed";
    return false;
  }
  return true;
}

bool DecodePng(std::span<const std::uint8_t> bytes, Bitmap& image, std::string& error,
               const std::string& sourceName) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb deliver RGBA whatever the file's own channel count, which the copy below
  // relies on.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                          &channels, 4);
  if (!pixels) {
    error = sourceName + ": not a readable PNG (" + stbi_failure_reason() + ")";
    return false;
  }
  image = Bitmap(width, height);
  std::copy(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4, image.rgba.begin());
  stbi_image_free(pixels);
  return true;
}

bool ReadPng(const std::filesystem::path& path, Bitmap& image, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path.string() + ": cannot open for reading";
    return false;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return DecodePng(bytes, image, error, path.string());
}

}  // namespace qv
