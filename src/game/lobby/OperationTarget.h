#pragma once
// Which of several components a named operation (CLASS.METHOD) runs on when a tool or a test
// presses it as the local player would: a lobby row of the local player, a player object's own
// copy, otherwise the first one found.
#include <string>
#include <vector>

namespace hb {
class Component;
namespace net {
class Network;
}

/// The target among `targets` (all with the same operation). For lobby rows, `row` names the
/// player whose row is meant (by nickname); empty means the local player's own row, and null is
/// returned when there is no such row.
Component* LocalOperationTarget(net::Network* network, const std::vector<Component*>& targets,
                                const std::string& row = "");

}  // namespace hb
