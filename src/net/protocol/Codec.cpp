/*
 * Turns client and service messages into bytes and back. A message is one tag byte, its position
 * in the variant added to a base for its direction, followed by the fields that a Put overload
 * writes and the matching Get reads in the same order; the bytes name no fields, so both have to
 * change together. Encoding collects errors in the writer and looks at them at the end, while
 * decoding stops at the first failed read. Decoding writes into a message the caller may reuse, so
 * a Get has to set the fields that are absent as well as those it reads.
 */
#include "net/protocol/Codec.h"

#include <type_traits>

namespace hb::net {
namespace {

// Added to the variant index to form the tag, so reordering or inserting alternatives changes the
// wire format. Service alternative 2 has tag 0x42; client tags have to stay below 0x40 for
// ServerKind to tell them apart.
constexpr uint8_t kClientTagBase = 0x01;
constexpr uint8_t kServerTagBase = 0x40;

// ---- values and shared parts ----

void Put(ByteWriter& w, const Vec3& v) {
  w.F32(v.x);
  w.F32(v.y);
  w.F32(v.z);
}
bool Get(ByteReader& r, Vec3& v) { return r.F32(v.x) && r.F32(v.y) && r.F32(v.z); }

void Put(ByteWriter& w, const Quat& q) {
  w.F32(q.x);
  w.F32(q.y);
  w.F32(q.z);
  w.F32(q.w);
}
bool Get(ByteReader& r, Quat& q) { return r.F32(q.x) && r.F32(q.y) && r.F32(q.z) && r.F32(q.w); }

void Put(ByteWriter& w, const Value& v) {
  w.U8(static_cast<uint8_t>(TypeOf(v)));
  switch (TypeOf(v)) {
    case ValueType::Int: w.VarI32(std::get<int32_t>(v)); break;
    case ValueType::Float: w.F32(std::get<float>(v)); break;
    case ValueType::Bool: w.Bool(std::get<bool>(v)); break;
    case ValueType::String: w.Str(std::get<std::string>(v), limits::kMaxTextBytes); break;
    case ValueType::Vec3: Put(w, std::get<Vec3>(v)); break;
  }
}

// Writes into the alternative `v` already holds when the type matches, so strings keep capacity.
template <typename T>
T& Hold(Value& v) {
  if (!std::holds_alternative<T>(v)) v.template emplace<T>();
  return std::get<T>(v);
}

bool Get(ByteReader& r, Value& v) {
  ValueType type{};
  // The 5 counts the cases below; a new value type needs a larger count and a case both here and
  // in Put.
  if (!r.Enum(type, 5)) return false;
  switch (type) {
    case ValueType::Int: return r.VarI32(Hold<int32_t>(v));
    case ValueType::Float: return r.F32(Hold<float>(v));
    case ValueType::Bool: return r.Bool(Hold<bool>(v));
    case ValueType::String: return r.Str(Hold<std::string>(v), limits::kMaxTextBytes);
    case ValueType::Vec3: return Get(r, Hold<Vec3>(v));
  }
  return r.Fail("bad value type");
}

// Three states in one byte: 0 for unset, 1 for false, 2 for true. A SetRoomFlags that leaves
// listed alone and sets open to true is sent as 0, 2.
void Put(ByteWriter& w, const std::optional<bool>& b) { w.U8(b ? (*b ? 2 : 1) : 0); }
bool Get(ByteReader& r, std::optional<bool>& b) {
  uint8_t raw = 0;
  if (!r.U8(raw)) return false;
  if (raw > 2) return r.Fail("optional bool out of range");
  b = raw == 0 ? std::nullopt : std::optional<bool>(raw == 2);
  return true;
}

void Put(ByteWriter& w, const Property& p) {
  w.Str(p.key, limits::kMaxNameBytes);
  Put(w, p.value);
}
bool Get(ByteReader& r, Property& p) { return r.Str(p.key, limits::kMaxNameBytes) && Get(r, p.value); }

void Put(ByteWriter& w, const AnimParam& p) {
  w.Str(p.name, limits::kMaxNameBytes);
  Put(w, p.value);
}
bool Get(ByteReader& r, AnimParam& p) {
  if (!r.Str(p.name, limits::kMaxNameBytes) || !Get(r, p.value)) return false;
  if (TypeOf(p.value) != ValueType::Int && TypeOf(p.value) != ValueType::Float &&
      TypeOf(p.value) != ValueType::Bool)
    return r.Fail("animation parameter of a type other than bool, int or float");
  return true;
}

// Declared ahead because PutList and GetList look up the element overloads where they are defined;
// argument-dependent lookup does not reach into this unnamed namespace, so an overload first
// declared below them would not be found. Overloads for new list element types have to come before
// them too.
void Put(ByteWriter& w, const PlayerInfo& p);
bool Get(ByteReader& r, PlayerInfo& p);

template <typename T>
void PutList(ByteWriter& w, const std::vector<T>& list, size_t max) {
  w.Count(list.size(), max);
  for (const T& e : list) Put(w, e);
}
template <typename T>
bool GetList(ByteReader& r, std::vector<T>& list, size_t max) {
  size_t n = 0;
  if (!r.Count(n, max)) return false;
  // Elements kept by the resize still hold their old contents until Get overwrites them, which
  // lets their strings reuse storage. After a failed read the list is a mix of old and new.
  list.resize(n);
  for (T& e : list)
    if (!Get(r, e)) return false;
  return true;
}

// Shared by CreateRoom and RoomState, so a new option changes both messages. TicketSigner lays the
// same three options out itself and needs the change as well.
void Put(ByteWriter& w, const RoomOptions& o) {
  w.U8(o.maxPlayers);
  w.Bool(o.listed);
  w.Bool(o.open);
}
bool Get(ByteReader& r, RoomOptions& o) { return r.U8(o.maxPlayers) && r.Bool(o.listed) && r.Bool(o.open); }

// ---- client messages ----

void Put(ByteWriter& w, const Hello& m) {
  w.U16(m.protocolVersion);
  w.Str(m.nickname, limits::kMaxNameBytes);
}
bool Get(ByteReader& r, Hello& m) {
  if (!r.U16(m.protocolVersion)) return false;
  // A Hello of another version still decodes, with an empty nickname, so that the receiver gets to
  // see which version was sent.
  m.nickname.clear();
  if (m.protocolVersion != kProtocolVersion) return true;  // the rest may be laid out differently
  return r.Str(m.nickname, limits::kMaxNameBytes);
}

void Put(ByteWriter& w, const CreateRoom& m) {
  w.Str(m.name, limits::kMaxNameBytes);
  Put(w, m.options);
}
bool Get(ByteReader& r, CreateRoom& m) { return r.Str(m.name, limits::kMaxNameBytes) && Get(r, m.options); }

void Put(ByteWriter& w, const JoinRoom& m) { w.Str(m.name, limits::kMaxNameBytes); }
bool Get(ByteReader& r, JoinRoom& m) { return r.Str(m.name, limits::kMaxNameBytes); }

// No fields: the message is its tag byte alone.
void Put(ByteWriter&, const JoinRandomRoom&) {}
bool Get(ByteReader&, JoinRandomRoom&) { return true; }
void Put(ByteWriter&, const LeaveRoom&) {}
bool Get(ByteReader&, LeaveRoom&) { return true; }

void Put(ByteWriter& w, const RemovePlayer& m) { w.VarI32(m.actor); }
bool Get(ByteReader& r, RemovePlayer& m) { return r.VarI32(m.actor); }

void Put(ByteWriter& w, const SetRoomFlags& m) {
  Put(w, m.listed);
  Put(w, m.open);
}
bool Get(ByteReader& r, SetRoomFlags& m) { return Get(r, m.listed) && Get(r, m.open); }

void Put(ByteWriter& w, const SetNickname& m) { w.Str(m.nickname, limits::kMaxNameBytes); }
bool Get(ByteReader& r, SetNickname& m) { return r.Str(m.nickname, limits::kMaxNameBytes); }

void Put(ByteWriter& w, const SetPlayerProperties& m) {
  w.VarI32(m.actor);
  PutList(w, m.properties, limits::kMaxProperties);
}
bool Get(ByteReader& r, SetPlayerProperties& m) {
  return r.VarI32(m.actor) && GetList(r, m.properties, limits::kMaxProperties);
}

void Put(ByteWriter& w, const RpcCall& m) {
  w.VarU32(m.viewId);
  w.VarU32(m.sceneSeq);
  w.U8(static_cast<uint8_t>(m.target));
  w.Str(m.method, limits::kMaxNameBytes);
  PutList(w, m.args, limits::kMaxArgs);
}
bool Get(ByteReader& r, RpcCall& m) {
  return r.VarU32(m.viewId) && r.VarU32(m.sceneSeq) && r.Enum(m.target, 3) &&
         r.Str(m.method, limits::kMaxNameBytes) && GetList(r, m.args, limits::kMaxArgs);
}

void Put(ByteWriter& w, const SpawnRequest& m) {
  w.VarU32(m.viewId);
  w.VarU32(m.sceneSeq);
  w.Str(m.templateName, limits::kMaxNameBytes);
  Put(w, m.position);
  Put(w, m.rotation);
}
bool Get(ByteReader& r, SpawnRequest& m) {
  return r.VarU32(m.viewId) && r.VarU32(m.sceneSeq) && r.Str(m.templateName, limits::kMaxNameBytes) &&
         Get(r, m.position) && Get(r, m.rotation);
}

void Put(ByteWriter& w, const LoadScene& m) {
  w.VarI32(m.sceneIndex);
  w.Str(m.sceneName, limits::kMaxNameBytes);
}
bool Get(ByteReader& r, LoadScene& m) { return r.VarI32(m.sceneIndex) && r.Str(m.sceneName, limits::kMaxNameBytes); }

void Put(ByteWriter& w, const StateUpdate& m) {
  w.VarU32(m.viewId);
  w.VarU32(m.sceneSeq);
  w.VarU32(m.timeMs);
  // Bit 0 announces position and rotation, bit 1 the animation list: a transform alone gives 1,
  // both give 3, and 0 leaves only the three numbers above.
  w.U8(static_cast<uint8_t>((m.hasTransform ? 1 : 0) | (m.hasAnimation ? 2 : 0)));
  if (m.hasTransform) {
    Put(w, m.position);
    Put(w, m.rotation);
  }
  if (m.hasAnimation) PutList(w, m.animation, limits::kMaxAnimParams);
}
bool Get(ByteReader& r, StateUpdate& m) {
  uint8_t parts = 0;
  if (!r.VarU32(m.viewId) || !r.VarU32(m.sceneSeq) || !r.VarU32(m.timeMs) || !r.U8(parts)) return false;
  // A higher bit would announce a part whose length this reader cannot know, so the message is
  // refused.
  if (parts > 3) return r.Fail("unknown state parts");
  m.hasTransform = parts & 1;
  m.hasAnimation = parts & 2;
  if (m.hasTransform) {
    if (!Get(r, m.position) || !Get(r, m.rotation)) return false;
  } else {
    // The caller's message may hold a previous update, so absent parts are reset instead of
    // leaving old values behind.
    m.position = {};
    m.rotation = {};
  }
  if (m.hasAnimation) return GetList(r, m.animation, limits::kMaxAnimParams);
  m.animation.clear();
  return true;
}

void Put(ByteWriter& w, const Ping& m) { w.VarU32(m.stamp); }
bool Get(ByteReader& r, Ping& m) { return r.VarU32(m.stamp); }

// The ticket is raw bytes, MAC included, not text. Redirect carries its ticket under the same
// limit, so one that fits there fits here.
void Put(ByteWriter& w, const RedeemTicket& m) { w.Str(m.ticket, limits::kMaxTicketBytes); }
bool Get(ByteReader& r, RedeemTicket& m) { return r.Str(m.ticket, limits::kMaxTicketBytes); }

// ---- service messages ----

void Put(ByteWriter& w, const PlayerInfo& p) {
  w.VarI32(p.actor);
  w.Str(p.nickname, limits::kMaxNameBytes);
  PutList(w, p.properties, limits::kMaxProperties);
  w.Bool(p.isHost);
}
bool Get(ByteReader& r, PlayerInfo& p) {
  return r.VarI32(p.actor) && r.Str(p.nickname, limits::kMaxNameBytes) &&
         GetList(r, p.properties, limits::kMaxProperties) && r.Bool(p.isHost);
}

void Put(ByteWriter& w, const RoomState& s) {
  w.Str(s.name, limits::kMaxNameBytes);
  Put(w, s.options);
  w.VarU32(s.sceneSeq);
  w.VarI32(s.sceneIndex);
  w.Str(s.sceneName, limits::kMaxNameBytes);
}
bool Get(ByteReader& r, RoomState& s) {
  return r.Str(s.name, limits::kMaxNameBytes) && Get(r, s.options) && r.VarU32(s.sceneSeq) &&
         r.VarI32(s.sceneIndex) && r.Str(s.sceneName, limits::kMaxNameBytes);
}

void Put(ByteWriter& w, const Connected& m) { w.Str(m.region, limits::kMaxNameBytes); }
bool Get(ByteReader& r, Connected& m) { return r.Str(m.region, limits::kMaxNameBytes); }

void Put(ByteWriter& w, const Disconnected& m) {
  w.U8(static_cast<uint8_t>(m.cause));
  w.Str(m.reason, limits::kMaxTextBytes);
}
bool Get(ByteReader& r, Disconnected& m) {
  return r.Enum(m.cause, kDisconnectCauseCount) && r.Str(m.reason, limits::kMaxTextBytes);
}

// Room and players are written inline with no length of their own, so a change to RoomState or
// PlayerInfo shifts what follows them.
void Put(ByteWriter& w, const JoinedRoom& m) {
  Put(w, m.room);
  w.VarI32(m.localActor);
  PutList(w, m.players, limits::kMaxPlayersPerRoom);
}
bool Get(ByteReader& r, JoinedRoom& m) {
  return Get(r, m.room) && r.VarI32(m.localActor) && GetList(r, m.players, limits::kMaxPlayersPerRoom);
}

void Put(ByteWriter& w, const OperationFailed& m) {
  w.U8(static_cast<uint8_t>(m.operation));
  w.VarI32(m.code);
  w.Str(m.message, limits::kMaxTextBytes);
}
bool Get(ByteReader& r, OperationFailed& m) {
  return r.Enum(m.operation, 3) && r.VarI32(m.code) && r.Str(m.message, limits::kMaxTextBytes);
}

void Put(ByteWriter& w, const PlayerEntered& m) { Put(w, m.player); }
bool Get(ByteReader& r, PlayerEntered& m) { return Get(r, m.player); }

void Put(ByteWriter& w, const PlayerLeft& m) {
  w.VarI32(m.actor);
  w.VarI32(m.newHost);
}
bool Get(ByteReader& r, PlayerLeft& m) { return r.VarI32(m.actor) && r.VarI32(m.newHost); }

void Put(ByteWriter& w, const PropertiesUpdated& m) {
  w.VarI32(m.actor);
  PutList(w, m.changed, limits::kMaxProperties);
}
bool Get(ByteReader& r, PropertiesUpdated& m) {
  return r.VarI32(m.actor) && GetList(r, m.changed, limits::kMaxProperties);
}

void Put(ByteWriter& w, const NicknameChanged& m) {
  w.VarI32(m.actor);
  w.Str(m.nickname, limits::kMaxNameBytes);
}
bool Get(ByteReader& r, NicknameChanged& m) { return r.VarI32(m.actor) && r.Str(m.nickname, limits::kMaxNameBytes); }

void Put(ByteWriter& w, const RoomFlagsChanged& m) {
  w.Bool(m.listed);
  w.Bool(m.open);
}
bool Get(ByteReader& r, RoomFlagsChanged& m) { return r.Bool(m.listed) && r.Bool(m.open); }

// The body is the client's RpcCall layout behind the sender, so a change to RpcCall changes both
// directions. RelayedSpawn and RelayedState reuse SpawnRequest and StateUpdate in the same way.
void Put(ByteWriter& w, const RelayedRpc& m) {
  w.VarI32(m.sender);
  Put(w, m.call);
}
bool Get(ByteReader& r, RelayedRpc& m) { return r.VarI32(m.sender) && Get(r, m.call); }

void Put(ByteWriter& w, const RelayedSpawn& m) {
  w.VarI32(m.owner);
  Put(w, m.spawn);
}
bool Get(ByteReader& r, RelayedSpawn& m) { return r.VarI32(m.owner) && Get(r, m.spawn); }

void Put(ByteWriter& w, const SceneChanged& m) {
  w.VarI32(m.sender);
  w.VarU32(m.sceneSeq);
  w.VarI32(m.sceneIndex);
  w.Str(m.sceneName, limits::kMaxNameBytes);
}
bool Get(ByteReader& r, SceneChanged& m) {
  return r.VarI32(m.sender) && r.VarU32(m.sceneSeq) && r.VarI32(m.sceneIndex) &&
         r.Str(m.sceneName, limits::kMaxNameBytes);
}

void Put(ByteWriter& w, const RelayedState& m) {
  w.VarI32(m.sender);
  Put(w, m.state);
}
bool Get(ByteReader& r, RelayedState& m) { return r.VarI32(m.sender) && Get(r, m.state); }

void Put(ByteWriter& w, const LeftRoom& m) { w.U8(static_cast<uint8_t>(m.cause)); }
bool Get(ByteReader& r, LeftRoom& m) { return r.Enum(m.cause, 2); }

void Put(ByteWriter& w, const Pong& m) { w.VarU32(m.stamp); }
bool Get(ByteReader& r, Pong& m) { return r.VarU32(m.stamp); }

void Put(ByteWriter& w, const Redirect& m) {
  w.U8(static_cast<uint8_t>(m.operation));
  w.Str(m.address, limits::kMaxNameBytes);
  w.Str(m.ticket, limits::kMaxTicketBytes);
}
bool Get(ByteReader& r, Redirect& m) {
  return r.Enum(m.operation, 3) && r.Str(m.address, limits::kMaxNameBytes) && r.Str(m.ticket, limits::kMaxTicketBytes);
}

// ---- framing ----

template <typename Variant>
CodecResult EncodeVariant(const Variant& msg, uint8_t tagBase, ByteBuffer& out) {
  ByteWriter w(out);
  w.U8(static_cast<uint8_t>(tagBase + msg.index()));
  std::visit([&w](const auto& m) { Put(w, m); }, msg);
  // An earlier error is kept, since it names the first cause; the size is tested only when the
  // fields themselves were written without one.
  if (!w.error() && w.size() > limits::kMaxMessageBytes) w.Fail("message too large");
  if (w.error()) {
    // A failed encode leaves no half-written bytes that a caller could send.
    out.clear();
    return {w.error()};
  }
  return {};
}

// Turns the runtime index into a compile-time one by trying I = 0, 1, 2 and so on until it
// matches. For index 2 the first two instantiations pass the call on and the third reads the
// alternative.
template <typename Variant, size_t I = 0>
bool DecodeAlternative(size_t index, ByteReader& r, Variant& out) {
  if constexpr (I < std::variant_size_v<Variant>) {
    if (index != I) return DecodeAlternative<Variant, I + 1>(index, r, out);
    // Emplaced only when another alternative is held, so repeated messages of one kind reuse their
    // strings and lists.
    if (out.index() != I) out.template emplace<I>();
    return Get(r, std::get<I>(out));
  } else {
    return r.Fail("unknown message tag");
  }
}

template <typename Variant>
CodecResult DecodeVariant(std::span<const uint8_t> bytes, uint8_t tagBase, Variant& out) {
  if (bytes.size() > limits::kMaxMessageBytes) return {"message too large"};
  ByteReader r(bytes);
  uint8_t tag = 0;
  if (!r.U8(tag)) return {r.error()};
  // A tag below the base belongs to the other direction or to nothing, such as 0x05 read as a
  // service message.
  if (tag < tagBase || size_t(tag - tagBase) >= std::variant_size_v<Variant>) return {"unknown message tag"};
  if (!DecodeAlternative(tag - tagBase, r, out)) return {r.error()};
  bool skipsRest = false;
  // Only a client Hello of another version may leave bytes unread, since its Get stops after the
  // version. The if constexpr is needed because std::get_if<Hello> does not compile for a variant
  // without that alternative.
  if constexpr (std::is_same_v<Variant, ClientMessage>) {
    const auto* hello = std::get_if<Hello>(&out);
    skipsRest = hello && hello->protocolVersion != kProtocolVersion;
  }
  if (!skipsRest && !r.atEnd()) return {"trailing bytes after the message"};
  return {};
}

}  // namespace

CodecResult Codec::Encode(const ClientMessage& msg, ByteBuffer& out) { return EncodeVariant(msg, kClientTagBase, out); }
CodecResult Codec::Encode(const ServerMessage& msg, ByteBuffer& out) { return EncodeVariant(msg, kServerTagBase, out); }

CodecResult Codec::Decode(std::span<const uint8_t> bytes, ClientMessage& out) {
  return DecodeVariant(bytes, kClientTagBase, out);
}
CodecResult Codec::Decode(std::span<const uint8_t> bytes, ServerMessage& out) {
  return DecodeVariant(bytes, kServerTagBase, out);
}

// Reads only the tag, so a kind returned here does not mean the body decodes. 0x40 gives 0; an
// empty buffer, a client tag or an index past the last alternative gives -1.
int Codec::ServerKind(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes[0] < kServerTagBase) return -1;
  const size_t index = bytes[0] - kServerTagBase;
  return index < std::variant_size_v<ServerMessage> ? static_cast<int>(index) : -1;
}

}  // namespace hb::net
