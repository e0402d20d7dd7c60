#pragma once
// A relay address as the settings and the command line write it: "host:port".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hb::net {

struct Endpoint {
  std::string host = "127.0.0.1";
  uint16_t port = 0;

  /// "host:port" with a port of 1..65535; an IPv6 literal is not supported (ENet 1.3 is IPv4).
  static std::optional<Endpoint> Parse(std::string_view text);
  std::string ToString() const;
  bool operator==(const Endpoint&) const = default;
};

}  // namespace hb::net
