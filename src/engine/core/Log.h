#pragma once
// Plain English log lines for developers, each with a severity: to stderr (unless muted) and to a
// per-world buffer. Info is the normal course of things; a warning is a mistake that the game
// works around (content wired wrongly, a call with bad arguments); an error is a request that
// failed outright (a missing scene or template, settings that cannot be written).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

enum class LogLevel : uint8_t { Info, Warning, Error };

class Log {
 public:
  void Write(LogLevel level, std::string line);
  void Write(std::string line) { Write(LogLevel::Info, std::move(line)); }
  void Warn(std::string line) { Write(LogLevel::Warning, std::move(line)); }
  void Error(std::string line) { Write(LogLevel::Error, std::move(line)); }

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  /// The buffered lines of at least this severity (warnings and errors for Warning).
  std::vector<std::string> LinesAtLeast(LogLevel level) const;
  size_t CountAtLeast(LogLevel level) const;
  void Clear() {
    lines_.clear();
    levels_.clear();
  }
  void SetEcho(bool echo) { echo_ = echo; }
  void SetPrefix(std::string prefix) { prefix_ = std::move(prefix); }
  /// Called for every line (the headless runner traces them).
  void SetListener(std::function<void(const std::string&)> l) { listener_ = std::move(l); }
  /// Keeps at most this many lines in the buffer (oldest dropped).
  void SetCapacity(size_t n) { capacity_ = n; }

 private:
  std::vector<std::string> lines_;
  std::vector<LogLevel> levels_;  // one per line
  std::string prefix_;
  std::function<void(const std::string&)> listener_;
  size_t capacity_ = 10000;
  bool echo_ = true;
};

}  // namespace hb
