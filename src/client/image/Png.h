#pragma once
// A small PNG writer: 8-bit RGBA, no filtering, zlib stream of stored (uncompressed) deflate
// blocks. Files are larger than compressed ones but need no compression library.
#include <cstdint>
#include <string>
#include <vector>

namespace hb::client {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
};

/// The PNG file bytes of an RGBA image.
std::vector<uint8_t> EncodePng(const Image& image);
/// Writes the image as a PNG file; false (and `error`) when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* error);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size);

}  // namespace hb::client
