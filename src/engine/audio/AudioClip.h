#pragma once
// A sound by name. The client synthesises the samples from the name, so no asset files exist.
#include <string>

namespace hb {

struct AudioClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool empty() const { return name.empty(); }
};

}  // namespace hb
