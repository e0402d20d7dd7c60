#pragma once
// The compact binary form of the protocol messages, shared by every transport.
//
// Layout: one tag byte (client messages 0x01.., service messages 0x40..), then the fields in
// declaration order: integers as LEB128 (signed ones zig-zag), floats as 4 little-endian bytes,
// bools and enums as one byte, strings and lists with a LEB128 length first, values with a type
// byte first. A Hello always starts with its 16-bit protocol version, so a service can read the
// version of any client and refuse other versions cleanly.
//
// Decoding checks every field: the message size, lengths against the limits in Messages.h,
// counts, enum and bool values, finite floats, and that nothing is left over. A bad message gives
// a CodecResult with a static error text; it never reads outside the input.
//
// Allocation: Encode reuses the buffer's capacity, and Decode writes into the alternative already
// held by `out` when it has the same type, reusing its strings and lists. A steady stream of one
// kind of message therefore needs no allocation once the buffers have grown.
#include <cstdint>
#include <span>

#include "net/protocol/Messages.h"
#include "net/protocol/Wire.h"

namespace hb::net {

struct CodecResult {
  const char* error = nullptr;  // static text; null on success
  explicit operator bool() const { return error == nullptr; }
};

class Codec {
 public:
  /// Replaces the contents of `out` with the message's bytes. Fails when a field exceeds the
  /// limits (a string too long, a non-finite float) or the message would exceed kMaxMessageBytes.
  static CodecResult Encode(const ClientMessage& msg, ByteBuffer& out);
  static CodecResult Encode(const ServerMessage& msg, ByteBuffer& out);

  /// On failure the contents of `out` are unspecified (but valid).
  /// A Hello of another protocol version decodes with its version only (the rest is not read).
  static CodecResult Decode(std::span<const uint8_t> bytes, ClientMessage& out);
  static CodecResult Decode(std::span<const uint8_t> bytes, ServerMessage& out);
  /// The ServerMessage alternative (its index) that `bytes` would decode to, read from the tag
  /// alone; -1 when the tag names none. Lets a link look for one kind without decoding all.
  static int ServerKind(std::span<const uint8_t> bytes);
};

}  // namespace hb::net
