#pragma once
// The menu's way to the relay inside this game: "Host on this network" makes it listen on the
// local network, so players on other machines can type its address. The game's start-up fills
// it in; a world without it (tests, the headless runner) cannot host.
#include <functional>
#include <string>

namespace hb {

struct LanHosting {
  /// Listens on the local network from now on; returns the address others type ("host:port"),
  /// or empty when no port could be taken.
  std::function<std::string()> start;
};

}  // namespace hb
