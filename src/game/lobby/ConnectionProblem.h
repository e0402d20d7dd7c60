#pragma once
// Why the connection to the service ended, as the player is told it: the menu's problem window
// shows one message per kind, in the player's language.
#include <cstddef>
#include <string>

#include "net/protocol/Messages.h"

namespace hb {

enum class ConnectionProblem {
  Unreachable,  // no service answered at the region's address
  Lost,         // the connection went quiet and timed out
  HostClosed,   // the relay shut down: the player whose game held it quit
  Refused,      // the service turned the connection away
  Full,         // the service has no room for another connection
  OldVersion,   // the service speaks another protocol version
  Count,
};
inline constexpr size_t kConnectionProblemCount = static_cast<size_t>(ConnectionProblem::Count);

/// The problem a disconnect with this cause and the service's reason means; none for a
/// disconnect the player asked for.
inline bool ProblemOf(net::DisconnectCause cause, const std::string& reason, ConnectionProblem& out) {
  using C = net::DisconnectCause;
  switch (cause) {
    case C::ClientRequest: return false;
    case C::ConnectFailed: out = ConnectionProblem::Unreachable; break;
    case C::Timeout:
    case C::TooSlow: out = ConnectionProblem::Lost; break;
    case C::ServerFull: out = ConnectionProblem::Full; break;
    case C::ProtocolMismatch: out = ConnectionProblem::OldVersion; break;
    case C::Kicked:
    case C::Refused:
      out = reason == net::kRelayShutdownReason ? ConnectionProblem::HostClosed : ConnectionProblem::Refused;
      break;
  }
  return true;
}

}  // namespace hb
