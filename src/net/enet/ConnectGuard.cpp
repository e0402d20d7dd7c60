/*
 * Decides in ENet's intercept hook whether a connect request may reach ENet, and frees slots whose
 * handshake stalls. Intercept finds the guard through a thread-local pointer, Admit counts the
 * slots the sender's address already holds, and ExpirePending, called separately, times the
 * waiting ones. Attach must come first: it records the host and sizes the per-slot times.
 */
#include "net/enet/ConnectGuard.h"

#include <enet/enet.h>

#include <cstring>

namespace hb::net {

namespace {

// ENet's intercept hook carries no user pointer; each servicing thread names its guard here.
thread_local ConnectGuard* tCurrent = nullptr;

struct ConnectRequest {
  bool is = false;
  uint32_t connectId = 0;
};

// Reads the protocol header of the datagram: a connect request is addressed to no peer yet
// and its first command is CONNECT.
ConnectRequest ParseConnect(const uint8_t* data, size_t size) {
  ConnectRequest out;
  if (size < sizeof(ENetProtocolHeader) - sizeof(enet_uint16)) return out;
  enet_uint16 word = 0;
  std::memcpy(&word, data, sizeof word);
  word = ENET_NET_TO_HOST_16(word);
  const enet_uint16 flags = word & ENET_PROTOCOL_HEADER_FLAG_MASK;
  // Flags and session bits share this word with the peer ID. Once they are masked off, a connect
  // request shows the maximum ID, which stands for no peer.
  if ((word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK)) != ENET_PROTOCOL_MAXIMUM_PEER_ID)
    return out;
  const size_t header = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : sizeof(enet_uint16);
  if (size < header + sizeof(ENetProtocolConnect)) return out;
  ENetProtocolConnect connect;
  std::memcpy(&connect, data + header, sizeof connect);
  if ((connect.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return out;
  out.is = true;
  // Left in wire byte order, because ENet stores a peer's connectID unswapped and Admit compares
  // the two.
  out.connectId = connect.connectID;
  return out;
}

bool Pending(const ENetPeer& p) { return p.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT; }

}  // namespace

void ConnectGuard::Attach(ENetHost* host) {
  host_ = host;
  pendingSince_.assign(host->peerCount, 0.0);
  host->intercept = &ConnectGuard::Intercept;
  tCurrent = this;
}

void ConnectGuard::UseOnThisThread() { tCurrent = this; }

int ConnectGuard::Intercept(ENetHost* host, ENetEvent*) {
  ConnectGuard* guard = tCurrent;
  if (!guard || guard->host_ != host) return 0;
  // A nonzero result tells ENet the datagram has been dealt with, so it drops it; 0 lets normal
  // processing go on.
  return guard->Admit(host) ? 0 : 1;
}

bool ConnectGuard::Admit(ENetHost* host) {
  const ConnectRequest request = ParseConnect(host->receivedData, host->receivedDataLength);
  if (!request.is) return true;
  const ENetAddress& from = host->receivedAddress;
  size_t pending = 0;
  size_t all = 0;
  for (size_t i = 0; i < host->peerCount; ++i) {
    const ENetPeer& p = host->peers[i];
    if (p.state == ENET_PEER_STATE_DISCONNECTED || p.address.host != from.host) continue;
    if (p.address.port == from.port && p.connectID == request.connectId) return true;  // a re-sent connect
    ++all;
    if (Pending(p)) ++pending;
  }
  // With the default limit of 8, an address with seven waiting connects may add an eighth, but the
  // next is refused. Waiting slots count towards both limits.
  if (pending < limits_.maxPendingPerAddress && all < limits_.maxPeersPerAddress) return true;
  ++refused_;
  lastRefused_ = from.host;
  return false;
}

void ConnectGuard::ExpirePending(double now) {
  if (!host_) return;
  for (size_t i = 0; i < host_->peerCount && i < pendingSince_.size(); ++i) {
    ENetPeer& p = host_->peers[i];
    if (!Pending(p)) {
      pendingSince_[i] = 0;
    } else if (pendingSince_[i] == 0) {
      // The wait is measured from the first call that sees the slot pending: seen at 10 s with a 3
      // s limit, it is reset by the first call after 13 s.
      pendingSince_[i] = now;
    } else if (now - pendingSince_[i] > limits_.pendingTimeoutSeconds) {
      enet_peer_reset(&p);
      pendingSince_[i] = 0;
      ++expired_;
    }
  }
}

}  // namespace hb::net
