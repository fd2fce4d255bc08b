#pragma once
// PNG files of Images: screen captures, contact sheets and test round trips.
// Encoding keeps straight alpha, as PNG defines it.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"

namespace qv {

// The PNG bytes of `image`; empty for an empty image.
std::vector<std::uint8_t> EncodePng(const Bitmap& image);

// Writes `image` to `path`; on failure returns false and sets `error` to a
// message naming the file.
bool WritePng(const std::filesystem::path& path, const Bitmap& image, std::string& error);

// Decodes PNG bytes into RGBA; on failure returns false and sets `error`
// (prefixed with `sourceName`, the file or stream the bytes came from).
bool DecodePng(std::span<const std::uint8_t> bytes, Bitmap& image, std::string& error,
               const std::string& sourceName = "PNG data");

bool ReadPng(const std::filesystem::path& path, Bitmap& image, std::string& error);

}  // namespace qv
