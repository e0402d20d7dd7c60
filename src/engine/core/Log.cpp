#include "engine/core/Log.h"

#include <cstdio>

namespace hb {

void Log::Write(std::string line) {
  if (echo_) std::fprintf(stderr, "%s%s\n", prefix_.c_str(), line.c_str());
  if (listener_) listener_(line);
  if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(capacity_ / 2));
  lines_.push_back(std::move(line));
}

bool Log::Contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace hb
