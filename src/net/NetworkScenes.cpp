// The Network facade: scene synchronisation, level loading, spawning, views, calls and state.
#include <algorithm>

#include "engine/core/World.h"
#include "net/Network.h"
#include "net/NetworkView.h"

namespace hb::net {
namespace {

// Gives access to the scene number inside the three kinds of message that are tied to a scene, so
// it can be written just before sending. Other kinds give null, and Bind and SendSceneBound
// dereference the result directly, so only calls, spawns and states may be passed to them.
uint32_t* SceneSeqOf(ClientMessage& msg) {
  if (auto* m = std::get_if<RpcCall>(&msg)) return &m->sceneSeq;
  if (auto* m = std::get_if<SpawnRequest>(&msg)) return &m->sceneSeq;
  if (auto* m = std::get_if<StateUpdate>(&msg)) return &m->sceneSeq;
  return nullptr;
}

std::string SceneText(int index, const std::string& name) { return name.empty() ? std::to_string(index) : name; }

}  // namespace

// ---- level loading ----

bool Network::LoadLevel(int sceneIndex) { return StartLoad(sceneIndex, "", std::nullopt, true); }

// The index -1 makes StartLoad load by name, and SceneMatches never matches on a negative index.
bool Network::LoadLevel(const std::string& sceneName) { return StartLoad(-1, sceneName, std::nullopt, true); }

float Network::levelLoadingProgress() const {
  const LoadOperation* op = world_.scenes().pending();
  return op ? op->progress : 1.0f;
}

// Common start of a load. bindSeq holds the room's scene number when the load follows the room
// (FollowRoomScene) and is empty when this peer began the move itself; only the latter is
// announced. If the scene manager returns no operation, the result is false and an earlier
// pendingLoad_ stays as it was.
bool Network::StartLoad(int sceneIndex, const std::string& sceneName, std::optional<uint32_t> bindSeq, bool announce) {
  // Asked again for the scene already loading (two players started the same move): the load
  // under way goes on, with what it knows of the room's scene.
  if (pendingLoad_ && world_.scenes().pending() == pendingLoad_->op &&
      SceneMatches(sceneIndex, sceneName, pendingLoad_->sceneIndex, pendingLoad_->sceneName))
    return true;
  auto op = sceneIndex >= 0 ? world_.scenes().LoadAsync(sceneIndex) : world_.scenes().LoadAsync(sceneName);
  if (!op) return false;
  // Without this mark NoticeDirectLoad would take the operation for a direct load, replace
  // pendingLoad_ with one that has no bindSeq and announce it a second time.
  seenLoad_ = op.get();
  pendingLoad_ = PendingLoad{op.get(), op->sceneIndex, op->sceneName, bindSeq};
  if (announce) Announce(op->sceneIndex, op->sceneName);
  return true;
}

// A scene loaded straight through the scene manager counts as well: a load lasts at least two
// frames, so it is seen at the end of the frame that started it.
void Network::NoticeDirectLoad() {
  const LoadOperation* op = world_.scenes().pending();
  // Comparing with seenLoad_ makes a load count once, however many frames it stays pending.
  if (!op || op == seenLoad_) return;
  seenLoad_ = op;
  pendingLoad_ = PendingLoad{op, op->sceneIndex, op->sceneName, std::nullopt};
  Announce(op->sceneIndex, op->sceneName);
}

void Network::Announce(int sceneIndex, const std::string& sceneName) {
  // On a peer that is not the host nothing is sent, and the load stays without a number until a
  // SceneChanged names the same scene.
  if (InRoom() && IsRoomHost() && autoSync_) Send(net::LoadScene{sceneIndex, sceneName});
}

// A peer that becomes room host while in (or on its way to) a scene the room was never moved to,
// having loaded it on its own as its host's call told every peer to, moves the room there: its
// peers' scenes are then confirmed and what they hold back goes out.
void Network::ConfirmOwnScene() {
  if (!autoSync_) return;
  const SceneManager& scenes = world_.scenes();
  if (pendingLoad_) {
    // A load that already has a bindSeq goes to the room's own scene, so there is nothing to
    // announce.
    if (!pendingLoad_->bindSeq) Announce(pendingLoad_->sceneIndex, pendingLoad_->sceneName);
  } else if (!binding_ || binding_->generation != scenes.generation()) {
    Announce(scenes.activeIndex(), scenes.activeName());
  }
}

// Names decide when both sides have one, whatever the indexes say; otherwise the indexes must be
// equal and not negative. For example (-1, "A") matches (2, "A") by name, (2, "") matches (2, "A")
// by index, and (-1, "A") does not match (2, "").
bool Network::SceneMatches(int index, const std::string& name, int otherIndex, const std::string& otherName) const {
  if (!name.empty() && !otherName.empty()) return name == otherName;
  return index >= 0 && index == otherIndex;
}

// Closes the pending load and, if the room's number for the new scene is known by now, binds to
// it. Without a number the scene stays unbound, and its calls and spawns wait until
// FollowRoomScene binds it.
void Network::SceneActivated() {
  // A later operation may be allocated at the same address, and would pass as already seen if the
  // old pointer were kept.
  seenLoad_ = nullptr;
  const SceneManager& scenes = world_.scenes();
  std::optional<uint32_t> seq;
  // The number is used only if the scene that became active is the one the load was for; another
  // scene must not inherit it.
  if (pendingLoad_ && SceneMatches(pendingLoad_->sceneIndex, pendingLoad_->sceneName, scenes.activeIndex(), scenes.activeName()))
    seq = pendingLoad_->bindSeq;
  pendingLoad_.reset();
  std::erase_if(spawned_, [](const Spawned& s) { return !s.root; });
  if (InRoom() && seq) Bind(scenes.generation(), *seq);
}

// ---- the room's scene ----

void Network::On(const SceneChanged& m) { FollowRoomScene(m.sceneSeq, m.sceneIndex, m.sceneName); }

void Network::FollowRoomScene(uint32_t sceneSeq, int sceneIndex, const std::string& sceneName) {
  const SceneManager& scenes = world_.scenes();
  // A pending load is looked at before the active scene, since that scene is about to be replaced.
  // If the room names the scene this peer is just leaving, the match fails and, with
  // synchronisation on, a load back to it starts.
  if (pendingLoad_) {
    if (SceneMatches(sceneIndex, sceneName, pendingLoad_->sceneIndex, pendingLoad_->sceneName)) {
      pendingLoad_->bindSeq = sceneSeq;  // already on the way there
      return;
    }
  } else if (SceneMatches(sceneIndex, sceneName, scenes.activeIndex(), scenes.activeName())) {
    Bind(scenes.generation(), sceneSeq);  // already there
    return;
  }
  if (autoSync_) {
    StartLoad(sceneIndex, sceneName, sceneSeq, false);
    return;
  }
  // Without a binding BoundTo refuses what the room relays, and calls and spawns made here wait
  // instead of going out under the wrong scene number.
  binding_.reset();
  Note("The room is in scene " + SceneText(sceneIndex, sceneName) +
       "; automatic scene synchronisation is off, so this peer stays in its own");
}

// Pairs this peer's own scene generation with the room's scene number, then sends what was held
// back, in the order it was made.
void Network::Bind(uint64_t generation, uint32_t sceneSeq) {
  // Slots start again at 1 only for another generation. When the same scene gets a new number its
  // spawned objects still hold their ids, so the counter goes on.
  if (!binding_ || binding_->generation != generation) nextViewSlot_ = 1;
  binding_ = Binding{generation, sceneSeq};
  // What this scene's objects sent while waiting goes now; what older scenes sent is void.
  size_t dropped = 0;
  for (Waiting& w : waiting_) {
    if (w.generation != generation) {
      ++dropped;
      continue;
    }
    *SceneSeqOf(w.message) = sceneSeq;
    Send(w.message);
  }
  waiting_.clear();
  if (dropped) Note("Dropped " + std::to_string(dropped) + " calls and spawns made in a scene the room never entered");
}

bool Network::BoundTo(uint32_t sceneSeq) const {
  // The generation is compared with the active scene's, so a binding left from an earlier scene
  // does not count.
  return binding_ && binding_->generation == world_.scenes().generation() && binding_->sceneSeq == sceneSeq;
}

// Writes the room's scene number into the message and sends it. While the active scene is unbound,
// keepIfUnbound decides: calls and spawns are queued, states are discarded.
void Network::SendSceneBound(ClientMessage& msg, bool keepIfUnbound) {
  if (offline_ || !link_ || !InRoom()) return;  // alone: the local run was everything
  uint64_t generation = world_.scenes().generation();
  if (binding_ && binding_->generation == generation) {
    *SceneSeqOf(msg) = binding_->sceneSeq;
    Send(msg);
    return;
  }
  if (!keepIfUnbound) return;
  // A full queue refuses the newest message and keeps the older ones in order.
  if (waiting_.size() >= options_.maxWaitingMessages) {
    Note(std::string("Dropped ") + MessageName(msg) + ": too many messages wait for this peer's scene to join the room");
    return;
  }
  // The generation stored here lets Bind tell this scene's messages from those of older scenes.
  waiting_.push_back({generation, msg});
}

// ---- spawning ----

GameObject* Network::Instantiate(const std::string& templateName, Vec3 position, const Quat& rotation) {
  if (!InRoom()) {
    Note("Instantiate of " + templateName + " ignored: not in a room");
    return nullptr;
  }
  if (!world_.HasTemplate(templateName)) {
    Note("Instantiate of " + templateName + " ignored: no template of that name");
    return nullptr;
  }
  // The id is found before the object is created, so a refusal leaves nothing behind in the world.
  uint32_t base = NextViewBase();
  if (base == 0) {
    Note("Instantiate of " + templateName + " ignored: this player has no view ids left in this scene");
    return nullptr;
  }
  GameObject* root = world_.Instantiate(templateName, position, rotation);
  if (!root) return nullptr;
  size_t views = 0;
  AssignViews(*root, base, localActor_, views);
  // Continues after the ids just used. With 1000 ids per actor, base 2005 and three views give 5 +
  // 3 = 8; a template without views still uses up one slot, because its base identifies the spawn.
  nextViewSlot_ = base % kViewIdsPerActor + static_cast<uint32_t>(std::max<size_t>(views, 1));
  spawned_.push_back({base, localActor_, root});
  SpawnRequest& out = ScratchOut<SpawnRequest>();
  // The 0 is a place for the scene number, which is filled in when the message is sent.
  out = SpawnRequest{base, 0, templateName, position, rotation};
  SendSceneBound(outgoing_, true);
  return root;
}

// Actor 2, with 1000 ids per actor, gets ids 2001 to 2999. The search only goes upwards from
// nextViewSlot_ and skips ids in use; 0 means that none is left, and is never a view's valid id.
uint32_t Network::NextViewBase() {
  uint32_t first = static_cast<uint32_t>(localActor_) * kViewIdsPerActor;
  for (uint32_t slot = nextViewSlot_; slot < kViewIdsPerActor; ++slot)
    if (!views_.count(first + slot)) return first + slot;
  return 0;
}

// Numbers the views one after another from base. Only the base travels in a spawn message, so
// peers agree on the other ids only if the template yields its views in the same order everywhere.
void Network::AssignViews(GameObject& root, uint32_t base, int owner, size_t& count) {
  uint32_t id = base;
  for (NetworkView* view : root.GetComponentsInChildren<NetworkView>(true)) {
    if (ViewOwnerActor(id) != owner) {
      Note("Template " + root.name() + " holds more views than one player's id range");
      break;
    }
    // Detaching comes first: it looks the view up by its old id, and AttachView ignores a view
    // that is still attached.
    DetachView(*view);
    view->viewId_ = id++;
    view->ownerActor_ = owner;
    AttachView(*view);
    ++count;
  }
}

void Network::On(const RelayedSpawn& m) {
  const SpawnRequest& s = m.spawn;
  // Spawning into another scene would leave an object there that the owner does not have.
  if (!BoundTo(s.sceneSeq)) {
    ++stats_.droppedStale;
    Note("Dropped the spawn of " + s.templateName + " by actor " + std::to_string(m.owner) + ": it belongs to another scene");
    return;
  }
  if (FindView(s.viewId)) {
    Note("Dropped the spawn of " + s.templateName + ": view " + std::to_string(s.viewId) + " exists already");
    return;
  }
  GameObject* root = world_.Instantiate(s.templateName, s.position, s.rotation);
  if (!root) return;
  size_t views = 0;
  AssignViews(*root, s.viewId, m.owner, views);
  // The record lets DestroySpawnsOf find the copy by its owner.
  spawned_.push_back({s.viewId, m.owner, root});
}

void Network::DestroySpawnsOf(int actor) {
  for (const Spawned& s : spawned_)
    if (s.owner == actor && s.root) world_.Destroy(s.root.get());
  std::erase_if(spawned_, [actor](const Spawned& s) { return s.owner == actor; });
}

// ---- views, calls and state ----

NetworkView* Network::FindView(uint32_t viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : it->second;
}

void Network::AttachView(NetworkView& view) {
  if (view.viewId_ == 0 || view.attached_) return;
  // Ids from kViewIdsPerActor upwards lie in the players' ranges, so a scene view there could
  // collide with a spawned one.
  if (view.ownerActor_ == 0 && view.viewId_ >= kViewIdsPerActor) {
    Note("Scene view " + std::to_string(view.viewId_) + " on " + view.gameObject().name() +
         " is refused: scene view ids are 1 to " + std::to_string(kViewIdsPerActor - 1));
    return;
  }
  // emplace leaves an existing entry alone, so the first view keeps the id and the second stays
  // unattached.
  auto [it, inserted] = views_.emplace(view.viewId_, &view);
  if (!inserted) {
    Note("Two views have id " + std::to_string(view.viewId_) + " (" + it->second->gameObject().name() + " and " +
         view.gameObject().name() + "); the second gets no calls");
    return;
  }
  view.attached_ = true;
}

void Network::DetachView(NetworkView& view) {
  if (!view.attached_) return;
  auto it = views_.find(view.viewId_);
  if (it != views_.end() && it->second == &view) views_.erase(it);
  view.attached_ = false;
}

void Network::SendRpcCall(const NetworkView& view, std::string_view method, RpcTarget target, const Args& args) {
  if (!SendsToRoom()) return;
  RpcCall& out = ScratchOut<RpcCall>();
  out.viewId = view.viewId();
  out.target = target;
  out.method.assign(method);
  out.args = args;
  SendSceneBound(outgoing_, true);
}

void Network::SendState(const StateUpdate& state) {
  if (offline_ || !InRoom() || !link_) return;
  ScratchOut<StateUpdate>() = state;
  SendSceneBound(outgoing_, false);  // a state that waited would be stale; the next one follows
}

void Network::On(const RelayedRpc& m) {
  const RpcCall& call = m.call;
  // This check must come before the lookup: scene view ids are reused from scene to scene, so a
  // late call could otherwise reach an unrelated object with the same id.
  if (!BoundTo(call.sceneSeq)) {
    ++stats_.droppedStale;
    Note("Dropped " + call.method + " on view " + std::to_string(call.viewId) + " from actor " +
         std::to_string(m.sender) + ": it belongs to another scene");
    return;
  }
  NetworkView* view = FindView(call.viewId);
  if (!view) {
    Note("Dropped " + call.method + " from actor " + std::to_string(m.sender) + ": no view " +
         std::to_string(call.viewId) + " here");
    return;
  }
  ++stats_.rpcsReceived;
  view->ReceiveRpc(call.method, call.args, m.sender);
}

void Network::On(const RelayedState& m) {
  if (!BoundTo(m.state.sceneSeq)) return;  // states of another scene are simply stale
  NetworkView* view = FindView(m.state.viewId);
  if (!view) return;
  // Each live replicator on the object is given the state, not just the first one.
  for (const auto& c : view->gameObject().components())
    if (auto* r = dynamic_cast<StateReplicator*>(c.get()); r && !c->destroyed()) r->OnStateReceived(m.state, m.sender);
}

}  // namespace hb::net
