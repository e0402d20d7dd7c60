#pragma once
// The regions a client can connect to: region code -> relay address, kept in the settings store.
//
// The settings key "relayregions" holds a comma-separated list of "code=host:port" entries; the
// address "embedded" stands for the relay embedded in the game process. The first entry is the
// default region. A fresh install (no key) has one region, "local", served by the embedded relay,
// so one machine works with no set-up; to play across a LAN, friends add an entry such as
// "lan=192.168.1.20:7777" pointing at the machine whose embedded relay listens on the LAN
// (settings key "relaybind", see EmbeddedRelay.h).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/enet/Endpoint.h"

namespace hb {
class Settings;
}

namespace hb::net {

struct Region {
  std::string code;
  /// Empty when the region is the embedded relay.
  std::optional<Endpoint> address;
  bool embedded() const { return !address.has_value(); }
  bool operator==(const Region&) const = default;
};

class RegionList {
 public:
  static constexpr const char* kSettingsKey = "relayregions";
  static constexpr const char* kDefaultText = "local=embedded";
  static constexpr const char* kEmbeddedAddress = "embedded";
  /// A relay address the player typed ("host:port"); it is listed first, as region "address".
  static constexpr const char* kAddressKey = "relayaddress";
  static constexpr const char* kAddressRegion = "address";

  using Logger = std::function<void(const std::string&)>;

  /// Parses a list; malformed entries are skipped with a log line. An empty result falls back to
  /// the default list, so there is always a default region.
  static RegionList Parse(const std::string& text, const Logger& log = {});
  static RegionList FromSettings(const Settings& settings, const Logger& log = {});

  const std::vector<Region>& regions() const { return regions_; }
  const Region& Default() const { return regions_.front(); }
  /// The first region served by the embedded relay, or null.
  const Region* Embedded() const;
  /// The region with this code (exact match), or null.
  const Region* Find(const std::string& code) const;
  /// The list in the settings' own format.
  std::string ToString() const;

 private:
  std::vector<Region> regions_;
};

}  // namespace hb::net
