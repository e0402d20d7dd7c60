/*
 * Runs one world: owns its objects, components and services, advances them a frame at a time, and
 * controls when components wake, start and end. RegisterComponent wakes a component at once, or
 * queues its object while a BuildBatch is open; waking leads to the start queue, and only started
 * behaviours receive updates. Destruction is mostly deferred: Destroy marks or lists its target,
 * and ProcessDestroys makes the calls, then frees memory. The hook lists, order_ and the start
 * queue hold raw pointers into owned_, so they must be purged before owned_ shrinks.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioEvents.h"
#include "engine/core/Scheduler.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

namespace hb {

namespace {
// One slot per thread, so worlds ticking on different threads do not see each other.
thread_local World* tCurrent = nullptr;
}

World* World::Current() { return tCurrent; }

// Scopes nest: each puts back the world it found, so a world entered from inside another hands
// control back correctly.
World::Scope::Scope(World& w) : previous_(tCurrent) { tCurrent = &w; }
World::Scope::~Scope() { tCurrent = previous_; }

World::BuildBatch::BuildBatch(World& w) : world_(w) { ++world_.buildDepth_; }
World::BuildBatch::~BuildBatch() {
  // Only the outermost batch flushes. A template that instantiates another keeps everything asleep
  // until its own tree is finished too.
  if (--world_.buildDepth_ == 0) world_.FlushPendingAwakes();
}

World::World(WorldOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      scenes_(*this),
      scheduler_(std::make_unique<Scheduler>()),
      audio_(std::make_unique<AudioEvents>()) {
  log_.SetEcho(options_.echoLog);
  log_.SetPrefix("[" + options_.name + "] ");
  if (!options_.settingsPath.empty())
    settings_.Open(options_.settingsPath, [this](LogLevel level, const std::string& l) { log_.Write(level, l); });
  // Lets the constructors below already reach this world through World::Current().
  Scope scope(*this);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  navigation_ = std::make_unique<Navigation>(*this);
  // systems_ owns the UI system; ui_ is only a shortcut and is valid as long as systems_ is.
  ui_ = AddSystem(std::make_unique<UiSystem>(*this));
}

World::~World() {
  Scope scope(*this);
  settings_.Flush();
  // The world ends as a scene does: contacts and systems let go before the objects are told.
  physics_->SceneUnloading();
  navigation_->SceneUnloading();
  // Components are told of their end while the world's services still exist.
  for (GameObject* g : order_)
    if (!g->destroyed() && !g->transform().parent()) DestroyNow(g);
  // Objects are freed before navigation and physics, so component destructors run while those two
  // still exist. The scheduler is already gone by then.
  scheduler_.reset();
  systems_.clear();
  systemLookups_.clear();
  owned_.clear();
  navigation_.reset();
  physics_.reset();
}

PhysicsWorld& World::physics() { return *physics_; }
Navigation& World::navigation() { return *navigation_; }

void World::Tick(float dt) {
  Scope scope(*this);
  // Negative steps become zero and long ones are cut to maximumDeltaTime, so after a stall the
  // world's clock falls behind real time instead of jumping.
  time_.deltaTime = std::min(std::max(dt, 0.0f), time_.maximumDeltaTime);
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  input_.BeginFrame();
  for (auto& s : systems_) s->BeginFrame();             // 1
  scenes_.Advance(time_.deltaTime);                      // 2
  RunStarts();                                           // 3
  FixedSteps();                                          // 4
  RunUpdates(false);                                     // 5
  scheduler_->RunRoutines(time_.frameCount, time_.time);  // 6
  scheduler_->RunInvokes(time_.frameCount, time_.time);
  RunAnimation(time_.deltaTime);                         // 7
  RunUpdates(true);                                      // 8
  ProcessDestroys();                                     // 9
  for (auto& s : systems_) s->EndFrame();
  settings_.Flush();
}

void World::RunStarts() {
  std::vector<Behaviour*> queue;
  // Swapping first means a behaviour that becomes enabled during some Start() joins the next
  // frame's queue and leaves this loop undisturbed.
  queue.swap(startQueue_);
  for (Behaviour* b : queue) {
    if (b->destroyed() || b->started_) continue;
    // Cleared before the enabled check, because NotifyEnabled refuses a behaviour that still
    // counts as queued.
    b->startQueued_ = false;
    if (!b->isActiveAndEnabled()) continue;  // queued again when enabled or activated
    // Set before the call, so being switched off and on inside Start() cannot queue a second one.
    b->started_ = true;
    b->Start();
  }
}

void World::FixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  // Whole steps are taken from the accumulator and the rest carries over: with a step of 0.02 and
  // a frame of 0.05, two steps run and 0.01 remains. The small tolerance lets a sum that rounding
  // left just short of a step still count.
  while (time_.fixedAccumulator + 1e-6f >= time_.fixedDeltaTime) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    // The count is fixed up front and the list is indexed, so behaviours added by a FixedUpdate
    // may grow the vector and wait for the next step.
    size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = fixedUpdaters_[i];
      if (b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
    }
    physics_->Step(time_.fixedDeltaTime);
    for (auto& s : systems_) s->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
  }
}

void World::RunUpdates(bool late) {
  std::vector<Behaviour*>& list = late ? lateUpdaters_ : updaters_;
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    // Behaviours are listed from registration on, but are passed over until RunStarts has reached
    // them. One created during an Update therefore gets its first Update next frame at the
    // earliest.
    if (!b->started_ || !b->enabled_ || !b->owner_->activeInHierarchy() || b->destroyed()) continue;
    if (late) b->LateUpdate();
    else b->Update();
  }
}

void World::RegisterAnimator(Animator* a) { animators_.emplace_back(a); }

void World::RunAnimation(float dt) {
  // Animators registered while others advance wait for the next frame. Dead references are only
  // noted in the loop and removed after it, so indices stay valid.
  size_t n = animators_.size();
  bool dead = false;
  for (size_t i = 0; i < n; ++i) {
    if (Animator* a = animators_[i].get()) a->Advance(dt);
    else dead = true;
  }
  if (dead)
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                     animators_.end());
}

// ---- objects ----

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  // Ids only grow, so sorting by id gives creation order; FlushPendingAwakes relies on this.
  raw->id_ = ++nextObjectId_;
  owned_.push_back(std::move(obj));
  order_.push_back(raw);
  if (parent) {
    parent->children_.push_back(&raw->transform_);
    raw->transform_.parent_ = parent;
    // An object made under an inactive parent starts inactive, so its components stay asleep until
    // it is activated.
    raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
  }
  return raw;
}

void World::RegisterComponent(Component& c) {
  // hooks_ is read once, here, so it must be final before the component is registered.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (b->hooks_ & Behaviour::kUpdate) updaters_.push_back(b);
    if (b->hooks_ & Behaviour::kLateUpdate) lateUpdaters_.push_back(b);
    if (b->hooks_ & Behaviour::kFixedUpdate) fixedUpdaters_.push_back(b);
  }
  GameObject& g = c.gameObject();
  if (building()) {
    QueueAwake(g);
    return;
  }
  if (g.activeInHierarchy()) RunAwake(g);
}

void World::QueueAwake(GameObject& g) {
  // An object with three new components asks three times but is queued once; the set answers the
  // duplicate check and the vector keeps the entries.
  if (pendingAwakeSet_.insert(&g).second) pendingAwake_.push_back(&g);
}

void World::FlushPendingAwakes() {
  std::vector<GameObject*> pending;
  // Taken out first, so an Awake that opens its own batch fills and flushes a fresh queue.
  pending.swap(pendingAwake_);
  pendingAwakeSet_.clear();
  // Queue order can differ from creation order when an older object is activated during the batch:
  // ids 5, 3, 4 wake as 3, 4, 5. Objects inactive at this point are dropped and wake through
  // OnActivated.
  std::stable_sort(pending.begin(), pending.end(), [](GameObject* a, GameObject* b) { return a->id() < b->id(); });
  for (GameObject* g : pending)
    if (!g->destroyed() && g->activeInHierarchy()) RunAwake(*g);
}

void World::RunAwake(GameObject& obj) { WakeAndEnable(obj, false); }

Component* World::FindInstance(const std::type_info& type) const {
  auto it = singletons_.find(type);
  return it == singletons_.end() ? nullptr : it->second.get();
}

void World::ClaimInstance(Component& c) {
  if (!c.instanceType_) return;
  Ref<Component>& holder = singletons_[*c.instanceType_];
  // Under LastWins the newest component takes the slot; otherwise the first keeps it while it
  // lives, and a holder that has died counts as free.
  if (c.instanceRule_ == InstanceRule::LastWins || !holder) holder = Ref<Component>(&c);
}

void World::ReleaseInstance(Component& c) {
  if (!c.instanceType_) return;
  auto it = singletons_.find(*c.instanceType_);
  // Only the current holder may clear the entry, so the end of a component that lost the slot
  // leaves the winner registered.
  if (it != singletons_.end() && it->second.get() == &c) singletons_.erase(it);
}

Component* CurrentInstance(const std::type_info& type) {
  World* w = World::Current();
  return w ? w->FindInstance(type) : nullptr;
}

// Awakes the components that have not woken yet and enables them; with `alsoAwoken` (the object
// became active again) components that woke earlier are enabled too.
void World::WakeAndEnable(GameObject& obj, bool alsoAwoken) {
  Scope scope(*this);
  // Indexed, with the size read again each time, because an Awake or OnEnable may add components
  // to this object.
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component* c = obj.components_[i].get();
    if (c->destroyed() || (c->awoken_ && !alsoAwoken)) continue;
    if (!c->awoken_) {
      // Set before Awake: adding a component there can re-enter this function for the same object,
      // which must not wake this one twice.
      c->awoken_ = true;
      // Claimed first, so the instance lookup already works inside the component's own Awake.
      ClaimInstance(*c);
      c->Awake();
    }
    // Components not reached yet keep awoken_ false and wake when the object is next activated.
    if (!obj.activeInHierarchy()) return;  // Awake may deactivate its own object
    if (c->enabled()) {
      c->OnEnable();
      if (auto* b = dynamic_cast<Behaviour*>(c)) NotifyEnabled(*b);
    }
  }
}

void World::NotifyEnabled(Behaviour& b) {
  // Start happens once in a behaviour's life, so enabling it again later queues nothing.
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  startQueue_.push_back(&b);
}

void World::OnActivated(GameObject& obj) {
  if (building()) {
    QueueAwake(obj);
    return;
  }
  WakeAndEnable(obj, true);
}

void World::OnDeactivated(GameObject& obj) {
  Scope scope(*this);
  for (auto& c : obj.components_) {
    // Components that never woke had no OnEnable, so they get no OnDisable either.
    if (c->destroyed() || !c->awoken_) continue;
    scheduler_->StopAll(*c);  // routines end with their object's activity
    if (c->enabled()) c->OnDisable();
  }
}

void World::Destroy(GameObject* obj, float delay) {
  if (!obj || obj->destroyed()) return;
  if (delay > 0) {
    // The object stays fully alive until the world's time reaches the deadline; ProcessDestroys
    // then queues it like an immediate destroy.
    delayedDestroys_.push_back({Ref<GameObject>(obj), time_.time + delay});
    return;
  }
  // Only a mark: the object can still be found and used until ProcessDestroys runs.
  obj->destroyQueued_ = true;
  destroysPending_ = true;
}

void World::Destroy(Component* c) {
  if (!c || c->destroyed()) return;
  componentDestroys_.emplace_back(c);
  destroysPending_ = true;
}

void World::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // The mark goes on the root because DestroyScene checks only roots, so keeping one child keeps
  // its whole tree.
  obj->transform().root()->gameObject().persistent_ = true;
}

void World::DestroyNow(GameObject* obj) {
  // Children first is not required; the whole subtree is disabled, then told, then released.
  std::vector<GameObject*> subtree;
  obj->VisitHierarchy(true, [&](GameObject& g) {
    subtree.push_back(&g);
    return true;
  });
  // Each step finishes for the whole subtree before the next begins. Every OnDisable comes before
  // the first OnDestroy, and the objects' own tokens die last.
  for (GameObject* g : subtree)
    if (g->activeInHierarchy())
      for (auto& c : g->components_)
        if (!c->destroyed() && c->awoken_ && c->enabled()) c->OnDisable();
  for (GameObject* g : subtree)
    for (auto& c : g->components_)
      if (!c->destroyed()) {
        if (c->awoken_) c->OnDestroy();
        ReleaseInstance(*c);
        c->token_.Kill();
      }
  for (GameObject* g : subtree) g->ComponentsChanged();
  // Only the top object is unlinked from a surviving parent; links inside the subtree go with it.
  if (Transform* p = obj->transform_.parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &obj->transform_), sib.end());
    obj->transform_.parent_ = nullptr;
  }
  for (GameObject* g : subtree) g->token_.Kill();
  // Counts children too: an object with two children adds three.
  destroyedObjects_ += subtree.size();
}

void World::ProcessDestroys() {
  // An object destroyed at time 10 with a delay of 0.5 goes in the first frame whose time reaches
  // 10.5. Destroy() sets the pending flag, so it is handled in this same call.
  for (auto& d : delayedDestroys_)
    if (d.target && d.at <= time_.time + 1e-6f) Destroy(d.target.get());
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [&](const DelayedDestroy& d) { return !d.target || d.target->destroyQueued_; }),
                         delayedDestroys_.end());
  if (!destroysPending_) return;
  destroysPending_ = false;
  // OnDestroy may queue more destruction; keep going until nothing is left.
  for (int round = 0; round < 8; ++round) {
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroys_);
    for (auto& r : comps)
      if (Component* c = r.get()) {
        // On an inactive object OnDisable was already sent when it was deactivated.
        if (c->awoken_ && c->enabled() && c->owner_->activeInHierarchy()) c->OnDisable();
        if (c->awoken_) c->OnDestroy();
        ReleaseInstance(*c);
        c->token_.Kill();
        c->owner_->ComponentsChanged();
      }
    bool any = false;
    // An OnDestroy may mark an object earlier in order_, which this pass has gone by; the next
    // round picks it up.
    for (size_t i = 0; i < order_.size(); ++i)
      if (order_[i]->destroyQueued_ && !order_[i]->destroyed()) {
        DestroyNow(order_[i]);
        any = true;
      }
    if (!any && componentDestroys_.empty()) break;
  }
  scheduler_->Sweep();
  // Release the memory of everything destroyed this frame.
  for (auto* list : {&updaters_, &lateUpdaters_, &fixedUpdaters_}) std::erase_if(*list, [](Behaviour* b) { return b->destroyed(); });
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), [](Behaviour* b) { return b->destroyed(); }),
                    startQueue_.end());
  order_.erase(std::remove_if(order_.begin(), order_.end(), [](GameObject* g) { return g->destroyed(); }), order_.end());
  // Surviving objects lose just their destroyed components; destroyed objects are freed whole in
  // the next step.
  for (auto& g : owned_) {
    if (!g->destroyed()) {
      auto& cs = g->components_;
      cs.erase(std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed(); }),
               cs.end());
    }
  }
  owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](const std::unique_ptr<GameObject>& g) { return g->destroyed(); }),
               owned_.end());
}

void World::DestroyScene() {
  Scope scope(*this);
  for (auto& s : systems_) s->SceneUnloading();
  physics_->SceneUnloading();
  navigation_->SceneUnloading();
  for (GameObject* g : order_)
    if (!g->destroyed() && !g->transform().parent() && !g->persistent_) {
      // Marking roots is enough, since DestroyNow takes the children along.
      g->destroyQueued_ = true;
      destroysPending_ = true;
    }
  // Entries without a target are erased by ProcessDestroys, so no delay from the old scene fires
  // in the new one.
  for (auto& d : delayedDestroys_) d.target = nullptr;
  // Run here and not at the end of the frame, so the old objects are gone before this returns.
  ProcessDestroys();
  pendingAwake_.clear();
  pendingAwakeSet_.clear();
}

void World::NotifySceneActivated() {
  Scope scope(*this);
  physics_->SceneActivated();
  navigation_->SceneActivated();
  for (auto& s : systems_) s->SceneActivated();
}

GameObject* World::Find(const std::string& name) const {
  for (GameObject* g : order_)
    if (!g->destroyed() && g->activeInHierarchy() && g->name() == name) return g;
  return nullptr;
}

GameObject* World::FindIncludingInactive(const std::string& name) const {
  for (GameObject* g : order_)
    if (!g->destroyed() && g->name() == name) return g;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* g : order_)
    if (!g->destroyed() && g->activeInHierarchy() && g->tag() == tag) out.push_back(g);
  return out;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  for (GameObject* g : order_)
    if (!g->destroyed() && g->activeInHierarchy() && g->tag() == tag) return g;
  return nullptr;
}

// ---- templates ----

void World::RegisterTemplate(const std::string& name, TemplateBuilder build) { templates_[name] = std::move(build); }

GameObject* World::Instantiate(const std::string& templateName, Vec3 position, const Quat& rotation) {
  auto it = templates_.find(templateName);
  if (it == templates_.end()) {
    log_.Error("No template named " + templateName);
    return nullptr;
  }
  Scope scope(*this);
  GameObject* root = nullptr;
  {
    // The batch closes before the function returns, so Awake sees the root at its final position.
    // Inside an outer batch, waking waits for that one to close.
    BuildBatch batch(*this);
    root = it->second(*this);
    if (root) root->transform().SetPositionAndRotation(position, rotation);
  }
  return root;
}

// ---- named operations ----

namespace {
// Splits at the first dot: "Door.Open" gives "Door" and "Open", while "A.B.C" gives "A" and "B.C".
bool SplitOperation(const std::string& op, std::string& cls, std::string& method) {
  auto dot = op.find('.');
  if (dot == std::string::npos) return false;
  cls = op.substr(0, dot);
  method = op.substr(dot + 1);
  return true;
}
}  // namespace

std::vector<Component*> World::FindOperationTargets(const std::string& op, bool includeInactive) const {
  std::vector<Component*> out;
  std::string cls, method;
  if (!SplitOperation(op, cls, method)) return out;
  for (GameObject* g : order_) {
    if (g->destroyed() || (!includeInactive && !g->activeInHierarchy())) continue;
    for (auto& c : g->components())
      if (!c->destroyed() && cls == c->TypeName() && c->HasMethod(method)) out.push_back(c.get());
  }
  return out;
}

bool World::CallOperation(const std::string& op, const Args& args) {
  auto targets = FindOperationTargets(op);
  if (targets.empty()) {
    log_.Warn("No operation " + op);
    return false;
  }
  Scope scope(*this);
  std::string cls, method;
  // The result can be ignored: targets were found, so the name has already been split successfully
  // once.
  SplitOperation(op, cls, method);
  return targets.front()->CallMethod(method, args);
}

}  // namespace hb
