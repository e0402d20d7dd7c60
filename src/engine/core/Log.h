#pragma once
// Plain English log lines for developers: to stderr (unless muted) and to a per-world buffer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

class Log {
 public:
  void Write(std::string line);
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }
  void SetPrefix(std::string prefix) { prefix_ = std::move(prefix); }
  /// Called for every line (the headless runner traces them).
  void SetListener(std::function<void(const std::string&)> l) { listener_ = std::move(l); }
  /// Keeps at most this many lines in the buffer (oldest dropped).
  void SetCapacity(size_t n) { capacity_ = n; }

 private:
  std::vector<std::string> lines_;
  std::string prefix_;
  std::function<void(const std::string&)> listener_;
  size_t capacity_ = 10000;
  bool echo_ = true;
};

}  // namespace hb
