/*
 * Sends each line to stderr if echo is on, then to the listener, then into a bounded buffer that
 * the queries search. Prefix and severity marker appear only on stderr; the listener and the
 * buffer get the bare line.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace hb {

namespace {
const char* Marker(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}
}  // namespace

void Log::Write(LogLevel level, std::string line) {
  if (echo_) std::fprintf(stderr, "%s%s%s\n", prefix_.c_str(), Marker(level), line.c_str());
  if (listener_) listener_(line);
  // Half the buffer goes at once, so the costly shift is rare: at 10000 lines the oldest 5000 are
  // dropped. Both vectors lose the same range, which keeps each level at its line's index.
  if (lines_.size() >= capacity_) {
    auto drop = static_cast<long>(capacity_ / 2);
    lines_.erase(lines_.begin(), lines_.begin() + drop);
    levels_.erase(levels_.begin(), levels_.begin() + drop);
  }
  lines_.push_back(std::move(line));
  levels_.push_back(level);
}

bool Log::Contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

std::vector<std::string> Log::LinesAtLeast(LogLevel level) const {
  std::vector<std::string> out;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (levels_[i] >= level) out.push_back(lines_[i]);
  return out;
}

size_t Log::CountAtLeast(LogLevel level) const {
  return static_cast<size_t>(std::count_if(levels_.begin(), levels_.end(), [&](LogLevel l) { return l >= level; }));
}

}  // namespace hb
