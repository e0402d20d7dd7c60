/*
 * Stores settings as typed key-value pairs in memory and saves them as a JSON file. Open loads the
 * file, the getters and Set work on memory only, and Flush writes when dirty_ says there is
 * something to save. Values of other JSON types are kept aside as text in unsupported_, and a key
 * is in at most one of the two maps. changes_ rises on each Open and each real change.
 */
#include "engine/settings/Settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace hb {

namespace fs = std::filesystem;

std::string Settings::DefaultPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  fs::path base;
  // An empty variable counts as unset. With only HOME=/home/u the result is
  // /home/u/.config/hollowbell/settings.json.
  if (xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".config";
  } else {
    base = fs::current_path();
  }
  return (base / "hollowbell" / "settings.json").string();
}

void Settings::Note(LogLevel level, const std::string& line) const {
  if (log_) log_(level, line);
}

void Settings::Open(std::string path, Logger log) {
  path_ = std::move(path);
  log_ = std::move(log);
  entries_.clear();
  unsupported_.clear();
  dirty_ = false;
  ++changes_;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    Note(LogLevel::Info, "Settings file " + path_ + " not found, starting with empty settings");
    return;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  in.close();
  // With exceptions off, bad text yields a discarded value; an empty file ends up here too and is
  // set aside as corrupt.
  nlohmann::json doc = nlohmann::json::parse(buf.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    // Keep the damaged file for inspection and start empty; the next write goes to a fresh file.
    std::string aside = path_ + ".corrupt";
    std::error_code ec;
    for (int i = 1; fs::exists(aside, ec); ++i) aside = path_ + ".corrupt." + std::to_string(i);
    fs::rename(path_, aside, ec);
    Note(LogLevel::Warning, "Settings file " + path_ + " is corrupt, kept as " + aside + "; starting with empty settings");
    return;
  }
  for (auto& [key, v] : doc.items()) {
    // The way a number is written fixes its type: 1 is stored as an int and 1.0 as a float. The
    // getters do not convert, so GetFloat on the former returns the fallback.
    if (v.is_number_integer()) entries_[key] = static_cast<int>(v.get<long long>());
    else if (v.is_number_float()) entries_[key] = v.get<float>();
    else if (v.is_string()) entries_[key] = v.get<std::string>();
    else {
      unsupported_[key] = v.dump();
      Note(LogLevel::Warning, "Settings key " + key + " holds " + v.dump() + ", which is no number or text; it reads as missing");
    }
  }
}

void Settings::DeleteKey(const std::string& key) {
  // The sum makes both erases run, where || would stop after the first success.
  if (entries_.erase(key) + unsupported_.erase(key)) {
    dirty_ = true;
    ++changes_;
  }
}

void Settings::DeleteAll() {
  if (!entries_.empty() || !unsupported_.empty()) {
    dirty_ = true;
    ++changes_;
  }
  entries_.clear();
  unsupported_.clear();
}

int Settings::GetInt(const std::string& key, int fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

void Settings::Set(const std::string& key, Entry v) {
  auto it = entries_.find(key);
  // Type counts as well as value: replacing int 1 with float 1.0 is a change, while storing the
  // same int again causes no write.
  if (it != entries_.end() && it->second == v) return;
  entries_[key] = std::move(v);
  unsupported_.erase(key);
  dirty_ = true;
  ++changes_;
}

bool Settings::Flush() {
  if (!dirty_ || path_.empty()) return true;
  nlohmann::json doc = nlohmann::json::object();
  // Unsupported values go back into the file, so saving does not lose them.
  for (auto& [key, text] : unsupported_) doc[key] = nlohmann::json::parse(text, nullptr, false);
  for (auto& [key, v] : entries_) std::visit([&](auto&& x) { doc[key] = x; }, v);
  std::error_code ec;
  fs::path target(path_);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Writing to a second file and renaming it over the target leaves the old settings intact if the
  // write fails. The inner block closes the stream before the rename.
  std::string tmp = path_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      Note(LogLevel::Error, "Settings could not be written to " + tmp);
      return false;
    }
    out << doc.dump(2) << '\n';
    // Pushes out buffered data, so that a full disk shows up in the check below.
    out.flush();
    if (!out) {
      Note(LogLevel::Error, "Settings could not be written to " + tmp);
      return false;
    }
  }
  fs::rename(tmp, path_, ec);
  if (ec) {
    Note(LogLevel::Error, "Settings could not replace " + path_ + ": " + ec.message());
    return false;
  }
  // Reached only after success; a failed save stays dirty and the next Flush tries again.
  dirty_ = false;
  return true;
}

}  // namespace hb
