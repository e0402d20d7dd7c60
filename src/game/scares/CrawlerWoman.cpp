/*
 * Runs the woman's scare as a chain of hand-overs: physics moves her during the fall, then the
 * animation and the navigation agent take over for the crawl. FallRoutine drives that chain and
 * sets youcancrawl_ at its end, which lets CheckArrival in Update watch for the end of the crawl.
 * The door check runs beside it and depends only on her distance to the target.
 */
#include "game/scares/CrawlerWoman.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/Door.h"
#include "net/Network.h"
#include "net/NetworkView.h"

namespace hb {

void CrawlerWoman::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("GetAllRb", &CrawlerWoman::GetAllRb);
  calls.Operation("Test", &CrawlerWoman::Test);
  calls.Rpc("OpenDoorRPC", &CrawlerWoman::OpenDoorRPC, All, Scene);
}

void CrawlerWoman::Fall() {
  if (!fall_) return;
  fall_ = false;
  StartRoutine(FallRoutine());
}

void CrawlerWoman::Test() {
  // Clears the flag without testing it, so the command can be repeated, while a later Fall does
  // nothing.
  fall_ = false;
  StartRoutine(FallRoutine());
}

void CrawlerWoman::GetAllRb() {
  rb.clear();
  for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
    // The root body stays out of the list because SetBodiesKinematic reaches it through myRb.
    if (body == myRb.get()) continue;
    body->SetKinematic(true);
    body->SetCollisionDetection(CollisionDetection::Continuous);
    rb.emplace_back(body);
  }
  if (Rigidbody* root = myRb.get()) root->SetKinematic(true);
}

void CrawlerWoman::SetBodiesKinematic(bool on) {
  for (const Ref<Rigidbody>& limb : rb)
    if (Rigidbody* body = limb.get()) body->SetKinematic(on);
  if (Rigidbody* root = myRb.get()) root->SetKinematic(on);
}

Routine CrawlerWoman::FallRoutine() {
  SetBodiesKinematic(false);
  co_await Wait(1.0f);
  if (AudioSource* s = _source.get()) s->PlayOneShot(crashClip, 1);
  co_await Wait(0.5f);
  if (AudioSource* s = _source.get()) s->PlayOneShot(femaleDown, 1);
  co_await Wait(3.5f);
  if (AudioSource* s = _cryingSource.get()) {
    s->SetEnabled(true);
    if (!s->isPlaying()) s->Play();
  }
  // About 5 s after the drop (1.0 + 0.5 + 3.5). The root must reach the hips before the agent is
  // enabled, or the crawl would start from the wrong spot, and the bodies are held before the
  // Animator poses them so that physics does not pull against it.
  GatherAtHips();
  SetBodiesKinematic(true);
  if (Animator* a = anim.get()) a->SetEnabled(true);
  if (NavMeshAgent* agent = myAgent.get()) {
    agent->SetEnabled(true);
    agent->SetSpeed(kCrawlSpeed);
    if (GameObject* target = targetPos.get()) agent->SetDestination(target->transform().position());
  }
  co_await Wait(0.2f);
  // Set last, so CheckArrival cannot judge the agent in the first moments after it gets its
  // destination.
  youcancrawl_ = true;
}

// The limbs are children of her root: moving the root alone would carry them off the spot where
// they fell, and a tilted root would stand the whole body up as the agent turns it.
void CrawlerWoman::GatherAtHips() {
  const GameObject* bone = hips.get();
  if (!bone || bone == &gameObject()) return;
  struct Pose {
    Transform* t;
    Vec3 pos;
    Quat rot;
  };
  std::vector<Pose> poses;
  // World poses are saved before the root moves and written back after; deeper limbs follow these
  // direct children.
  for (Transform* child : transform().children()) poses.push_back({child, child->position(), child->rotation()});
  const Vec3 facing = transform().forward();
  // Dropping y keeps only the heading: a forward of (0.6, -0.8, 0) becomes (1, 0, 0).
  transform().SetPositionAndRotation(bone->transform().position(),
                                     Quat::LookRotation(Vec3{facing.x, 0, facing.z}.Normalized()));
  for (const Pose& p : poses) p.t->SetPositionAndRotation(p.pos, p.rot);
}

void CrawlerWoman::Update() {
  CheckDoor();
  CheckArrival();
}

void CrawlerWoman::CheckDoor() {
  const GameObject* target = targetPos.get();
  if (!target) return;
  _dist = Distance(transform().position(), target->transform().position());
  if (_dist > kDoorDistance || tryOpenDoor_) return;
  // Set on every peer, but only the room host, or a world without a network, sends the call.
  tryOpenDoor_ = true;
  net::Network* net = net::Network::Of(world());
  if (!net || net->IsRoomHost()) net::Rpc(*this, &CrawlerWoman::OpenDoorRPC);
}

void CrawlerWoman::CheckArrival() {
  NavMeshAgent* agent = myAgent.get();
  if (!youcancrawl_ || !agent || !agent->enabled() || !agent->gameObject().activeInHierarchy()) return;
  // While a path is still being worked out, the remaining distance says nothing about arrival.
  if (agent->pathPending() || agent->remainingDistance() > kArrival) return;
  agent->SetSpeed(0);
  agent->SetEnabled(false);
  if (Animator* a = anim.get()) a->SetBool("die", true);
  youcancrawl_ = false;
}

void CrawlerWoman::OpenDoorRPC() {
  Door* d = door.get();
  if (Animator* a = d ? d->anim.get() : nullptr) a->SetBool("open", true);
}

}  // namespace hb
