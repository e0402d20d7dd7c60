/*
 * Turns a file's bytes into an Image in one forward pass. The chunk walk takes the size from IHDR
 * and joins the IDAT payloads; the zlib stream they form is then unpacked block by block, and its
 * rows are copied without their filter bytes. The first check that fails ends the decode with an
 * empty result and a short reason. ReadFile fetches the bytes for it.
 */
#pragma once
// Reads back the PNG files the client writes (8-bit RGBA, stored deflate blocks, no filtering),
// checking every checksum on the way, so tests can look at the file itself.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "client/image/Png.h"

namespace hb::client::testing {

inline uint32_t BigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

/// The image, or nothing when the bytes are not such a PNG (the reason in `why`).
inline std::optional<Image> DecodeStoredPng(const std::vector<uint8_t>& f, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return std::optional<Image>();
  };
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (f.size() < 8 || !std::equal(signature, signature + 8, f.begin())) return fail("no PNG signature");
  Image img;
  std::vector<uint8_t> z;
  bool ended = false;
  // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, so even an empty one
  // needs 12 bytes. Whatever follows IEND is not looked at.
  for (size_t pos = 8; pos + 12 <= f.size() && !ended;) {
    uint32_t len = BigEndian(&f[pos]);
    if (pos + 12 + len > f.size()) return fail("chunk runs past the end");
    std::string type(f.begin() + static_cast<long>(pos + 4), f.begin() + static_cast<long>(pos + 8));
    // The CRC covers type and data but not the length field, hence len + 4 bytes from pos + 4.
    if (Crc32(&f[pos + 4], len + 4) != BigEndian(&f[pos + 8 + len])) return fail("bad chunk CRC");
    const uint8_t* data = &f[pos + 8];
    if (type == "IHDR") {
      img.width = static_cast<int>(BigEndian(data));
      img.height = static_cast<int>(BigEndian(data + 4));
      if (data[8] != 8 || data[9] != 6) return fail("not 8-bit RGBA");
    } else if (type == "IDAT") {
      z.insert(z.end(), data, data + len);
    } else if (type == "IEND") {
      ended = true;
    }
    pos += 12 + len;
  }
  if (!ended || img.width <= 0) return fail("missing IHDR or IEND");
  if (z.size() < 6 || z[0] != 0x78) return fail("not a zlib stream");
  std::vector<uint8_t> raw;
  size_t p = 2;
  for (bool last = false; !last;) {
    if (p + 5 > z.size()) return fail("truncated deflate block");
    last = z[p] & 1;
    if ((z[p] >> 1) != 0) return fail("not a stored block");
    uint32_t n = z[p + 1] | (z[p + 2] << 8), nn = z[p + 3] | (z[p + 4] << 8);
    // The length is stored twice, the second time inverted: 5 comes as 0x0005 and 0xFFFA.
    if ((n ^ 0xFFFF) != nn || p + 5 + n > z.size()) return fail("bad stored block length");
    raw.insert(raw.end(), z.begin() + static_cast<long>(p + 5), z.begin() + static_cast<long>(p + 5 + n));
    p += 5 + n;
  }
  if (p + 4 > z.size() || BigEndian(&z[p]) != Adler32(raw.data(), raw.size())) return fail("bad Adler-32");
  size_t row = static_cast<size_t>(img.width) * 4;
  // Each row has one filter byte before its pixels: 300 x 97 pixels need 1201 * 97 = 116497 bytes.
  if (raw.size() != (row + 1) * static_cast<size_t>(img.height)) return fail("wrong amount of pixel data");
  for (int y = 0; y < img.height; ++y) {
    if (raw[static_cast<size_t>(y) * (row + 1)] != 0) return fail("filtered row");
    auto start = raw.begin() + static_cast<long>(static_cast<size_t>(y) * (row + 1) + 1);
    img.rgba.insert(img.rgba.end(), start, start + static_cast<long>(row));
  }
  return img;
}

// A file that cannot be opened gives an empty vector, which DecodeStoredPng refuses for its
// missing signature.
inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace hb::client::testing
