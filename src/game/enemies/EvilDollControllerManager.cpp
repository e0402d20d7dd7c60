/*
 * Carries the doll's decisions between peers: a plain method sends a call, and its counterpart
 * with RPC in the name runs on each peer and hands the values to that peer's own EvilDoll. Points,
 * gaits and damage are drawn before sending, so the copies agree even when their random streams
 * have drifted apart. The targets chosen in Declare settle which calls share one order. Once the
 * doll has started, a repeating timer also sends the room host's position and velocity to correct
 * the copies.
 */
#include "game/enemies/EvilDollControllerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/CopyCorrection.h"
#include "game/enemies/EvilDoll.h"
#include "game/enemies/Patrol.h"
#include "game/enemies/PlayerList.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
// Both ends can occur: EvilDollDead adds 1 to the upper one because Range leaves its upper end
// out, so Range(7, 14) gives 7 to 13.
constexpr int kLeastDamage = 7, kMostDamage = 13;
}

void EvilDollControllerManager::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("PlayerConnected", &EvilDollControllerManager::PlayerConnected);
  calls.Operation("EvilDollStarted", &EvilDollControllerManager::EvilDollStarted);
  calls.Operation("EvilDollDead", &EvilDollControllerManager::EvilDollDead);
  calls.Operation("EvilDollScream", &EvilDollControllerManager::EvilDollScream);
  calls.Operation("EvilDollAgony", &EvilDollControllerManager::EvilDollAgony);
  calls.Operation("EvilDollHitted", &EvilDollControllerManager::EvilDollHitted);
  calls.Operation("OpenEvilDollCanvas", &EvilDollControllerManager::OpenEvilDollCanvas);
  calls.Operation("CallDollTricylePosition", &EvilDollControllerManager::CallDollTricylePosition);
  calls.Operation("FollowPlayer2", &EvilDollControllerManager::FollowPlayer2);
  calls.Rpc("PlayerConnectedRPC", &EvilDollControllerManager::PlayerConnectedRPC, All, Scene);
  // The start, like the position correction below, is sent by the deciding peer alone, so there
  // are no rival senders whose order must be agreed.
  calls.Rpc("EvilDollStartTimeRPC", &EvilDollControllerManager::EvilDollStartTimeRPC, All, Scene);
  // Several peers may send these at the same moment (every peer ends a chase, two peers see or
  // hit the doll at once): every peer runs them in the relay's order, so all agree on the last.
  calls.Rpc("NewRandPosRPC", &EvilDollControllerManager::NewRandPosRPC, AllViaServer, Scene);
  calls.Rpc("FollowPlayerRPC", &EvilDollControllerManager::FollowPlayerRPC, AllViaServer, Scene);
  calls.Rpc("FollowPlayerRPC2", &EvilDollControllerManager::FollowPlayerRPC2, AllViaServer, Scene);
  calls.Rpc("EvillDollAttackRPC", &EvilDollControllerManager::EvillDollAttackRPC, AllViaServer, Scene);
  calls.Rpc("EvilDollDeadRPC", &EvilDollControllerManager::EvilDollDeadRPC, AllViaServer, Scene);
  calls.Rpc("EvilDollScreamRPC", &EvilDollControllerManager::EvilDollScreamRPC, AllViaServer, Scene);
  calls.Rpc("EvillDollAgonyRPC", &EvilDollControllerManager::EvillDollAgonyRPC, AllViaServer, Scene);
  calls.Rpc("EvilDollHittedRPC", &EvilDollControllerManager::EvilDollHittedRPC, AllViaServer, Scene);
  calls.Rpc("OpenEvilDollCanvasRPC", &EvilDollControllerManager::OpenEvilDollCanvasRPC, All, Scene);
  // Shares the relay's order with the patrol and chase calls, so the same order comes last on
  // every peer.
  calls.Rpc("CallDollTricylePositionRPC", &EvilDollControllerManager::CallDollTricylePositionRPC, AllViaServer, Scene);
  calls.Rpc("CorrectPositionRPC", &EvilDollControllerManager::CorrectPositionRPC, All, Scene);
}

void EvilDollControllerManager::EvilDollStarted() {
  EvilDoll* d = evilDoll.get();
  // Any peer may call this, but only the deciding one gets past. An empty list is refused before
  // the draw, since Range(0, 0) has no valid index to give.
  if (!d || d->patrolPositions.empty() || !DecidesHere(world())) return;
  const int index = d->random.Range(0, static_cast<int>(d->patrolPositions.size()));
  // An index travels, not a position, so patrolPositions must hold the same points in the same
  // order on every peer.
  net::Rpc(*this, &EvilDollControllerManager::EvilDollStartTimeRPC, index);
}

void EvilDollControllerManager::EvilDollStartTimeRPC(int _randCount) {
  if (EvilDoll* d = evilDoll.get()) d->EvilDollStart(_randCount);
  // On every peer: whoever is room host when it comes due sends.
  if (!IsInvoking("SendPosition"))
    InvokeRepeating("SendPosition", CopyCorrection::kPeriod, CopyCorrection::kPeriod, [this] { SendPosition(); });
}

void EvilDollControllerManager::SendPosition() {
  EvilDoll* d = evilDoll.get();
  const NavMeshAgent* agent = d ? d->myAgent.get() : nullptr;
  // A failed test skips this tick and leaves the timer running, so sending resumes by itself once
  // the tests pass.
  if (!agent || d->dead || !DecidesHere(world())) return;
  net::Rpc(*this, &EvilDollControllerManager::CorrectPositionRPC, d->transform().position(), agent->velocity());
}

void EvilDollControllerManager::CorrectPositionRPC(Vec3 at, Vec3 velocity) {
  EvilDoll* d = evilDoll.get();
  NavMeshAgent* agent = d ? d->myAgent.get() : nullptr;
  // Death is tested again on receipt: a correction sent while the doll lived may arrive after it
  // died.
  if (agent && !d->dead) CopyCorrection::Apply(world(), *agent, at, velocity);
}

void EvilDollControllerManager::NewRandPos(int _randCount, int movementCount, int _walkValue, int _runValue) {
  net::Rpc(*this, &EvilDollControllerManager::NewRandPosRPC, _randCount, movementCount, _walkValue, _runValue);
}

// The sender's own doll also changes here, in its turn. If two peers end one chase and send points
// 3 and 7, relayed in that order, every standing copy finishes with 7 as its destination.
void EvilDollControllerManager::NewRandPosRPC(int _randCount, int movementCount, int _walkValue, int _runValue) {
  if (EvilDoll* d = evilDoll.get()) d->NewRandomPos(_randCount, movementCount, _walkValue, _runValue);
}

void EvilDollControllerManager::FollowPlayer(std::string _playerName) {
  net::Rpc(*this, &EvilDollControllerManager::FollowPlayerRPC, std::move(_playerName));
}

// Each peer looks the name up in its own list. One that finds nobody starts no chase, but its
// pending request is cleared all the same.
void EvilDollControllerManager::FollowPlayerRPC(std::string _playerName) {
  if (EvilDoll* d = evilDoll.get()) d->FollowPlayerMethod(std::move(_playerName));
}

// Used when the doll stands still on the sender: the movement code and both variants travel with
// the name, so the copies set off at the same speed and with the same animation.
void EvilDollControllerManager::FollowPlayer2(std::string _playerName, int _movementCount, int _walkValue, int _runValue) {
  net::Rpc(*this, &EvilDollControllerManager::FollowPlayerRPC2, std::move(_playerName), _movementCount, _walkValue,
           _runValue);
}

void EvilDollControllerManager::FollowPlayerRPC2(std::string _playerName, int _movementCount, int _walkValue,
                                                 int _runValue) {
  if (EvilDoll* d = evilDoll.get()) d->FollowPlayerMethod2(std::move(_playerName), _movementCount, _walkValue, _runValue);
}

// The type is sent as an argument instead of being drawn on arrival, so every copy can show the
// same slash.
void EvilDollControllerManager::AttackEvillDoll(int attactype, std::string _playerName) {
  net::Rpc(*this, &EvilDollControllerManager::EvillDollAttackRPC, attactype, std::move(_playerName));
}

void EvilDollControllerManager::EvillDollAttackRPC(int _attacktype, std::string _playerName) {
  if (EvilDoll* d = evilDoll.get()) d->AttackMethod(_attacktype, std::move(_playerName));
}

void EvilDollControllerManager::EvilDollDead() {
  EvilDoll* d = evilDoll.get();
  if (!d) return;
  // One draw by the sending peer serves everyone; drawing on arrival would let the damage differ
  // from peer to peer.
  net::Rpc(*this, &EvilDollControllerManager::EvilDollDeadRPC, d->random.Range(kLeastDamage, kMostDamage + 1));
}

void EvilDollControllerManager::EvilDollDeadRPC(int _damage) {
  if (EvilDoll* d = evilDoll.get()) d->DeadMethod(_damage);
}

// No values travel. The relay's order decides, alike for all peers, whether the scream falls
// before or after a patrol or chase call.
void EvilDollControllerManager::EvilDollScream() { net::Rpc(*this, &EvilDollControllerManager::EvilDollScreamRPC); }
void EvilDollControllerManager::EvilDollScreamRPC() {
  if (EvilDoll* d = evilDoll.get()) d->ScreamMethod();
}

void EvilDollControllerManager::EvilDollAgony() { net::Rpc(*this, &EvilDollControllerManager::EvillDollAgonyRPC); }
void EvilDollControllerManager::EvillDollAgonyRPC() {
  if (EvilDoll* d = evilDoll.get()) d->AgonyMethod();
}

// Unlike EvilDollDead, this carries no damage.
void EvilDollControllerManager::EvilDollHitted() { net::Rpc(*this, &EvilDollControllerManager::EvilDollHittedRPC); }
void EvilDollControllerManager::EvilDollHittedRPC() {
  if (EvilDoll* d = evilDoll.get()) d->HittedMethod();
}

void EvilDollControllerManager::OpenEvilDollCanvas() {
  // Goes out with All while the hit and scream calls use AllViaServer, so nothing may depend on
  // its order relative to them.
  net::Rpc(*this, &EvilDollControllerManager::OpenEvilDollCanvasRPC);
}
void EvilDollControllerManager::OpenEvilDollCanvasRPC() {
  if (EvilDoll* d = evilDoll.get()) d->OpenEvilDollCanvasMethod();
}

void EvilDollControllerManager::CallDollTricylePosition() {
  // No point is sent, so each copy works from its own tricycle reference.
  net::Rpc(*this, &EvilDollControllerManager::CallDollTricylePositionRPC);
}
void EvilDollControllerManager::CallDollTricylePositionRPC() {
  if (EvilDoll* d = evilDoll.get()) d->CallDollTricylePos();
}

void EvilDollControllerManager::PlayerConnected() { net::Rpc(*this, &EvilDollControllerManager::PlayerConnectedRPC); }

void EvilDollControllerManager::PlayerConnectedRPC() {
  // Uses the manager's own playerList, so the list is updated even when evilDoll is empty.
  if (PlayerList* list = playerList.get()) list->PlayerConnected();
}

}  // namespace hb
