#include "net/enet/EnetWire.h"

#include <enet/enet.h>

#include <sys/socket.h>

#include <cstdlib>
#include <thread>

namespace hb::net::enet_wire {

bool EnsureEnetInitialised() {
  // ENet keeps no state of its own on POSIX beyond this call; it is made once and undone at exit.
  static const bool ok = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  return ok;
}

namespace {
// ENet receives at most this many datagrams in one service call (protocol.c); when it took
// that many, more may be waiting.
constexpr enet_uint32 kDatagramsPerService = 256;
// Bound on the service calls of one batch, so that a flood does not keep the caller from its
// own work: 16 calls take up to 4096 datagrams.
constexpr int kMaxServiceCalls = 16;
// Bound on the unreadable datagrams one batch takes, so that a flood of them cannot keep the
// caller from its own work either (the rest wait in the socket for the next batch).
constexpr int kMaxUnreadablePerBatch = 4096;

// Takes datagrams larger than ENet reads (its buffer is one maximum MTU) off the head of the
// socket, without waiting; returns how many. ENet would fail its whole receive on each.
uint64_t DropOversizedAtHead(ENetSocket socket, int budget) {
  uint64_t dropped = 0;
  uint8_t probe = 0;
  while (dropped < static_cast<uint64_t>(budget)) {
    const ssize_t size = ::recv(socket, &probe, 1, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (size <= static_cast<ssize_t>(ENET_PROTOCOL_MAXIMUM_MTU)) break;
    if (::recv(socket, &probe, 1, MSG_TRUNC | MSG_DONTWAIT) < 0) break;
    ++dropped;
  }
  return dropped;
}
}  // namespace

bool ServiceBatches::Receive(ENetHost* host, uint32_t timeoutMs, const Handler& handle) {
  ENetEvent ev;
  bool queued = false;
  while (enet_host_check_events(host, &ev) > 0) {
    handle(ev);
    queued = true;
  }
  if (!queued && timeoutMs > 0) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
    if (enet_socket_wait(host->socket, &condition, timeoutMs) != 0) return false;
  }
  // A datagram that came in sooner than the interval waits for the others of the batch.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point due = lastBatch_ + minInterval_;
  if (Clock::now() < due) std::this_thread::sleep_until(due);
  lastBatch_ = Clock::now();

  int unreadable = 0;
  for (int call = 0; call < kMaxServiceCalls;) {
    const uint64_t oversized = DropOversizedAtHead(host->socket, kMaxUnreadablePerBatch - unreadable);
    unreadable += static_cast<int>(oversized);
    unreadable_ += oversized;
    const enet_uint32 before = host->totalReceivedPackets;
    // Sends what is due, receives up to 256 datagrams, sends their acknowledgements, and hands
    // out the first event. When a connection opens or closes (or times out), ENet hands that
    // out at once, before it has read the rest, so the socket may not be empty yet.
    const int r = enet_host_service(host, &ev, 0);
    if (r < 0) {
      // ENet gives up on its whole receive at a datagram it could not read whole (one larger
      // than its buffer slipped in after the check above); that datagram is gone, so the
      // batch goes on with the rest. A socket that keeps failing ends the batch at the bound.
      ++unreadable_;
      if (++unreadable >= kMaxUnreadablePerBatch) return false;
      continue;
    }
    ++call;
    bool more = host->totalReceivedPackets - before >= kDatagramsPerService;
    if (r > 0) {
      more = more || ev.type != ENET_EVENT_TYPE_RECEIVE;
      handle(ev);
      while (enet_host_check_events(host, &ev) > 0) handle(ev);
    }
    if (!more) break;
  }
  return true;
}

void ServiceBatches::Flush(ENetHost* host) { enet_host_flush(host); }

}  // namespace hb::net::enet_wire
