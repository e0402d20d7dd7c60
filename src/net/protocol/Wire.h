#pragma once
// Byte-level reading and writing for the codec: little-endian fixed fields, LEB128 variable-length
// unsigned integers, zig-zag signed integers, and length-prefixed strings. The first failure is
// kept as a static text; every later call is a no-op, so callers check once at the end.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hb::net {

using ByteBuffer = std::vector<uint8_t>;

class ByteWriter {
 public:
  /// Clears `out` (keeping its capacity) and appends to it.
  explicit ByteWriter(ByteBuffer& out) : out_(out) { out_.clear(); }

  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v);
  void VarU32(uint32_t v);
  void VarI32(int32_t v);
  /// Non-finite values are refused: no message carries them.
  void F32(float v);
  void Bool(bool v) { U8(v ? 1 : 0); }
  void Str(std::string_view s, size_t maxBytes);
  void Count(size_t n, size_t max);

  void Fail(const char* why) {
    if (!error_) error_ = why;
  }
  const char* error() const { return error_; }
  size_t size() const { return out_.size(); }

 private:
  ByteBuffer& out_;
  const char* error_ = nullptr;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> in) : in_(in) {}

  bool U8(uint8_t& v);
  bool U16(uint16_t& v);
  bool VarU32(uint32_t& v);
  bool VarI32(int32_t& v);
  bool F32(float& v);
  bool Bool(bool& v);
  /// Reads into `out`, reusing its capacity.
  bool Str(std::string& out, size_t maxBytes);
  /// An element count; refuses more than `max`, and more than the bytes left could hold.
  bool Count(size_t& n, size_t max);
  /// An enum stored as one byte whose value must be below `count`.
  template <typename E>
  bool Enum(E& v, uint8_t count) {
    uint8_t raw = 0;
    if (!U8(raw)) return false;
    if (raw >= count) return Fail("enum value out of range");
    v = static_cast<E>(raw);
    return true;
  }

  bool Fail(const char* why) {
    if (!error_) error_ = why;
    return false;
  }
  const char* error() const { return error_; }
  bool atEnd() const { return pos_ == in_.size(); }
  size_t remaining() const { return in_.size() - pos_; }

 private:
  std::span<const uint8_t> in_;
  size_t pos_ = 0;
  const char* error_ = nullptr;
};

}  // namespace hb::net
