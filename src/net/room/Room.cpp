/*
 * Keeps one room's members, host, scene and replay store consistent as players come and go. Each
 * stored entry is counted in the room's byte total and, if there is one, in a shared budget, and
 * all dropping goes through one helper that undoes both counts. Callers check seats and
 * permissions first, since adding a member tests no limit.
 */
#include "net/room/Room.h"

#include <algorithm>

#include "net/protocol/Properties.h"

namespace hb::net {

Room::Room(std::string name, RoomOptions options) : name_(std::move(name)), options_(options) {}

Room::~Room() {
  // The budget is held by raw pointer and used here, so it must outlive the room.
  DropStored([](const Stored&) { return true; });
}

template <typename Pred>
void Room::DropStored(Pred drop) {
  // The predicate also does the accounting, which works because erase_if applies it exactly once
  // per entry.
  std::erase_if(stored_, [&](const Stored& s) {
    if (!drop(s)) return false;
    storedBytes_ -= s.bytes;
    if (budget_) budget_->Give(s.bytes);
    return true;
  });
}

Room::Member* Room::FindActor(int32_t actor) {
  for (Member& m : members_)
    if (m.actor == actor) return &m;
  return nullptr;
}

const Room::Member* Room::FindActor(int32_t actor) const {
  return const_cast<Room*>(this)->FindActor(actor);
}

Room::Member& Room::Add(ConnectionId connection, std::string nickname, PropertyList properties) {
  // The returned reference lasts only until the member vector next changes.
  Member& m = members_.emplace_back();
  m.connection = connection;
  m.actor = nextActor_++;
  m.nickname = std::move(nickname);
  m.properties = std::move(properties);
  if (hostActor_ == 0) hostActor_ = m.actor;
  return m;
}

int32_t Room::Remove(int32_t actor) {
  std::erase_if(members_, [actor](const Member& m) { return m.actor == actor; });
  DropStored([actor](const Stored& s) { return s.owner == actor; });
  // Members are kept in actor order, so the first one has the lowest actor number.
  if (hostActor_ == actor) hostActor_ = members_.empty() ? 0 : members_.front().actor;
  return hostActor_;
}

void Room::SetFlags(std::optional<bool> listed, std::optional<bool> open) {
  if (listed) options_.listed = *listed;
  if (open) options_.open = *open;
}

void Room::RememberRemoved(ConnectionId connection) {
  if (!WasRemoved(connection)) removed_.push_back(connection);
}

bool Room::WasRemoved(ConnectionId connection) const {
  return std::find(removed_.begin(), removed_.end(), connection) != removed_.end();
}

const char* Room::SetProperties(Member& member, const PropertyList& update, PropertyList& changed) {
  changed.clear();
  // Merging into a copy leaves the member's table untouched when the result is refused.
  PropertyList merged = member.properties;
  MergeProperties(merged, update, &changed);
  if (const char* problem = PropertyTableProblem(merged)) {
    changed.clear();
    return problem;
  }
  member.properties = std::move(merged);
  return nullptr;
}

void Room::ChangeScene(int32_t sceneIndex, std::string sceneName) {
  // A new number even for the same scene index lets RoomServer tell late messages from the
  // previous load.
  ++sceneSeq_;
  sceneIndex_ = sceneIndex;
  sceneName_ = std::move(sceneName);
  DropStored([](const Stored&) { return true; });
}

Room::StoreResult Room::Store(int32_t owner, const ServerMessage& message, size_t bytes, const StoreLimits& limits) {
  if (stored_.size() >= limits.count) return StoreResult::CountFull;
  if (storedBytes_ + bytes > limits.bytes) return StoreResult::RoomBytesFull;
  // The budget comes last because Take reserves the bytes; a later refusal would have to give them
  // back. With 262000 of 262144 bytes stored, 144 more pass the room check and 145 do not.
  if (limits.budget && !limits.budget->Take(bytes)) return StoreResult::BudgetFull;
  budget_ = limits.budget;
  stored_.push_back({owner, message, bytes});
  storedBytes_ += bytes;
  return StoreResult::Kept;
}

RoomState Room::State() const {
  RoomState s;
  s.name = name_;
  s.options = options_;
  s.sceneSeq = sceneSeq_;
  s.sceneIndex = sceneIndex_;
  s.sceneName = sceneName_;
  return s;
}

PlayerInfo Room::Info(const Member& m) const {
  return {m.actor, m.nickname, m.properties, m.actor == hostActor_};
}

}  // namespace hb::net
