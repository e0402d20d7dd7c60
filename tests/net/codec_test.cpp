// The binary codec: every message survives a round trip, and bad bytes give an error, never UB.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Random.h"
#include "net/message_samples.h"
#include "net/protocol/Codec.h"

namespace hb::net {
namespace {

// A failed ASSERT returns from this helper only, so the calling loops go on to the next sample and
// one broken message does not hide the others.
template <typename Message>
void ExpectRoundTrip(const Message& original) {
  ByteBuffer bytes;
  ASSERT_TRUE(Codec::Encode(original, bytes)) << MessageName(original);
  Message decoded;
  CodecResult r = Codec::Decode(bytes, decoded);
  ASSERT_TRUE(r) << MessageName(original) << ": " << r.error;
  EXPECT_EQ(decoded, original) << MessageName(original);
}

TEST(Codec, EveryMessageSurvivesARoundTrip) {
  for (const ClientMessage& m : ClientSamples()) ExpectRoundTrip(m);
  for (const ServerMessage& m : ServerSamples()) ExpectRoundTrip(m);
}

TEST(Codec, DecodingReusesTheHeldMessageWithoutLeftovers) {
  // The second decode goes into an object that held a longer call and a transform.
  ClientMessage held = RpcCall{9, 9, RpcTarget::AllBuffered, "SomeLongerMethodName", {std::string("x"), 1.0f}};
  RpcCall shorter{1, 0, RpcTarget::All, "A", {int32_t{1}}};
  ByteBuffer bytes;
  ASSERT_TRUE(Codec::Encode(ClientMessage{shorter}, bytes));
  ASSERT_TRUE(Codec::Decode(bytes, held));
  EXPECT_EQ(std::get<RpcCall>(held), shorter);

  ClientMessage state = StateUpdate{1, 0, 5, true, {9, 9, 9}, {1, 0, 0, 0}, true, {{"a", true}}};
  StateUpdate bare{1, 0, 6, false, {}, {}, false, {}};
  // The buffer still holds the first encoding, so Encode has to replace it: appended bytes would
  // make Decode fail on trailing bytes. A leftover transform or parameter "a" would break the
  // comparison below.
  ASSERT_TRUE(Codec::Encode(ClientMessage{bare}, bytes));
  ASSERT_TRUE(Codec::Decode(bytes, state));
  EXPECT_EQ(std::get<StateUpdate>(state), bare);
}

TEST(Codec, EveryTruncationIsRejected) {
  ByteBuffer bytes;
  for (const ClientMessage& m : ClientSamples()) {
    ASSERT_TRUE(Codec::Encode(m, bytes));
    // n stops one short of the full size, so each strict prefix is tried, from the empty input to
    // the message without its last byte.
    for (size_t n = 0; n < bytes.size(); ++n) {
      ClientMessage out;
      EXPECT_FALSE(Codec::Decode(std::span(bytes.data(), n), out)) << MessageName(m) << " cut to " << n;
    }
  }
  for (const ServerMessage& m : ServerSamples()) {
    ASSERT_TRUE(Codec::Encode(m, bytes));
    for (size_t n = 0; n < bytes.size(); ++n) {
      ServerMessage out;
      EXPECT_FALSE(Codec::Decode(std::span(bytes.data(), n), out)) << MessageName(m) << " cut to " << n;
    }
  }
}

ByteBuffer Bytes(std::initializer_list<int> values) {
  ByteBuffer b;
  for (int v : values) b.push_back(static_cast<uint8_t>(v));
  return b;
}

TEST(Codec, MalformedFieldsAreRejectedWithAReason) {
  struct Case {
    const char* what;
    ByteBuffer bytes;
    // Picks the decoder: a leave cause given to the client one would fail on its tag and not on
    // its cause.
    bool serviceMessage = false;
  };
  const uint8_t rpc = 0x01 + 9;  // RpcCall's tag
  // The loop below checks that decoding fails with some text, not which rule failed, so a row
  // should break just the rule it names. The well-formed call behind the rpc rows is {rpc, 1, 0,
  // 0, 1, 'A', 0}, ending in name length, name and argument count. In the row over 32 bits, the
  // fifth byte 0x1f is shifted by 28 and so sets bit 32.
  std::vector<Case> cases = {
      {"empty input", {}},
      {"unknown tag", Bytes({0x3f})},
      {"service tag sent as client message", Bytes({0x40, 0})},
      {"target out of range", Bytes({rpc, 1, 0, 3, 1, 'A', 0})},
      {"value type out of range", Bytes({rpc, 1, 0, 0, 1, 'A', 1, 9})},
      {"bool out of range", Bytes({rpc, 1, 0, 0, 1, 'A', 1, 2, 7})},
      {"string longer than the input", Bytes({rpc, 1, 0, 0, 40, 'A'})},
      {"method name over the limit", [] {
         // All 65 name bytes and the closing zero argument count are present, so the call is
         // complete and only the name's length is wrong.
         ByteBuffer b = Bytes({rpc, 1, 0, 0, 65});
         b.resize(b.size() + 65, 'x');
         b.push_back(0);
         return b;
       }()},
      {"too many arguments", Bytes({rpc, 1, 0, 0, 1, 'A', 17})},
      {"count larger than the bytes left", Bytes({rpc, 1, 0, 0, 1, 'A', 5, 0, 0})},
      {"varint longer than five bytes", Bytes({rpc, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01})},
      {"varint over 32 bits", Bytes({rpc, 0xff, 0xff, 0xff, 0xff, 0x1f, 0, 0, 1, 'A', 0})},
      {"non-finite float", Bytes({rpc, 1, 0, 0, 1, 'A', 1, 1, 0x00, 0x00, 0xc0, 0x7f})},
      {"trailing bytes", Bytes({rpc, 1, 0, 0, 1, 'A', 0, 0})},
      {"leave cause out of range", Bytes({0x40 + 13, 2}), true},
      {"state parts out of range", Bytes({0x01 + 12, 1, 0, 0, 4})},
  };
  for (const Case& c : cases) {
    ClientMessage client;
    ServerMessage server;
    CodecResult r = c.serviceMessage ? Codec::Decode(c.bytes, server) : Codec::Decode(c.bytes, client);
    EXPECT_FALSE(r) << c.what;
    // EXPECT goes on after a failure, so the reason is read only when decoding did fail.
    if (!r) {
      EXPECT_NE(std::string(r.error), "") << c.what;
    }
  }
}

TEST(Codec, AnimationParametersAreOnlyBoolIntOrFloat) {
  StateUpdate s{1, 0, 0, false, {}, {}, true, {{"name", std::string("text")}}};
  ByteBuffer bytes;
  // The encoder lets the text parameter through; the type rule is enforced on decoding, so this
  // step has to succeed.
  ASSERT_TRUE(Codec::Encode(ClientMessage{s}, bytes));
  ClientMessage out;
  EXPECT_FALSE(Codec::Decode(bytes, out));
}

TEST(Codec, OversizedInputIsRejectedBeforeParsing) {
  ByteBuffer big(limits::kMaxMessageBytes + 1, 0);
  big[0] = 0x01 + 13;  // Ping
  ClientMessage out;
  EXPECT_FALSE(Codec::Decode(big, out));
}

TEST(Codec, RandomGarbageNeverCrashes) {
  // Mutations of valid messages reach deep into the decoder; any result but a crash is fine.
  Random random(42);
  ByteBuffer bytes;
  for (int round = 0; round < 4000; ++round) {
    auto samples = ClientSamples();
    ASSERT_TRUE(Codec::Encode(samples[round % samples.size()], bytes));
    int flips = random.Range(1, 4);
    // The index stays in bounds only because Range leaves out its upper end, which also makes
    // flips 1 to 3. A new byte may equal the old one, so a mutated message can still be valid.
    for (int i = 0; i < flips; ++i) bytes[random.Range(0, static_cast<int>(bytes.size()))] = uint8_t(random.NextU32());
    ClientMessage c;
    ServerMessage s;
    (void)Codec::Decode(bytes, c);
    (void)Codec::Decode(bytes, s);
  }
}

// The bytes after the version fit no nickname, yet decoding succeeds, so a server can read a
// foreign version and answer it with ProtocolMismatch. The 7 must differ from kProtocolVersion.
TEST(Codec, HelloOfAnotherVersionDecodesItsVersionOnly) {
  ByteBuffer bytes = Bytes({0x01, 7, 0, 0xff, 0xff, 'z'});  // version 7, then a layout we do not know
  ClientMessage out;
  ASSERT_TRUE(Codec::Decode(bytes, out));
  EXPECT_EQ(std::get<Hello>(out).protocolVersion, 7);
  EXPECT_EQ(std::get<Hello>(out).nickname, "");
}

TEST(Codec, EncodingRefusesWhatNoDecoderWouldAccept) {
  ByteBuffer bytes;
  EXPECT_FALSE(Codec::Encode(ClientMessage{SetNickname{std::string(limits::kMaxNameBytes + 1, 'n')}}, bytes));
  // A refused message leaves no partial bytes behind that a caller could send.
  EXPECT_TRUE(bytes.empty());
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(Codec::Encode(ClientMessage{RpcCall{1, 0, RpcTarget::All, "M", {nan}}}, bytes));
  Args many(limits::kMaxArgs + 1, int32_t{1});
  EXPECT_FALSE(Codec::Encode(ClientMessage{RpcCall{1, 0, RpcTarget::All, "M", many}}, bytes));
}

TEST(Codec, IntegersKeepTheirFullRange) {
  // Both ids carry UINT32_MAX along, the largest value their five-byte varint may hold.
  for (int32_t v : {std::numeric_limits<int32_t>::min(), -1, 0, 1, 63, 64, std::numeric_limits<int32_t>::max()})
    ExpectRoundTrip(ClientMessage{RpcCall{UINT32_MAX, UINT32_MAX, RpcTarget::All, "M", {v}}});
}

}  // namespace
}  // namespace hb::net
