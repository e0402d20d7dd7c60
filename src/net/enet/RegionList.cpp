/*
 * Turns the settings' region text into an ordered list of regions and back. Parse cuts the text at
 * commas, ParseEntry checks each piece, and pieces that fail or repeat a code are logged and left
 * out. FromSettings then puts a typed address in front. Order matters, since the first region is
 * the default.
 */
#include "net/enet/RegionList.h"

#include <cctype>

#include "engine/settings/Settings.h"
#include "net/protocol/Messages.h"

namespace hb::net {

namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Spaces, '=' and ',' are refused because they would break the list format when ToString writes
// the code back.
bool ValidCode(const std::string& code) {
  if (code.empty() || code.size() > limits::kMaxNameBytes) return false;
  for (char c : code)
    if (std::isspace(static_cast<unsigned char>(c)) || c == '=' || c == ',') return false;
  return true;
}

std::optional<Region> ParseEntry(const std::string& entry) {
  const size_t eq = entry.find('=');
  if (eq == std::string::npos) return std::nullopt;
  Region r;
  r.code = Trim(entry.substr(0, eq));
  if (!ValidCode(r.code)) return std::nullopt;
  const std::string address = Trim(entry.substr(eq + 1));
  if (address == RegionList::kEmbeddedAddress) return r;
  r.address = Endpoint::Parse(address);
  if (!r.address) return std::nullopt;
  return r;
}

}  // namespace

RegionList RegionList::Parse(const std::string& text, const Logger& log) {
  RegionList list;
  size_t start = 0;
  // start may equal the size, which makes the empty piece after a trailing comma (or of an empty
  // text); it is skipped and start then passes the end.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string entry = Trim(text.substr(start, comma - start));
    start = comma + 1;
    if (entry.empty()) continue;
    std::optional<Region> region = ParseEntry(entry);
    if (!region) {
      if (log) log("Region entry \"" + entry + "\" is not \"code=host:port\" or \"code=embedded\"; skipped");
      continue;
    }
    if (list.Find(region->code)) {
      if (log) log("Region \"" + region->code + "\" is listed twice; the first entry is used");
      continue;
    }
    list.regions_.push_back(std::move(*region));
  }
  // Default() takes the front element without a check, so the list must not be left empty.
  if (list.regions_.empty()) {
    if (text != kDefaultText && log) log("No usable region in \"" + text + "\"; using \"" + kDefaultText + "\"");
    list.regions_.push_back(Region{"local", std::nullopt});
  }
  return list;
}

RegionList RegionList::FromSettings(const Settings& settings, const Logger& log) {
  RegionList list = Parse(settings.GetString(kSettingsKey, kDefaultText), log);
  const std::string typed = Trim(settings.GetString(kAddressKey));
  // A region of that code in the list itself wins over the typed address, which keeps codes
  // unique.
  if (typed.empty() || list.Find(kAddressRegion)) return list;
  if (std::optional<Endpoint> at = Endpoint::Parse(typed))
    list.regions_.insert(list.regions_.begin(), Region{kAddressRegion, at});
  else if (log)
    log("The relay address \"" + typed + "\" is not \"host:port\"; ignored");
  return list;
}

const Region* RegionList::Embedded() const {
  for (const Region& r : regions_)
    if (r.embedded()) return &r;
  return nullptr;
}

const Region* RegionList::Find(const std::string& code) const {
  for (const Region& r : regions_)
    if (r.code == code) return &r;
  return nullptr;
}

std::string RegionList::ToString() const {
  std::string out;
  for (const Region& r : regions_) {
    if (!out.empty()) out += ",";
    out += r.code + "=" + (r.embedded() ? std::string(kEmbeddedAddress) : r.address->ToString());
  }
  return out;
}

}  // namespace hb::net
