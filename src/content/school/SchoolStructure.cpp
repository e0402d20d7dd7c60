// The level's structure from the floor plan: merged floors, ceilings, walls and fences, windows,
// the stairs, door frames with their numbered doors, the three locks and the room lamps.
#include <algorithm>
#include <cmath>
#include <functional>

#include "content/build/Blocks.h"
#include "content/build/OccluderGrid.h"
#include "content/school/SchoolBuilder.h"
#include "content/school/SchoolPlan.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/Door.h"
#include "game/interaction/ItemInfo.h"

namespace hb::content::school {

namespace {

const Color kPlaster = Color::Hex(0x6e6a60);
const Color kBrick = Color::Hex(0x5e3c30);
const Color kCeiling = Color::Hex(0x34322e);
const Color kFence = Color::Hex(0x2c3428);
const Color kDoorWood = Color::Hex(0x4e3522);
const Color kMetal = Color::Hex(0x5a6064);
const Color kGlass = Color::Hex(0x6a8090, 0.25f);
const Color kLampWarm{1.0f, 0.78f, 0.5f, 1};

struct CellRect {
  int key;
  int c0, r0, c1, r1;
};

// Greedy rectangles over a grid of keys (-1: empty): each rectangle holds one key and is at most
// maxSpan cells a side.
std::vector<CellRect> Merge(const std::vector<int>& keys, int width, int height, int maxSpan) {
  std::vector<bool> used(keys.size(), false);
  auto at = [&](int c, int r) { return static_cast<size_t>(r * width + c); };
  std::vector<CellRect> out;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      int k = keys[at(c, r)];
      if (k < 0 || used[at(c, r)]) continue;
      int w = 1;
      while (c + w < width && w < maxSpan && keys[at(c + w, r)] == k && !used[at(c + w, r)]) ++w;
      int h = 1;
      for (; r + h < height && h < maxSpan; ++h) {
        bool full = true;
        for (int i = 0; i < w && full; ++i) full = keys[at(c + i, r + h)] == k && !used[at(c + i, r + h)];
        if (!full) break;
      }
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) used[at(c + i, r + j)] = true;
      out.push_back({k, c, r, c + w - 1, r + h - 1});
    }
  return out;
}

// A box over a cell rectangle between two heights.
// Meshes of the structure carry no colliders of their own: the colliders are merged separately,
// into as few boxes as the plan allows (Colliders below).
GameObject* SlabBox(World& w, const std::string& name, int storey, const CellRect& rc, float y0, float y1, Color color,
                    Pattern pattern = Pattern::None) {
  Vec3 a = PlanToWorld(storey, static_cast<float>(rc.c0), static_cast<float>(rc.r0));
  Vec3 b = PlanToWorld(storey, static_cast<float>(rc.c1 + 1), static_cast<float>(rc.r1 + 1));
  float base = static_cast<float>(storey) * kStoreyHeight;
  Vec3 centre{(a.x + b.x) * 0.5f, base + (y0 + y1) * 0.5f, (a.z + b.z) * 0.5f};
  GameObject* g = Box(w, name, {centre}, {std::fabs(b.x - a.x), y1 - y0, std::fabs(b.z - a.z)}, color, false);
  g->GetComponent<MeshRenderer>()->pattern = pattern;
  return g;
}

// An invisible static box over a cell rectangle between two heights.
void SolidBox(World& w, const std::string& name, int storey, int c0, int r0, int c1, int r1, float y0, float y1) {
  Vec3 a = PlanToWorld(storey, static_cast<float>(c0), static_cast<float>(r0));
  Vec3 b = PlanToWorld(storey, static_cast<float>(c1 + 1), static_cast<float>(r1 + 1));
  GameObject* g = Empty(w, name, {{(a.x + b.x) * 0.5f, a.y + (y0 + y1) * 0.5f, (a.z + b.z) * 0.5f}});
  auto* box = g->AddComponent<BoxCollider>();
  box->SetSize({std::fabs(b.x - a.x), y1 - y0, std::fabs(b.z - a.z)});
  box->SetStatic(true);
}

using KeyOf = std::function<int(int storey, int col, int row)>;

void ForMerged(const FloorPlan& plan, int storey, int rows, const KeyOf& keyOf, const std::function<void(const CellRect&)>& make,
               int maxSpan = kMaxMergeCells) {
  std::vector<int> keys(static_cast<size_t>(plan.width() * rows), -1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < plan.width(); ++c) keys[static_cast<size_t>(r * plan.width() + c)] = keyOf(storey, c, r);
  for (const CellRect& rc : Merge(keys, plan.width(), rows, maxSpan)) make(rc);
}

int RoomIndex(int storey, int col, int row) {
  const Room* room = RoomAt(storey, col, row);
  return room ? static_cast<int>(room - Rooms().data()) : -1;
}

void Floors(World& w, const FloorPlan& plan, int s) {
  const int structure = static_cast<int>(Rooms().size());
  ForMerged(plan, s, plan.rows(s),
            [&](int st, int c, int r) {
              if (!FloorPlan::HasFloor(plan.At(st, c, r))) return -1;
              int room = RoomIndex(st, c, r);
              return room >= 0 ? room : structure;
            },
            [&](const CellRect& rc) {
              bool isRoom = rc.key < structure;
              const Room* room = isRoom ? &Rooms()[static_cast<size_t>(rc.key)] : nullptr;
              GameObject* g = SlabBox(w, room ? room->name + " floor" : "Floor", s, rc, -kSlab, 0,
                                      room ? room->floor : Color::Hex(0x3c3a36), room ? room->floorPattern : Pattern::None);
              g->GetComponent<MeshRenderer>()->patternScale = room && room->outdoor ? 0.5f : 1.0f;
            });
}

// A cell of storey s is covered at the top of the storey by the next storey's floor, by a roof
// where nothing stands above it, and not at all where open air continues upwards.
void Ceilings(World& w, const FloorPlan& plan, int s) {
  bool top = s + 1 >= kStoreys;
  ForMerged(plan, s, plan.rows(s),
            [&](int st, int c, int r) {
              char here = plan.At(st, c, r);
              if (here == cell::kNone || FloorPlan::Outdoor(here)) return -1;
              char above = plan.At(st + 1, c, r);
              if (!top && above != cell::kNone) return -1;
              return 0;
            },
            [&](const CellRect& rc) {
              SlabBox(w, top ? "Roof" : "Ceiling", s, rc, kStoreyHeight - kSlab, kStoreyHeight, kCeiling);
            });
}

bool Exterior(const FloorPlan& plan, int s, int c, int r) {
  for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    char n = plan.At(s, c + dc, r + dr);
    if (n == cell::kNone || FloorPlan::Outdoor(n)) return true;
  }
  return false;
}

void Walls(World& w, const FloorPlan& plan, int s) {
  // Keys: 0 plaster inside, 1 brick outside, 2 yard fence.
  ForMerged(plan, s, plan.rows(s),
            [&](int st, int c, int r) {
              char ch = plan.At(st, c, r);
              if (ch == cell::kFence) return 2;
              if (ch != cell::kWall) return -1;
              return Exterior(plan, st, c, r) ? 1 : 0;
            },
            [&](const CellRect& rc) {
              if (rc.key == 2) {
                SlabBox(w, "Fence", s, rc, 0, 2.4f, kFence, Pattern::Stripes);
                return;
              }
              bool brick = rc.key == 1;
              SlabBox(w, brick ? "Outer wall" : "Wall", s, rc, 0, kStoreyHeight - kSlab, brick ? kBrick : kPlaster,
                      brick ? Pattern::Bricks : Pattern::Noise);
            });
}

// Whether a doorway or window at (c, r) runs along x: its wall continues west and east.
bool AlongX(const FloorPlan& plan, int s, int c, int r) {
  auto wallish = [&](char ch) { return !FloorPlan::Walkable(ch) && ch != cell::kOpen; };
  return wallish(plan.At(s, c - 1, r)) && wallish(plan.At(s, c + 1, r));
}

Vec3 CellCentre(int s, int c, int r, float height) {
  return PlanToWorld(s, static_cast<float>(c) + 0.5f, static_cast<float>(r) + 0.5f, height);
}

void Window(World& w, const FloorPlan& plan, int s, int c, int r) {
  bool alongX = AlongX(plan, s, c, r);
  Vec3 size = alongX ? Vec3{kCell, 1, kCell} : Vec3{kCell, 1, kCell};
  float top = kStoreyHeight - kSlab;
  Color wall = Exterior(plan, s, c, r) ? kBrick : kPlaster;
  Box(w, "Window sill", {CellCentre(s, c, r, 0.45f)}, {size.x, 0.9f, size.z}, wall, false);
  Box(w, "Window lintel", {CellCentre(s, c, r, (2.3f + top) * 0.5f)}, {size.x, top - 2.3f, size.z}, wall, false);
  Vec3 pane = alongX ? Vec3{kCell, 1.4f, 0.04f} : Vec3{0.04f, 1.4f, kCell};
  Box(w, "Window pane", {CellCentre(s, c, r, 1.6f)}, pane, kGlass, false);
}

void Lintel(World& w, int s, int c, int r) {
  float top = kStoreyHeight - kSlab;
  Box(w, "Door lintel", {CellCentre(s, c, r, (kDoorHeight + top) * 0.5f)}, {kCell, top - kDoorHeight, kCell}, kPlaster, false);
}

// A door leaf on a hinge at the doorway's edge. Doors stand open unless the level says they start
// shut; the leaf carries the door's marker, collider and animation, and the hinge turns.
Door* DoorLeaf(World& w, int number, Vec3 centre, bool alongX, bool open, bool locked, bool metal) {
  GameObject* root = Empty(w, "Door " + std::to_string(number), {centre, {0, alongX ? 0.0f : 90.0f, 0}});
  root->SetLayer("Door");
  GameObject* hinge = Empty(w, "Door hinge", {{-0.46f, 0, 0}, {}, &root->transform()});
  hinge->SetLayer("Door");
  GameObject* leaf = Box(w, "door " + std::to_string(number), {{0.46f, kDoorHeight * 0.48f, 0}, {}, &hinge->transform()},
                         {0.9f, kDoorHeight * 0.96f, 0.06f}, metal ? kMetal : kDoorWood);
  leaf->GetComponent<MeshRenderer>()->pattern = metal ? Pattern::Stripes : Pattern::Planks;
  leaf->SetLayer("Door");
  Box(w, "Door handle", {{0.36f, -0.05f, 0.05f}, {}, &leaf->transform()}, {0.08f, 0.02f, 1.2f}, Color::Hex(0x9a9080), false);
  auto* info = leaf->AddComponent<ItemInfo>();
  info->itemTag = "door";
  info->showedItemInfo = metal ? "Metal door" : "Door";
  auto* door = leaf->AddComponent<Door>();
  door->doorNumber = number;
  door->doorLocked = locked;
  door->isMetalDoor = metal;
  auto* anim = leaf->AddComponent<Animator>();
  anim->SetBool("open", open);
  door->anim = anim;
  door->swingObject = hinge;
  // Square to the wall when open, so the open leaf stands clear of the wall beside the frame.
  door->openAngle = -90;
  return door;
}

// Whether the corridor the players come along lies on the lock's +z side (north for a wall
// along x, east otherwise).
bool CorridorOnPlusSide(int s, int c, int r, bool alongX) {
  const Room* plus = alongX ? RoomAt(s, c, r - 1) : RoomAt(s, c + 1, r);
  return plus && plus->name.find("orridor") != std::string::npos;
}

// The chained doorway of a coloured lock: chains across it and a padlock whose parts fall when
// the lock opens. The padlock hangs on the corridor side: from the locked room's side the chains'
// bar stands between a player and the padlock, so a lock facing that way could not be opened.
void Lock(World& w, SchoolObjects& out, int s, int c, int r, bool alongX, int colour) {
  static const char* kNames[] = {"red", "blue", "yellow"};
  static const Color kColours[] = {Color::Hex(0xa02018), Color::Hex(0x2040a0), Color::Hex(0xb09018)};
  std::string name = kNames[colour];
  GameObject* root = Empty(w, name + "Lock", {CellCentre(s, c, r, 0), {0, alongX ? 0.0f : 90.0f, 0}});
  GameObject* barrier = Empty(w, name + "LockChains", {{}, {}, &root->transform()});
  barrier->SetLayer("Door");
  for (float roll : {32.0f, -32.0f})
    Box(w, "Chain", {{0, 1.1f, 0}, {0, 0, roll}, &barrier->transform()}, {1.3f, 0.07f, 0.07f}, kMetal)->SetLayer("Door");
  Box(w, "Lock bar", {{0, 1.1f, 0}, {}, &barrier->transform()}, {0.95f, 1.9f, 0.04f}, Color::Hex(0x303030, 0.0f))
      ->SetLayer("Door");  // invisible: it keeps players out of the gaps between the chains
  LockParts& parts = out.locks[static_cast<size_t>(colour)];
  parts.barrier = barrier;
  float side = CorridorOnPlusSide(s, c, r, alongX) ? 1.0f : -1.0f;
  GameObject* body = Box(w, name + "Padlock", {{0, 1.1f, 0.08f * side}, {}, &root->transform()}, {0.18f, 0.2f, 0.08f}, kColours[colour]);
  body->GetComponent<BoxCollider>()->SetStatic(false);
  body->SetLayer("Interactable");
  auto* info = body->AddComponent<ItemInfo>();
  info->itemTag = name + "lock";
  info->showedItemInfo = std::string(1, static_cast<char>(name[0] - 'a' + 'A')) + name.substr(1) + " lock";
  GameObject* shackle = Box(w, name + "Shackle", {{0, 1.25f, 0.08f * side}, {}, &root->transform()}, {0.12f, 0.1f, 0.03f}, kMetal);
  shackle->GetComponent<BoxCollider>()->SetStatic(false);
  shackle->SetLayer("Interactable");
  for (GameObject* g : {body, shackle}) {
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    rb->SetMass(0.5f);
    parts.bodies.push_back(rb);
  }
}

void Openings(World& w, const FloorPlan& plan, int s, SchoolObjects& out) {
  for (int r = 0; r < plan.rows(s); ++r)
    for (int c = 0; c < plan.width(); ++c) {
      char ch = plan.At(s, c, r);
      bool alongX = AlongX(plan, s, c, r);
      switch (ch) {
        case cell::kWindow: Window(w, plan, s, c, r); break;
        case cell::kDoor:
        case cell::kLabDoor: {
          Lintel(w, s, c, r);
          bool lab = ch == cell::kLabDoor;
          int number = static_cast<int>(out.doors.size()) + 1;
          out.doors.push_back(DoorLeaf(w, number, CellCentre(s, c, r, 0), alongX, !lab, lab, lab));
          break;
        }
        case cell::kDoorway: Lintel(w, s, c, r); break;
        case cell::kRedLock: case cell::kBlueLock: case cell::kYellowLock:
          Lintel(w, s, c, r);
          Lock(w, out, s, c, r, alongX, ch == cell::kRedLock ? 0 : ch == cell::kBlueLock ? 1 : 2);
          break;
        default: break;
      }
    }
}

// Each run of stair cells is one ramp rising eastwards from its storey's floor to the next one's.
void Stairs(World& w, const FloorPlan& plan, int s) {
  ForMerged(plan, s, plan.rows(s), [&](int st, int c, int r) { return plan.At(st, c, r) == cell::kStairsEast ? 0 : -1; },
            [&](const CellRect& rc) {
              float length = static_cast<float>(rc.c1 + 1 - rc.c0) * kCell;
              float width = static_cast<float>(rc.r1 + 1 - rc.r0) * kCell;
              float angle = std::atan2(kStoreyHeight, length) * 57.29578f;
              float slope = std::sqrt(length * length + kStoreyHeight * kStoreyHeight);
              Vec3 low = PlanToWorld(s, static_cast<float>(rc.c0), (static_cast<float>(rc.r0 + rc.r1) + 1) * 0.5f);
              // The ramp's top face runs from the low edge at floor height to the high edge at the
              // next floor; its centre sits half a thickness below the middle of that face.
              float t = 0.2f;
              float rad = angle / 57.29578f;
              Vec3 centre{low.x + length * 0.5f + std::sin(rad) * t * 0.5f, low.y + kStoreyHeight * 0.5f - std::cos(rad) * t * 0.5f,
                          low.z};
              GameObject* ramp = Box(w, "Stairs", {centre, {0, 0, angle}}, {slope, t, width}, Color::Hex(0x5a5248));  // its own collider
              ramp->GetComponent<MeshRenderer>()->pattern = Pattern::Stripes;
              ramp->GetComponent<MeshRenderer>()->patternScale = 4;
            });
}

// The structure's colliders: every floor cell of a storey (room or not) in as few boxes as the
// plan allows, and walls, windows and fences likewise. Ceilings need none: nothing reaches them
// but light, and a roof collider would only give the navigation mesh islands to bake up there.
void Colliders(World& w, const FloorPlan& plan, int s) {
  const int wide = std::max(plan.width(), plan.rows(s));
  ForMerged(plan, s, plan.rows(s), [&](int st, int c, int r) { return FloorPlan::HasFloor(plan.At(st, c, r)) ? 0 : -1; },
            [&](const CellRect& rc) { SolidBox(w, "Floor collider", s, rc.c0, rc.r0, rc.c1, rc.r1, -kSlab, 0); }, wide);
  ForMerged(plan, s, plan.rows(s),
            [&](int st, int c, int r) {
              char ch = plan.At(st, c, r);
              return ch == cell::kFence ? 1 : ch == cell::kWall || ch == cell::kWindow ? 0 : -1;
            },
            [&](const CellRect& rc) {
              SolidBox(w, rc.key == 1 ? "Fence collider" : "Wall collider", s, rc.c0, rc.r0, rc.c1, rc.r1, 0,
                       rc.key == 1 ? 2.4f : kStoreyHeight - kSlab);
            },
            wide);
}

// Ceiling lamps in each room's grid; the corridors' lamps make up the normal lighting that a
// hardcore game switches off (yellowLight1).
void RoomLamps(World& w, SchoolObjects& out) {
  out.yellowLight1 = Empty(w, "yellowLight1");
  for (const Room& room : Rooms()) {
    if (room.lampSpacing <= 0) continue;
    bool corridor = room.name.find("orridor") != std::string::npos;
    float height = room.name == "Basketball hall" ? 2 * kStoreyHeight - kSlab - 0.4f : kStoreyHeight - kSlab - 0.25f;
    int cols = room.col1 - room.col0 + 1, rows = room.row1 - room.row0 + 1;
    int nx = std::max(1, (cols + room.lampSpacing / 2) / room.lampSpacing);
    int nz = std::max(1, (rows + room.lampSpacing / 2) / room.lampSpacing);
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < nz; ++j) {
        float col = static_cast<float>(room.col0) + static_cast<float>(cols) * (static_cast<float>(i) + 0.5f) / static_cast<float>(nx);
        float row = static_cast<float>(room.row0) + static_cast<float>(rows) * (static_cast<float>(j) + 0.5f) / static_cast<float>(nz);
        Place at{PlanToWorld(room.storey, col, row, height), {}, corridor ? &out.yellowLight1->transform() : nullptr};
        // Each lamp reaches a little past its share of the room, so neighbours overlap only at the edges.
        float range = static_cast<float>(room.lampSpacing) * 0.75f + 1.0f;
        Lamp(w, room.name + " lamp", at, kLampWarm, corridor ? 0.9f : 0.75f, range);
      }
  }
}

}  // namespace

// Walls and fences block sight; windows, doorways and open air do not, and above the ground
// floor the roofs of the one-storey part do.
void PublishOccluders(World& w, const FloorPlan& plan) {
  OccluderGrid& g = w.Asset<OccluderGrid>();
  g.sceneGeneration = w.scenes().generation();
  g.width = plan.width();
  g.storeys = kStoreys;
  g.rows = 0;
  for (int s = 0; s < kStoreys; ++s) g.rows = std::max(g.rows, plan.rows(s));
  g.cell = kCell;
  g.storeyHeight = kStoreyHeight;
  g.originX = 0;
  g.originZ = 0;
  g.opaque.assign(static_cast<size_t>(g.storeys * g.rows * g.width), 0);
  for (int s = 0; s < kStoreys; ++s)
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.width; ++c) {
        char ch = plan.At(s, c, r);
        bool blocks = ch == cell::kWall || ch == cell::kFence || (ch == cell::kNone && s > 0 && r < plan.rows(s));
        g.opaque[static_cast<size_t>((s * g.rows + r) * g.width + c)] = blocks ? 1 : 0;
      }
}

void BuildStructure(World& w, SchoolObjects& out) {
  const FloorPlan& plan = FloorPlan::School();
  PublishOccluders(w, plan);
  for (int s = 0; s < kStoreys; ++s) {
    Floors(w, plan, s);
    Ceilings(w, plan, s);
    Walls(w, plan, s);
    Openings(w, plan, s, out);
    Stairs(w, plan, s);
    Colliders(w, plan, s);
  }
  RoomLamps(w, out);
}

}  // namespace hb::content::school
