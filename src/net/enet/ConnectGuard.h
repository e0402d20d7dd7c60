#pragma once
// Admission of new ENet connections to a host, before ENet gives them a peer slot.
//
// ENet answers every connect request with a slot and keeps it for up to half a minute while it
// waits for the acknowledgement, so a single socket that sends connects and never acknowledges
// them fills every slot. The guard reads each datagram that asks for a connection (through
// ENet's intercept hook) and refuses it when its address already has `maxPendingPerAddress`
// connects waiting or `maxPeersPerAddress` slots in all; a re-sent connect of a slot that is
// already there passes, as ENet ignores it. A connect not acknowledged within
// `pendingTimeoutSeconds` loses its slot. Refusals and expiries are counted for the caller's
// (rate-limited) log.
//
// One guard per host, used on the thread that services the host.
#include <cstddef>
#include <cstdint>
#include <vector>

typedef struct _ENetHost ENetHost;
typedef struct _ENetEvent ENetEvent;

namespace hb::net {

struct ConnectLimits {
  size_t maxPendingPerAddress = 8;
  size_t maxPeersPerAddress = 64;
  double pendingTimeoutSeconds = 3;
};

class ConnectGuard {
 public:
  explicit ConnectGuard(ConnectLimits limits = {}) : limits_(limits) {}

  /// Hooks the guard into `host`; the guard must outlive the host's servicing.
  void Attach(ENetHost* host);
  /// Makes this the guard of the calling thread's servicing; call before servicing the host.
  void UseOnThisThread();
  /// Resets the slots of connects that waited too long for their acknowledgement.
  void ExpirePending(double now);

  uint64_t refused() const { return refused_; }
  uint64_t expired() const { return expired_; }
  /// The address (IPv4, network order) of the last refused connect.
  uint32_t lastRefusedAddress() const { return lastRefused_; }

 private:
  static int Intercept(ENetHost* host, ENetEvent* event);
  /// Whether the datagram ENet just received may go on to ENet.
  bool Admit(ENetHost* host);

  ConnectLimits limits_;
  ENetHost* host_ = nullptr;
  std::vector<double> pendingSince_;  // per peer slot; 0 while the slot is not a waiting connect
  uint64_t refused_ = 0;
  uint64_t expired_ = 0;
  uint32_t lastRefused_ = 0;
};

}  // namespace hb::net
