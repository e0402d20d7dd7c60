#pragma once
// How the relay and its clients use ENet: channels, sizes, and the cause carried by a disconnect.
//
// Channel 0 is reliable and ordered: events, calls, spawns and everything else. Channel 1 is
// unreliable and sequenced (a late datagram is dropped by ENet): state replication only. A state
// message must fit one datagram of ENet's default MTU, because ENet sends a larger unreliable
// packet as reliable fragments, which would defeat the point of the channel. Reliable messages
// up to limits::kMaxMessageBytes are fragmented by ENet only when they exceed one datagram.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "net/protocol/Messages.h"

namespace hb::net::enet_wire {

inline constexpr uint8_t kReliableChannel = 0;
inline constexpr uint8_t kStateChannel = 1;
inline constexpr size_t kChannelCount = 2;

/// Payload that fits one datagram at ENet's default MTU (1400) after ENet's own headers, with
/// room to spare for the sender stamp the relay adds to a state message.
inline constexpr size_t kMaxStateDatagramBytes = 1200;
/// What a client may send as one state message, so that the relayed copy still fits.
inline constexpr size_t kMaxClientStateBytes = kMaxStateDatagramBytes - 16;

/// A disconnect carries a 32-bit word; ours is a tag plus the cause, so that a zero (ENet's own
/// timeout, or a foreign peer) is never mistaken for a cause.
inline constexpr uint32_t kCauseTag = 0x48420000u;  // "HB"

inline constexpr uint32_t DisconnectWord(DisconnectCause cause) { return kCauseTag | static_cast<uint8_t>(cause); }

inline std::optional<DisconnectCause> CauseOfWord(uint32_t word) {
  if ((word & 0xFFFF0000u) != kCauseTag || (word & 0xFFFFu) >= kDisconnectCauseCount) return std::nullopt;
  return static_cast<DisconnectCause>(word & 0xFFFFu);
}

/// Initialises the ENet library once per process (thread-safe); false when it failed.
bool EnsureEnetInitialised();

}  // namespace hb::net::enet_wire
