#include "net/enet/EnetWire.h"

#include <enet/enet.h>

#include <cstdlib>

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

}  // namespace hb::net::enet_wire
