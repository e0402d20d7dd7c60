#pragma once
// "Quit the application", asked by the menu's exit buttons. A per-world record: the front end
// (or the runner) that drives the world reads it after each frame and ends its loop.
namespace hb {

struct QuitRequest {
  bool requested = false;
};

}  // namespace hb
