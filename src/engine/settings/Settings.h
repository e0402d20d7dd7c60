#pragma once
// The persistent key-value settings store: ints, floats and strings by key. Backed by one JSON
// file (or by nothing, for headless peers). Writes are atomic (temporary file, then rename); a
// missing file is an empty store, and a corrupt one is moved aside and never overwritten.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Log.h"

namespace hb {

class Settings {
 public:
  using Entry = std::variant<int, float, std::string>;
  using Logger = std::function<void(LogLevel, const std::string&)>;

  Settings() = default;
  /// Loads `path` (if it exists); later changes are written back to it by Flush().
  void Open(std::string path, Logger log = {});
  const std::string& path() const { return path_; }
  /// Default per-user location: $XDG_CONFIG_HOME/hollowbell/settings.json (or ~/.config/...).
  static std::string DefaultPath();

  bool HasKey(const std::string& key) const { return entries_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Reading a key of another type yields the fallback, as a missing key does.
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetInt(const std::string& key, int v) { Set(key, v); }
  void SetFloat(const std::string& key, float v) { Set(key, v); }
  void SetString(const std::string& key, std::string v) { Set(key, std::move(v)); }
  const std::map<std::string, Entry>& entries() const { return entries_; }

  /// Writes pending changes to the file, if there is one and something changed.
  bool Flush();
  bool dirty() const { return dirty_; }
  /// Grows with every change to the stored values: a reader that saw the same count sees the
  /// same values.
  uint64_t changes() const { return changes_; }

 private:
  void Set(const std::string& key, Entry v);
  void Note(LogLevel level, const std::string& line) const;
  std::map<std::string, Entry> entries_;
  // Values of a kind the store does not hold (true, null, lists), as their JSON text: kept in the
  // file on every write until the key is set or deleted, so nothing a file held is lost.
  std::map<std::string, std::string> unsupported_;
  std::string path_;
  Logger log_;
  bool dirty_ = false;
  uint64_t changes_ = 0;
};

}  // namespace hb
