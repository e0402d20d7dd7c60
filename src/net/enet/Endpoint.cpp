/*
 * Converts relay addresses between "host:port" text and an Endpoint.
 */
#include "net/enet/Endpoint.h"

#include <charconv>

namespace hb::net {

std::optional<Endpoint> Endpoint::Parse(std::string_view text) {
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) return std::nullopt;
  const std::string_view host = text.substr(0, colon);
  // The split is at the last colon, so a colon left in the host means an IPv6 literal.
  if (host.find(':') != std::string_view::npos) return std::nullopt;
  const std::string_view portText = text.substr(colon + 1);
  unsigned port = 0;
  const auto [end, err] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  // The whole port text must be digits: "relay:7777" parses, while "relay:77x", "relay:0" and
  // "relay:70000" give nullopt.
  if (err != std::errc() || end != portText.data() + portText.size() || port == 0 || port > 65535)
    return std::nullopt;
  return Endpoint{std::string(host), static_cast<uint16_t>(port)};
}

std::string Endpoint::ToString() const { return host + ":" + std::to_string(port); }

}  // namespace hb::net
