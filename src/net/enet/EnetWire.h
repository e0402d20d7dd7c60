#pragma once
// How the relay and its clients use ENet: channels, sizes, and the cause carried by a disconnect.
//
// Channel 0 is reliable and ordered: events, calls, spawns and everything else. Channel 1 is
// unreliable and sequenced (a late datagram is dropped by ENet): state replication only. A state
// message must fit one datagram of ENet's default MTU, because ENet sends a larger unreliable
// packet as reliable fragments, which would defeat the point of the channel. Reliable messages
// up to limits::kMaxMessageBytes are fragmented by ENet only when they exceed one datagram.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "net/protocol/Messages.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetEvent ENetEvent;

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

/// The shortest time from one batch to the next (see ServiceBatches).
inline constexpr std::chrono::microseconds kMinBatchInterval{500};

/// Services an ENet host in batches. The relay and the benchmark's bare ENet forwarder both use it.
///
/// Every enet_host_service call runs ENet's outgoing pass over all of the host's peer slots,
/// twice, and every flush runs it once. A loop that services once per arriving datagram pays
/// datagrams x peers, and under load that cost is most of a core. Here one batch takes all that
/// the socket holds with as few service calls as it can: one, unless more than ENet reads in a
/// call (256 datagrams) are waiting, or a connection opened or closed. The caller then sends
/// all that it queued with one Flush. A batch starts no sooner than `minInterval` after the
/// previous one. A datagram that arrives earlier waits in the socket, so a busy host handles
/// many per batch. A datagram that reaches an idle host is handled at once. Under steady
/// traffic the pacing adds up to `minInterval` (and the sleep's own lateness) to the way
/// through the host, about half of that on average.
///
/// ENet's timers (resends, pings, timeouts) run in the service passes, so call Receive at least
/// every few milliseconds while peers are connected, as a poll loop does.
class ServiceBatches {
 public:
  using Handler = std::function<void(ENetEvent&)>;

  explicit ServiceBatches(std::chrono::microseconds minInterval = kMinBatchInterval) : minInterval_(minInterval) {}

  /// One batch. Waits up to `timeoutMs` for a datagram (returning at once when events are
  /// already queued), waits out the rest of the interval since the previous batch, then
  /// receives everything that is waiting and hands each event to `handle`. A datagram too large
  /// for ENet is dropped and counted (unreadable()) and the batch goes on. False when the
  /// socket kept failing. Events received before that are still handled.
  bool Receive(ENetHost* host, uint32_t timeoutMs, const Handler& handle);
  /// Sends everything queued, in one outgoing pass over the peers.
  void Flush(ENetHost* host);
  /// Datagrams dropped because ENet could not read them (larger than its maximum MTU).
  uint64_t unreadable() const { return unreadable_; }

 private:
  std::chrono::microseconds minInterval_;
  uint64_t unreadable_ = 0;
  std::chrono::steady_clock::time_point lastBatch_{};
};

}  // namespace hb::net::enet_wire
