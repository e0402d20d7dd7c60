/*
 * Builds the garage hub around the world origin: room shell, car, furniture, clutter, lamps and
 * spawn points. The car and the furniture each hang from an empty node with their parts in local
 * coordinates, so moving or turning the node moves the whole group. Helpers that make something
 * the managers need write its pointer into the shared result, which is returned at the end. The
 * shell must come first, because floor and walls are then looked up by name to get their patterns.
 */
#include "content/garage/GarageLayout.h"

#include "content/build/Blocks.h"
#include "engine/physics/BoxCollider.h"

namespace hb::content {

namespace {

const Color kConcrete = Color::Hex(0x4a4844);
const Color kBrick = Color::Hex(0x5a3a30);
const Color kCeiling = Color::Hex(0x2a2826);
const Color kCarPaint = Color::Hex(0x3b4a5c);
const Color kRust = Color::Hex(0x6b3d22);
const Color kWood = Color::Hex(0x5e4630);
const Color kMetal = Color::Hex(0x6d7275);
const Color kDark = Color::Hex(0x1c1c1e);
const Color kWarmBulb{1.0f, 0.72f, 0.42f, 1};

void Car(World& w, Vec3 at) {
  GameObject* car = Empty(w, "Car", {at, {0, 8, 0}});
  Transform* t = &car->transform();
  Box(w, "Car body", {{0, 0.55f, 0}, {}, t}, {1.8f, 0.7f, 4.2f}, kCarPaint);
  Box(w, "Car cabin", {{0, 1.15f, -0.3f}, {}, t}, {1.6f, 0.55f, 2.0f}, kCarPaint.WithAlpha(1));
  // Looks only: the cabin box ends at z 0.7, right behind the glass, and does the colliding.
  Box(w, "Car windshield", {{0, 1.15f, 0.72f}, {-30, 0, 0}, t}, {1.5f, 0.5f, 0.05f}, Color::Hex(0x1b2530), false);
  for (float x : {-0.85f, 0.85f})
    for (float z : {-1.35f, 1.35f})
      Shape(w, "Car wheel", Primitive::Cylinder, {{x, 0.35f, z}, {0, 0, 90}, t}, {0.7f, 0.25f, 0.7f}, kDark, false);
  // The strip spans z 2.10 to 2.12, starting where the body ends, so it is not hidden inside it.
  Glow(Box(w, "Car headlights", {{0, 0.6f, 2.11f}, {}, t}, {1.4f, 0.12f, 0.02f}, Color::Hex(0x9a9070), false),
       Color::Hex(0x202018));
}

void Workbench(World& w, Vec3 at, GarageObjects& out) {
  GameObject* bench = Empty(w, "Workbench", {at});
  Transform* t = &bench->transform();
  Patterned(Box(w, "Workbench top", {{0, 0.9f, 0}, {}, t}, {2.4f, 0.08f, 0.8f}, kWood), Pattern::Planks);
  for (float x : {-1.1f, 1.1f})
    for (float z : {-0.32f, 0.32f}) Box(w, "Workbench leg", {{x, 0.45f, z}, {}, t}, {0.08f, 0.9f, 0.08f}, kWood);
  Box(w, "Toolbox", {{-0.7f, 1.05f, 0}, {0, 15, 0}, t}, {0.5f, 0.22f, 0.25f}, Color::Hex(0x8a1f1a));
  Shape(w, "Oil can", Primitive::Cylinder, {{0.9f, 1.05f, 0.1f}, {}, t}, {0.14f, 0.22f, 0.14f}, kRust);
  out.radio = Box(w, "Radio", {{0.2f, 1.06f, -0.1f}, {0, -10, 0}, t}, {0.42f, 0.24f, 0.16f}, Color::Hex(0x3c2f25));
  // A child of a box works in that box's unit space, so a width of 0.5 is half the radio's 0.42,
  // or 0.21.
  Glow(Box(w, "Radio dial", {{0, 0.02f, 0.52f}, {}, &out.radio->transform()}, {0.5f, 0.35f, 0.02f},
           Color::Hex(0xc8a060), false),
       Color::Hex(0x302010));
}

void Shelves(World& w, Vec3 at, float yaw) {
  GameObject* shelf = Empty(w, "Shelves", {at, {0, yaw, 0}});
  Transform* t = &shelf->transform();
  for (float y : {0.4f, 1.1f, 1.8f}) Box(w, "Shelf board", {{0, y, 0}, {}, t}, {2.0f, 0.05f, 0.5f}, kMetal);
  for (float x : {-0.98f, 0.98f}) Box(w, "Shelf post", {{x, 1.0f, 0}, {}, t}, {0.05f, 2.0f, 0.5f}, kMetal);
  float x = -0.7f;
  // Cans alternate between the two lower boards: even ones sit at 0.55 and odd ones at 1.25, which
  // is the board's top, 0.425 or 1.125, plus half a can. Each is turned 20 degrees further than
  // the last, so the row is not uniform.
  for (int i = 0; i < 5; ++i, x += 0.35f)
    Box(w, "Paint can", {{x, 0.55f + 0.7f * static_cast<float>(i % 2), 0}, {0, 20.0f * static_cast<float>(i), 0}, t},
        {0.25f, 0.25f, 0.25f}, i % 2 ? Color::Hex(0x7a6a40) : Color::Hex(0x4a5a3a));
}

void Clutter(World& w) {
  Shape(w, "Barrel", Primitive::Cylinder, {{-5.0f, 0.45f, 3.8f}}, {0.6f, 0.9f, 0.6f}, kRust);
  Shape(w, "Barrel", Primitive::Cylinder, {{-4.3f, 0.45f, 4.1f}}, {0.6f, 0.9f, 0.6f}, Color::Hex(0x2e4a36));
  Box(w, "Cardboard box", {{4.8f, 0.3f, 3.9f}, {0, 12, 0}}, {0.8f, 0.6f, 0.6f}, Color::Hex(0x7b6040));
  // Stacked on the previous box, whose top is at 0.6: adding half its own height gives 0.8.
  Box(w, "Cardboard box", {{4.9f, 0.8f, 3.8f}, {0, -7, 0}}, {0.6f, 0.4f, 0.5f}, Color::Hex(0x6f5438));
  Shape(w, "Tyre", Primitive::Cylinder, {{5.2f, 0.12f, -3.6f}}, {0.75f, 0.22f, 0.75f}, kDark);
  Shape(w, "Tyre", Primitive::Cylinder, {{5.2f, 0.36f, -3.6f}, {0, 10, 0}}, {0.75f, 0.22f, 0.75f}, kDark);
  // A film 0.01 thick on the floor, without a collider so that nobody catches on it.
  Box(w, "Oil stain", {{0.6f, 0.005f, -0.8f}}, {1.4f, 0.01f, 1.0f}, Color::Hex(0x22201c), false);
}

void GarageDoor(World& w) {
  // The door's inner face lies at z -5, half the 10.0 depth given to the shell, so change both
  // together.
  Patterned(Box(w, "Garage door", {{0, 1.6f, -5.05f}}, {5.0f, 3.2f, 0.1f}, Color::Hex(0x55595c)), Pattern::Stripes, 8);
}

void HardcoreCorner(World& w, GarageObjects& out) {
  GameObject* panel = Box(w, "Hardcore panel", {{-6.38f, 1.4f, -2.0f}, {0, 90, 0}}, {0.5f, 0.7f, 0.06f}, kMetal);
  // Positions and sizes are in the panel's unit space: a depth of 1.0 means the panel's own 0.06.
  out.hardcoreSwitch = Box(w, "hardcoreSwitch", {{0, 0.05f, -0.6f}, {}, &panel->transform()}, {0.25f, 0.25f, 1.0f},
                           Color::Hex(0x202020));
  out.hardcoreIcon = Box(w, "_hardcoreIcon", {{0, 0.55f, -0.6f}, {}, &panel->transform()}, {0.4f, 0.25f, 0.5f},
                         Color::Hex(0x5a0000), false);
  Glow(out.hardcoreIcon, Color::Hex(0xb00000));
  // Hidden at first; the scene builder passes the mark on to the garage manager.
  out.hardcoreIcon->SetActive(false);
}

void LaptopDesk(World& w, GarageObjects& out) {
  GameObject* desk = Empty(w, "Laptop desk", {{4.4f, 0, 0.5f}, {0, -90, 0}});
  Transform* t = &desk->transform();
  Patterned(Box(w, "Desk top", {{0, 0.75f, 0}, {}, t}, {1.4f, 0.06f, 0.7f}, kWood), Pattern::Planks);
  for (float x : {-0.65f, 0.65f}) Box(w, "Desk side", {{x, 0.375f, 0}, {}, t}, {0.06f, 0.75f, 0.66f}, kWood);
  // One collider covers base and screen, so the ray finds the laptop wherever the player looks at it.
  out.laptop = Empty(w, "Laptop", {{0, 0.78f, 0.05f}, {}, t});
  auto* hit = out.laptop->AddComponent<BoxCollider>();
  hit->SetSize({0.52f, 0.36f, 0.38f});
  hit->SetCenter({0, 0.17f, 0.06f});
  Box(w, "Laptop base", {{0, 0.02f, 0}, {}, &out.laptop->transform()}, {0.5f, 0.03f, 0.34f}, kDark, false);
  out.laptopScreen = Box(w, "Laptop screen", {{0, 0.19f, 0.17f}, {-12, 0, 0}, &out.laptop->transform()},
                         {0.5f, 0.32f, 0.02f}, kDark, false);
  Glow(out.laptopScreen, Color::Hex(0x27456a));
  Box(w, "Chair seat", {{0, 0.45f, -0.6f}, {}, t}, {0.5f, 0.06f, 0.5f}, Color::Hex(0x2a2a30));
  Box(w, "Chair back", {{0, 0.8f, -0.85f}, {}, t}, {0.5f, 0.6f, 0.06f}, Color::Hex(0x2a2a30));
  out.laptopSitPosition = Empty(w, "sitPosition", {{0, 0, -0.75f}, {}, t});
  // The seated view: from above the chair, down at the screen.
  out.laptopCamera = Empty(w, "laptopCamera", {{0, 1.2f, -0.45f}, {14, 0, 0}, t});
  auto* cam = out.laptopCamera->AddComponent<Camera>();
  cam->depth = 5;
  cam->fieldOfView = 50;
  // Left off so that the seated view does not take over the picture from the start.
  out.laptopCamera->SetActive(false);
  // A note left beside the laptop.
  out.note = Box(w, "garageNote", {{-0.5f, 0.785f, 0.0f}, {0, 18, 0}, t}, {0.21f, 0.01f, 0.28f},
                 Color::Hex(0xd8cfb8));
  Glow(out.note, Color::Hex(0x141210));
}

}  // namespace

GarageObjects BuildGarageLayout(World& w) {
  GarageObjects out;
  // Taken as a reference, so the values below land in the scene's own settings and not in a copy.
  RenderSettings& rs = w.scenes().renderSettings();
  rs.ambientLight = {0.05f, 0.05f, 0.06f};
  rs.fog = true;
  rs.fogColor = {0.02f, 0.02f, 0.025f};
  rs.fogDensity = 0.06f;
  RoomShell(w, "Garage", {0, 0, 0}, {12.6f, 3.4f, 10.0f}, kConcrete, kBrick, kCeiling);
  // These lookups depend on the names the shell derives from "Garage", so renaming the room means
  // changing them too.
  Patterned(w.Find("Garage floor"), Pattern::Tiles);
  for (const char* wall : {"Garage wall north", "Garage wall east", "Garage wall west"})
    Patterned(w.Find(wall), Pattern::Bricks);
  GarageDoor(w);
  Car(w, {-1.2f, 0, -0.6f});
  Workbench(w, {0.8f, 0, 4.5f}, out);
  Shelves(w, {-3.6f, 0, 4.65f}, 0);
  Shelves(w, {6.0f, 0, 2.8f}, -90);
  Clutter(w);
  HardcoreCorner(w, out);
  LaptopDesk(w, out);
  Lamp(w, "Garage lamp", {{-1.5f, 3.1f, 0.5f}}, kWarmBulb, 1.2f, 9);
  Lamp(w, "Workbench lamp", {{0.8f, 2.2f, 4.4f}}, kWarmBulb, 0.8f, 5);
  Lamp(w, "Desk lamp", {{4.3f, 1.4f, 0.9f}}, Color{0.6f, 0.75f, 1.0f, 1}, 0.5f, 3);
  // Players arrive facing into the garage (+z). The points form a wedge of three rows beside the
  // car, so a player further back sees the ones further forward.
  for (Vec3 p : {Vec3{2.8f, 0.05f, -0.3f}, Vec3{1.8f, 0.05f, -2.0f}, Vec3{3.8f, 0.05f, -2.0f}, Vec3{1.2f, 0.05f, -3.8f},
                 Vec3{2.8f, 0.05f, -3.9f}, Vec3{4.2f, 0.05f, -3.8f}})
    out.spawnPoints.push_back(p);
  return out;
}

}  // namespace hb::content
