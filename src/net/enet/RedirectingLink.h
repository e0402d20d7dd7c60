#pragma once
// A client link that follows the relay's redirects itself, so that the Network facade (and the
// player) never sees one: the room operation simply succeeds or fails as it would on one relay.
//
// On a Redirect it opens a link to the named endpoint, says the same Hello, hands over what the
// old connection knew of the player (nickname and the properties written so far), and sends the
// ticket; the new endpoint's Connected is not passed on, and messages the client sends in the
// meantime wait and follow the ticket. The old link is closed. A failure that answers the ticket
// is reported as a failure of the operation that was redirected.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "net/enet/Endpoint.h"
#include "net/transport/ClientLink.h"

namespace hb::net {

class RedirectingLink final : public ClientLink {
 public:
  using Opener = std::function<std::unique_ptr<ClientLink>(const Endpoint&)>;

  RedirectingLink(std::unique_ptr<ClientLink> first, Opener open, std::function<void(const std::string&)> log = {});

  void Send(std::span<const uint8_t> message, Delivery delivery) override;
  void Flush() override;
  bool Poll(LinkEvent& out) override;
  void Close() override;
  uint32_t NowMs() const override;

  /// The link to the endpoint it is on now.
  const ClientLink& current() const { return *link_; }
  /// Redirects followed so far.
  size_t redirects() const { return redirects_; }

 private:
  struct Waiting {
    ByteBuffer bytes;
    Delivery delivery;
  };
  /// Keeps what a new connection must be told again.
  void Remember(std::span<const uint8_t> message);
  /// Starts following `redirect`; false (with `out` set to the operation's failure) when it
  /// cannot be followed.
  bool Follow(const ByteBuffer& redirect, LinkEvent& out);
  /// Introduces the client on the new link and sends the ticket.
  void Introduce();
  /// Rewrites the failure that answered a ticket as a failure of the redirected operation.
  void Reattribute(LinkEvent& event);
  void Note(const std::string& line) const;

  std::unique_ptr<ClientLink> link_;
  Opener open_;
  std::function<void(const std::string&)> log_;
  ByteBuffer hello_;
  std::optional<std::string> nickname_;
  PropertyList properties_;
  // While following: the ticket to send, messages waiting, and whether the new endpoint's
  // Connected is still to come.
  bool following_ = false;
  bool awaitingConnected_ = false;
  std::string ticket_;
  std::optional<RoomOperation> redirectedOperation_;  // until the ticket is answered
  std::vector<Waiting> waiting_;
  size_t redirects_ = 0;
  std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
};

}  // namespace hb::net
