/*
 * Turns integers, floats and strings into bytes and back. The writer appends to the caller's
 * buffer and its failures are only recorded, so the bytes count only if error() is null at the
 * end. The reader moves a position through the input, and its multi-byte reads build on U8 or
 * check the remaining length themselves.
 */
#include "net/protocol/Wire.h"

#include <cmath>
#include <cstring>

namespace hb::net {

void ByteWriter::U16(uint16_t v) {
  out_.push_back(static_cast<uint8_t>(v & 0xff));
  out_.push_back(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::VarU32(uint32_t v) {
  // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
  while (v >= 0x80) {
    out_.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out_.push_back(static_cast<uint8_t>(v));
}

void ByteWriter::VarI32(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  // Zig-zag keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3.
  VarU32((u << 1) ^ (v < 0 ? 0xffffffffu : 0u));
}

void ByteWriter::F32(float v) {
  if (!std::isfinite(v)) Fail("non-finite float");
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void ByteWriter::Str(std::string_view s, size_t maxBytes) {
  if (s.size() > maxBytes) {
    Fail("string too long");
    return;
  }
  VarU32(static_cast<uint32_t>(s.size()));
  out_.insert(out_.end(), s.begin(), s.end());
}

void ByteWriter::Count(size_t n, size_t max) {
  if (n > max) {
    Fail("too many elements");
    return;
  }
  VarU32(static_cast<uint32_t>(n));
}

bool ByteReader::U8(uint8_t& v) {
  if (error_) return false;
  if (pos_ >= in_.size()) return Fail("truncated message");
  v = in_[pos_++];
  return true;
}

bool ByteReader::U16(uint16_t& v) {
  uint8_t lo = 0, hi = 0;
  if (!U8(lo) || !U8(hi)) return false;
  v = static_cast<uint16_t>(lo | (hi << 8));
  return true;
}

bool ByteReader::VarU32(uint32_t& v) {
  uint32_t result = 0;
  for (int i = 0; i < 5; ++i) {
    uint8_t b = 0;
    if (!U8(b)) return false;
    // The fifth byte supplies bits 28 to 31, so anything above 0x0f would overflow 32 bits or
    // continue into a sixth byte.
    if (i == 4 && b > 0x0f) return Fail("integer too large");
    result |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
    if (!(b & 0x80)) {
      v = result;
      return true;
    }
  }
  return Fail("integer too large");
}

bool ByteReader::VarI32(int32_t& v) {
  uint32_t u = 0;
  if (!VarU32(u)) return false;
  // Undoes the zig-zag: the low bit expands to a mask of all ones or zeros, so 3 gives 1 ^
  // 0xffffffff, which is -2.
  v = static_cast<int32_t>((u >> 1) ^ (~(u & 1) + 1));
  return true;
}

bool ByteReader::F32(float& v) {
  // The bytes are read directly rather than through U8, so the earlier error and the length must
  // be checked here.
  if (error_) return false;
  if (remaining() < 4) return Fail("truncated message");
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in_[pos_ + i]) << (8 * i);
  pos_ += 4;
  std::memcpy(&v, &bits, sizeof v);
  if (!std::isfinite(v)) return Fail("non-finite float");
  return true;
}

bool ByteReader::Bool(bool& v) {
  uint8_t b = 0;
  if (!U8(b)) return false;
  if (b > 1) return Fail("bool out of range");
  v = b == 1;
  return true;
}

bool ByteReader::Str(std::string& out, size_t maxBytes) {
  uint32_t n = 0;
  if (!VarU32(n)) return false;
  if (n > maxBytes) return Fail("string too long");
  // Checked before the assign, so a false length neither reads past the input nor allocates for
  // it.
  if (n > remaining()) return Fail("truncated message");
  out.assign(reinterpret_cast<const char*>(in_.data() + pos_), n);
  pos_ += n;
  return true;
}

bool ByteReader::Count(size_t& n, size_t max) {
  uint32_t raw = 0;
  if (!VarU32(raw)) return false;
  if (raw > max) return Fail("too many elements");
  // Assumes that each element takes at least one byte: a count of 16 with 3 bytes left fails here,
  // before a caller sizes a list by it.
  if (raw > remaining()) return Fail("truncated message");
  n = raw;
  return true;
}

}  // namespace hb::net
