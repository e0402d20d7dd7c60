#pragma once
// Network's way to the regions of the settings store: the embedded region through the embedded
// relay (found or started when first connected to), every other region at its address.
#include <memory>

#include "net/enet/EmbeddedRelay.h"
#include "net/enet/EnetClientTransport.h"
#include "net/enet/RegionList.h"
#include "net/transport/ClientLink.h"

namespace hb::net {

/// Reads the region list ("relayregions") at each connect, so a changed list applies to the
/// next connection. An empty region name means the default region (the list's first). An
/// unknown region gives null; an embedded relay that cannot be found or started gives a link
/// that reports Closed with ConnectFailed. `settings` must outlive the connector.
LinkConnector RegionConnector(const Settings& settings, std::shared_ptr<EmbeddedRelay> embedded,
                              EnetLinkOptions link = {});

}  // namespace hb::net
