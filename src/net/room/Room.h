#pragma once
// One room's state and its rules: members with actor numbers, the room host, the listed and open
// flags, each player's properties, the room's current scene, and the spawns and buffered calls
// kept for players who join later. No I/O: RoomServer routes messages and calls these.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol/Messages.h"
#include "net/room/StoreBudget.h"

namespace hb::net {

/// Identifies one client connection to the service (chosen by the transport).
using ConnectionId = uint32_t;

class Room {
 public:
  struct Member {
    ConnectionId connection = 0;
    int32_t actor = 0;
    std::string nickname;
    PropertyList properties;
  };
  /// A spawn or buffered call kept for later joiners; `owner` is the actor it leaves with.
  struct Stored {
    int32_t owner = 0;
    ServerMessage message;  // a RelayedSpawn or a RelayedRpc, exactly as it was relayed
    size_t bytes = 0;       // its encoded size
  };
  /// What a room keeps for later joiners at most: a count and bytes of its own, and its share
  /// of the service's budget (optional), from which it takes every stored byte.
  struct StoreLimits {
    size_t count = 1024;
    size_t bytes = 256 * 1024;
    StoreBudget* budget = nullptr;
  };
  enum class StoreResult : uint8_t { Kept, CountFull, RoomBytesFull, BudgetFull };

  Room(std::string name, RoomOptions options);
  /// Gives what it stored back to the budget.
  ~Room();
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  const std::string& name() const { return name_; }
  const RoomOptions& options() const { return options_; }
  bool full() const { return members_.size() >= options_.maxPlayers; }
  bool empty() const { return members_.empty(); }
  /// In join order, which is also actor order.
  const std::vector<Member>& members() const { return members_; }
  /// 0 when the room is empty.
  int32_t hostActor() const { return hostActor_; }
  /// False once every actor number this room can give has been used.
  bool hasActorNumbersLeft() const { return nextActor_ <= kMaxActorNumber; }
  /// Whether a random join may pick it: listed, open, with a free seat.
  bool joinableAtRandom() const { return options_.listed && options_.open && !full() && hasActorNumbersLeft(); }

  Member* FindActor(int32_t actor);
  const Member* FindActor(int32_t actor) const;

  /// Adds a member with the next actor number (1, 2, ..., never reused); the first one is host.
  Member& Add(ConnectionId connection, std::string nickname, PropertyList properties = {});
  /// Removes a member together with its stored spawns and calls. When the host leaves, the
  /// remaining member with the lowest actor number becomes host. Returns the host afterwards.
  int32_t Remove(int32_t actor);

  void SetFlags(std::optional<bool> listed, std::optional<bool> open);

  /// The host removed the player on `connection`: it may not come back while the room exists.
  void RememberRemoved(ConnectionId connection);
  bool WasRemoved(ConnectionId connection) const;

  /// Merges `update` into the member's table; `changed` receives the entries whose value is new.
  /// Refuses the whole update (returning why) when the table would exceed the limits.
  const char* SetProperties(Member& member, const PropertyList& update, PropertyList& changed);

  uint32_t sceneSeq() const { return sceneSeq_; }
  /// The room moves on to another scene: the next scene number, and the stored spawns and calls
  /// of the previous scene are dropped.
  void ChangeScene(int32_t sceneIndex, std::string sceneName);

  /// Keeps a relayed spawn or buffered call of `bytes` encoded bytes, unless that passes a limit.
  StoreResult Store(int32_t owner, const ServerMessage& message, size_t bytes, const StoreLimits& limits);
  const std::vector<Stored>& stored() const { return stored_; }
  size_t storedBytes() const { return storedBytes_; }

  RoomState State() const;
  PlayerInfo Info(const Member& m) const;

 private:
  std::string name_;
  RoomOptions options_;
  std::vector<Member> members_;
  int32_t hostActor_ = 0;
  int32_t nextActor_ = 1;
  uint32_t sceneSeq_ = 0;
  int32_t sceneIndex_ = -1;
  std::string sceneName_;
  /// Forgets the stored entries that `drop` picks, giving their bytes back.
  template <typename Pred> void DropStored(Pred drop);

  std::vector<ConnectionId> removed_;  // at most one per actor number the room gave, so small
  std::vector<Stored> stored_;
  size_t storedBytes_ = 0;
  StoreBudget* budget_ = nullptr;  // the budget the stored bytes were taken from
};

}  // namespace hb::net
