#pragma once
// Text the game wants on the system clipboard (the room code from Invite). A per-world record:
// the front end copies it after the frame and clears `pending`; a headless world keeps it.
#include <string>

namespace hb {

struct ClipboardRequest {
  std::string text;
  bool pending = false;
};

}  // namespace hb
