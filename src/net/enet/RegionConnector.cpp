/*
 * Turns a region code into an unconnected-to-settled link: the returned function looks the code up
 * in a freshly read region list and opens either the region's own address or the embedded relay's.
 */
#include "net/enet/RegionConnector.h"

#include "engine/settings/Settings.h"

namespace hb::net {

LinkConnector RegionConnector(const Settings& settings, std::shared_ptr<EmbeddedRelay> embedded,
                              EnetLinkOptions link) {
  // The settings are held by reference, while the relay pointer and the link options are copies
  // that live as long as the connector.
  return [&settings, embedded, link](const std::string& code) -> std::unique_ptr<ClientLink> {
    const RegionList regions = RegionList::FromSettings(settings, link.log);
    const Region* region = code.empty() ? &regions.Default() : regions.Find(code);
    if (!region) {
      if (link.log) link.log("No region \"" + code + "\" in the region list \"" + regions.ToString() + "\"");
      return nullptr;
    }
    if (!region->embedded()) return OpenRelayLink(*region->address, link);
    std::string error;
    // Ensure runs here, at connect time, so a game that uses other regions does not need the
    // embedded relay.
    std::optional<Endpoint> at = embedded ? embedded->Ensure(&error) : std::nullopt;
    if (!at && link.log) link.log("The embedded relay is not available: " + (embedded ? error : "none given"));
    // Port 0 is no address: that link reports ConnectFailed.
    return std::make_unique<EnetClientTransport>(at.value_or(Endpoint{"127.0.0.1", 0}), link);
  };
}

}  // namespace hb::net
