/*
 * Builds the level's scares and connects each to the volume that sets it off. Positions come from
 * the Placements() table, while volumes, bodies and the elevator are looked up in the World by
 * name, so all of these and the doors must exist before PlaceScares runs. Each builder creates or
 * completes its objects, fills in the fields of a scare component and binds that component's
 * methods to volumes. One CleanerJumpscare serves six volumes, including those of the crawling
 * woman, the corpse and the dead man. A scare whose placement or object is missing is left out or
 * only partly set up, without an error.
 */
#include "content/school/SchoolScares.h"

#include <limits>
#include <string>

#include "content/build/Blocks.h"
#include "content/characters/ScareFigures.h"
#include "content/school/SchoolEnemies.h"
#include "content/school/SchoolPlan.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/Door.h"
#include "game/scares/CleanerJumpscare.h"
#include "game/scares/Corpse.h"
#include "game/scares/CrawlerWoman.h"
#include "game/scares/CreatureJumpscare.h"
#include "game/scares/ElevatorJumpscareManager.h"
#include "game/scares/RagDoll.h"
#include "game/scares/ScareTrigger.h"
#include "game/scares/SlidingDoor.h"
#include "game/scares/ToiletJumpscare.h"
#include "net/NetworkView.h"

namespace hb::content::school {

namespace {

// Returns the first match only, so it suits kinds whose argument is unique, such as enemy starts
// and scare volumes, but not patrol points, which repeat theirs. The kind matters too: "corpse"
// names both a start at column 3, row 19 and a volume at column 6.5, row 18.
const Placement* Find(Kind kind, const std::string& arg) {
  for (const Placement& p : Placements())
    if (p.kind == kind && p.arg == arg) return &p;
  return nullptr;
}

Vec3 PlanPoint(const Placement& p, float height = 0) { return PlanToWorld(p.storey, p.col, p.row, height); }

/// The level's volume for `entry`, bound to `call`.
template <typename F>
void Bind(World& w, const std::string& entry, F call) {
  // The name is the placement's argument plus "Trigger", as in "cleanerLabTrigger"; if no such
  // object is found, the scare is simply never bound. Each call adds a ScareTrigger of its own, so
  // bind an entry once.
  if (GameObject* volume = w.Find(entry + "Trigger")) volume->AddComponent<ScareTrigger>()->triggerEvent.AddListener(call);
}

AudioSource* Source(World& w, const std::string& name, Vec3 at) {
  auto* s = Empty(w, name, {at})->AddComponent<AudioSource>();
  s->spatialBlend = 1;
  return s;
}

/// A turn about the vertical that faces along `dir`.
Vec3 Facing(Vec3 dir) { return {0, Quat::LookRotation(Vec3{dir.x, 0, dir.z}.Normalized()).EulerAngles().y, 0}; }

/// A mop leaning a little towards `towards`, held until its scare lets it fall.
Rigidbody* Mop(World& w, Vec3 at, Vec3 towards) {
  // The two points must differ horizontally, since the direction between them is flattened and
  // normalised.
  Vec3 face = Facing(towards - at);
  GameObject* mop = Empty(w, "mop", {at, {12, face.y, 0}});
  // One collider on the root: a held body whose collider sits on its own root object costs the
  // physics one comparison per query.
  Shape(w, "Mop handle", Primitive::Cylinder, {{0, 0.7f, 0}, {}, &mop->transform()}, {0.035f, 1.3f, 0.035f},
        Color::Hex(0x8a6a3a), false);
  Shape(w, "Mop head", Primitive::Box, {{0, 0.05f, 0}, {}, &mop->transform()}, {0.32f, 0.1f, 0.14f}, Color::Hex(0xb8b0a0),
        false);
  // The box stands on the floor: a height of 1.36 centred at 0.68 reaches from 0 to 1.36.
  auto* box = mop->AddComponent<BoxCollider>();
  box->SetCenter({0, 0.68f, 0});
  box->SetSize({0.32f, 1.36f, 0.14f});
  auto* rb = mop->AddComponent<Rigidbody>();
  rb->SetMass(1.5f);
  rb->SetKinematic(true);
  return rb;
}

void Cleaner(World& w, CrawlerWoman* woman) {
  GameObject* root = Empty(w, "CleanerJumpscare");
  // The id is a fixed constant, so it does not depend on the order in which scares are built.
  root->AddComponent<net::NetworkView>(kCleanerJumpscareViewId);
  auto* c = root->AddComponent<CleanerJumpscare>();
  // Lab: the lamps come on as she is heard, showing the fallen mop.
  if (const Placement* lab = Find(Kind::ScareVolume, "cleanerLab")) {
    Vec3 entry = PlanPoint(*lab);
    // The offsets assume that the volume lies just inside a door in the room's south wall, so that
    // +z leads into the room. The lab's volume at column 6.5, row 10 puts the mop at column 8.5,
    // row 7.5; for a door in a north wall it would land outside.
    c->mopRb = Mop(w, entry + Vec3{2.0f, 0, 2.5f}, entry);
    c->cleanerSource = Source(w, "cleanerSource", entry + Vec3{2.5f, 1.2f, 3.0f});
    for (float x : {-2.5f, 2.5f}) {
      GameObject* lamp = Lamp(w, "labLight", {entry + Vec3{x, 3.1f, 4.0f}}, Color{0.85f, 0.95f, 1, 1}, 1.1f, 9);
      lamp->SetActive(false);
      c->allLabLights.emplace_back(lamp);
    }
  }
  if (const Placement* hall = Find(Kind::ScareVolume, "cleanerBasketball")) {
    Vec3 entry = PlanPoint(*hall);
    c->mopRbBasketball = Mop(w, entry + Vec3{2.0f, 0, 2.5f}, entry);
    c->cleanerSourceBasketball = Source(w, "cleanerSourceBasketball", entry + Vec3{2.5f, 1.2f, 3.0f});
    // At 3.6 m this is above the 3.5 m storey height, which works because the hall is open to the
    // upper floor: column 46, row 3 is an open-air cell there.
    c->ventAudioSource = Source(w, "ventAudioSource", entry + Vec3{4.0f, 3.6f, 6.0f});
  }
  if (const Placement* room = Find(Kind::ScareVolume, "cleanerClass")) {
    Vec3 entry = PlanPoint(*room);
    c->mopRbClass = Mop(w, entry + Vec3{2.0f, 0, 2.5f}, entry);
    c->cleanerSourceClass = Source(w, "cleanerSourceClass", entry + Vec3{2.5f, 1.2f, 3.0f});
  }
  c->corpseObj = w.FindIncludingInactive("corpseObj");
  c->deadmanObj = w.FindIncludingInactive("deadmanObj");
  c->crawlerWoman = woman;
  // The listeners outlive this function, so they copy the handle and test it before each call.
  Ref<CleanerJumpscare> scare = c;
  Bind(w, "cleanerLab", [scare] { if (scare) scare->Trigged(); });
  Bind(w, "cleanerBasketball", [scare] { if (scare) scare->TriggedBasketball(); });
  Bind(w, "cleanerClass", [scare] { if (scare) scare->TriggedClass(); });
  Bind(w, "woman", [scare] { if (scare) scare->TriggedWoman(); });
  Bind(w, "corpse", [scare] { if (scare) scare->TriggedCorpse(); });
  Bind(w, "deadman", [scare] { if (scare) scare->TriggedDeadMan(); });
}

/// The inactive object the plan places for `arg`, at its start and facing its scare's volume,
/// `lift` above the floor.
GameObject* ShownBody(World& w, const std::string& object, const std::string& arg, const std::string& volumeArg,
                      float lift) {
  GameObject* root = w.FindIncludingInactive(object);
  const Placement* start = Find(Kind::EnemyStart, arg);
  const Placement* volume = Find(Kind::ScareVolume, volumeArg);
  // All three are tested before the object is touched, so a missing placement leaves it where it
  // was.
  if (!root || !start || !volume) return nullptr;
  const Vec3 at = PlanPoint(*start);
  root->transform().SetPosition(at + Vec3{0, lift, 0});
  root->transform().SetEulerAngles(Facing(PlanPoint(*volume) - at));
  return root;
}

// Her object (placed inactive by the plan) lies face down against the ceiling above where she
// drops; she crawls into the cage room, whose door she opens on her way.
CrawlerWoman* Crawler(World& w, const std::vector<Door*>& doors) {
  GameObject* root = ShownBody(w, "CrawlerWoman", "crawler", "woman", kStoreyHeight - 0.75f);
  const Placement* start = Find(Kind::EnemyStart, "crawler");
  if (!root || !start) return nullptr;
  // ShownBody has already turned her towards the volume; this keeps that yaw, adds half a turn and
  // pitches her flat. Her height is 3.5 + 2.75 = 6.25 m.
  root->transform().SetEulerAngles({90, root->transform().eulerAngles().y + 180, 0});
  root->AddComponent<net::NetworkView>(kCrawlerWomanViewId);
  ScareFigure figure = BuildScareFigure(w, *root, CrawlerWomanLook(), true);
  auto* woman = root->AddComponent<CrawlerWoman>();
  woman->myRb = figure.pelvis;
  woman->hips = root;
  woman->GetAllRb();
  auto* anim = root->AddComponent<Animator>();
  anim->SetEnabled(false);
  woman->anim = anim;
  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->SetUpdateRotation(false);  // a limp body is dragged as it lies
  agent->SetEnabled(false);
  woman->myAgent = agent;
  woman->_source = root->AddComponent<AudioSource>();
  woman->_source->spatialBlend = 1;
  auto* crying = Source(w, "cryingSource", {});
  // Passing false keeps the local position, here zero, so the source sits on her and follows her.
  // Keeping the world position would leave it at the world's origin.
  crying->transform().SetParent(&root->transform(), false);
  crying->clip = {"womanCryingAmbient", 4.0f};
  crying->loop = true;
  crying->SetEnabled(false);
  woman->_cryingSource = crying;
  // Written as plan points, not read from the table: the door cell is at column 29, row 16, and
  // the target lies 3 m south of it inside the cage room. If that door moves in the grid, change
  // both, or NearestDoor may pick another one.
  const Vec3 target = PlanToWorld(start->storey, 29.5f, 19.5f);
  woman->targetPos = Empty(w, "crawlerTarget", {target});
  woman->door = NearestDoor(doors, PlanToWorld(start->storey, 29.5f, 16.5f));
  return woman;
}

void Corpse(World& w) {
  GameObject* root = ShownBody(w, "corpseObj", "corpse", "corpse", 0.3f);
  if (!root) return;
  ScareFigure figure = BuildScareFigure(w, *root, CorpseLook(), false);
  // The qualifier is needed because the function's own name hides the component class.
  auto* corpse = root->AddComponent<hb::Corpse>();
  corpse->rb = figure.limbs[0];
  corpse->speed = 500;
  corpse->_source = root->AddComponent<AudioSource>();
  corpse->_source->spatialBlend = 1;
}

// Binds no volume itself; CleanerJumpscare finds this object by name and handles the "deadman"
// volume.
void DeadMan(World& w) {
  GameObject* root = ShownBody(w, "deadmanObj", "deadman", "deadman", 0);
  if (!root) return;
  BuildScareFigure(w, *root, DeadManLook(), true);
  root->AddComponent<Animator>();
  root->AddComponent<RagDoll>();
}

// Behind the stall door nearest the toilets' volume: a bookshelf with a box, a ladder and an
// extinguisher against it, all thrown out at whoever opens it.
void Toilet(World& w, const std::vector<Door*>& doors) {
  const Placement* volume = Find(Kind::ScareVolume, "toilet");
  // A door is only searched for when the volume exists, so the test below covers both.
  Door* door = volume ? NearestDoor(doors, PlanPoint(*volume)) : nullptr;
  if (!door) return;
  const Vec3 entry = PlanPoint(*volume), doorAt = door->transform().position();
  // Into the stall: straight through the door's wall, on the side away from the volume.
  const Vec3 normal = door->transform().forward();
  Vec3 away = Vec3{normal.x, 0, normal.z}.Normalized();
  // The door's forward may point either way, so its sign is settled by the line from volume to
  // door. With the volume at z -6 and the door at z -4.5, a forward of (0, 0, -1) gives a negative
  // product and is flipped to point north into the stall.
  if (Dot(away, doorAt - entry) < 0) away = -away;
  const Vec3 side{away.z, 0, -away.x};
  // Height 0 is the ground floor, so the props below suit toilets on storey 0 only. Each is then
  // raised by half its own height to stand on the floor.
  const Vec3 behind = Vec3{doorAt.x, 0, doorAt.z} + away * 1.1f;
  // The shelf's right points into the stall, so its left, where the push goes, faces out.
  const Vec3 shelfYaw = Facing({-away.z, 0, away.x});
  auto body = [&](const std::string& name, Primitive shape, Vec3 at, Vec3 size, Color colour, float mass) {
    GameObject* g = Shape(w, name, shape, {at, shelfYaw}, size, colour);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetKinematic(true);
    return rb;
  };
  GameObject* root = Empty(w, "ToiletJumpscare", {doorAt});
  root->AddComponent<net::NetworkView>(kToiletJumpscareViewId);
  auto* t = root->AddComponent<ToiletJumpscare>();
  t->doorAnim = door->anim;
  t->bookselfRB = body("bookshelf", Primitive::Box, behind + away * 0.5f + Vec3{0, 0.9f, 0}, {0.9f, 1.8f, 0.3f},
                       Color::Hex(0x4a3424), 12);
  t->cardboard = body("cardboard", Primitive::Box, behind - away * 0.3f + side * 0.15f + Vec3{0, 0.2f, 0},
                      {0.4f, 0.4f, 0.4f}, Color::Hex(0x9a7a4a), 3);
  t->ladder = body("ladder", Primitive::Box, behind + side * 0.3f + Vec3{0, 0.8f, 0}, {0.5f, 1.6f, 0.06f},
                   Color::Hex(0x8a8a8a), 5);
  t->fireExtinguisher = body("fireExtinguisher", Primitive::Cylinder, behind - side * 0.3f + Vec3{0, 0.3f, 0},
                             {0.16f, 0.6f, 0.16f}, Color::Hex(0xb01810), 4);
  t->speed = 800;
  t->audioSource = Source(w, "toiletSource", doorAt + Vec3{0, 1.2f, 0});
  Ref<ToiletJumpscare> scare = t;
  Bind(w, "toilet", [scare] { if (scare) scare->JumpscareTrigged(); });
}

// A pale face with black eyes and hair on the apparition, turned to the elevator's doorway.
void Face(World& w, Transform& apparition) {
  const Color pale = Color::Hex(0xd8d4cc), black = Color::Hex(0x050505);
  // The face looks along the apparition's local +z. The head's front reaches 0.08 + 0.13 = 0.21
  // while the hair stops at 0.1, so the hair frames the face without covering it.
  Shape(w, "Apparition head", Primitive::Sphere, {{0, 1.62f, 0.08f}, {}, &apparition}, {0.26f, 0.3f, 0.26f}, pale, false);
  Shape(w, "Apparition hair", Primitive::Box, {{0, 1.45f, 0.0f}, {}, &apparition}, {0.34f, 0.75f, 0.2f}, black, false);
  for (float x : {-0.06f, 0.06f})
    Shape(w, "Apparition eye", Primitive::Sphere, {{x, 1.66f, 0.2f}, {}, &apparition}, {0.06f, 0.07f, 0.03f}, black, false);
  Shape(w, "Apparition mouth", Primitive::Sphere, {{0, 1.53f, 0.2f}, {}, &apparition}, {0.07f, 0.1f, 0.03f}, black, false);
}

void Elevator(World& w) {
  GameObject* elevator = w.Find("Elevator");
  GameObject* doorObj = w.Find("elevatorDoor");
  if (!elevator || !doorObj) return;
  elevator->AddComponent<net::NetworkView>(kElevatorJumpscareViewId);
  auto* e = elevator->AddComponent<ElevatorJumpscareManager>();
  e->elevatorDoor = doorObj->GetComponent<Animator>();
  e->elevatorLight = w.Find("elevatorLight");
  e->elevatorRedLight = w.FindIncludingInactive("elevatorRedLight");
  e->elevatorJumpscareItems = w.FindIncludingInactive("elevatorJumpscareItems");
  if (GameObject* items = e->elevatorJumpscareItems.get()) Face(w, items->transform());
  GameObject* lamp = Glow(Box(w, "Elevator lamp", {{0, 3.0f, -0.3f}, {}, &elevator->transform()}, {0.6f, 0.04f, 0.6f},
                              Color::White(), false),
                          Color::White());
  e->elevatorMaterial = lamp->GetComponent<MeshRenderer>();
  e->elevatorSource = Source(w, "elevatorSource", {});
  e->elevatorSource->transform().SetParent(&elevator->transform(), false);
  e->elevatorSource->transform().SetLocalPosition({0, 2.4f, 0});
  auto* slide = doorObj->AddComponent<SlidingDoor>();
  slide->anim = e->elevatorDoor;
  // Left and right follow the order of the door's children, so the panels must be its first two,
  // left one first. With fewer than two, neither is set.
  const auto& panels = doorObj->transform().children();
  if (panels.size() >= 2) {
    slide->leftPanel = &panels[0]->gameObject();
    slide->rightPanel = &panels[1]->gameObject();
  }
  Ref<ElevatorJumpscareManager> scare = e;
  Bind(w, "elevator", [scare] { if (scare) scare->JumpscareTime(); });
}

// A long-limbed figure that leaps out from beside the shed at whoever walks up to its door.
void Creature(World& w) {
  const Placement* volume = Find(Kind::ScareVolume, "creatureFigure");
  if (!volume) return;
  const Vec3 entry = PlanPoint(*volume);
  // For the volume at column 9.5, row 33 this is column 14, row 34.5: 1 m east of the shed's outer
  // wall and level with its front.
  const Vec3 at = PlanToWorld(volume->storey, volume->col + 4.5f, volume->row + 1.5f);
  const Vec3 facing = Facing(entry - at);
  GameObject* root = Empty(w, "CreatureJumpscare", {at, facing});
  root->AddComponent<net::NetworkView>(kCreatureJumpscareViewId);
  GameObject* figureRoot = Empty(w, "creatureFigure", {at, facing});
  BuildScareFigure(w, *figureRoot, CreatureLook(), true);
  auto* c = root->AddComponent<CreatureJumpscare>();
  // Hidden until it leaps out: a held figure would cost every physics query its seven bodies.
  figureRoot->transform().SetParent(&root->transform(), true);
  // Runs after the figure has been attached to root and before it is switched off; keep that
  // order.
  c->GetAllRb();
  c->figure = figureRoot;
  figureRoot->SetActive(false);
  c->speed = 40;
  c->source = Source(w, "creatureSource", at + Vec3{0, 1.5f, 0});
  Ref<CreatureJumpscare> scare = c;
  Bind(w, "creatureFigure", [scare] { if (scare) scare->Trigger(); });
}

}  // namespace

// Crawler runs before Cleaner's body because its result is the argument; it may be null, and the
// cleaner is then built without her.
void PlaceScares(World& w, const std::vector<Door*>& doors) {
  Corpse(w);
  DeadMan(w);
  Cleaner(w, Crawler(w, doors));
  Toilet(w, doors);
  Elevator(w);
  Creature(w);
}

}  // namespace hb::content::school
