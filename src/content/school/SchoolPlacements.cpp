// Every object of the placement table: what the players search for, the devices, furniture and
// hiding places, the enemies' points, the scares' and weather's volumes, and the yard.
#include <algorithm>
#include <cmath>

#include "content/build/Blocks.h"
#include "content/school/SchoolBuilder.h"
#include "content/school/SchoolPlan.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widgets.h"
#include "game/doors/Cabinet.h"
#include "game/doors/Keypad.h"
#include "game/interaction/Door.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/Paper.h"
#include "game/interaction/Safe.h"
#include "game/interaction/Pickups.h"
#include "game/interaction/SafeNumber.h"
#include "game/level/WrittenText.h"
#include "net/NetworkView.h"

namespace hb::content::school {

namespace {

const Color kWood = Color::Hex(0x5e4630);
const Color kMetal = Color::Hex(0x5a6064);
const Color kDark = Color::Hex(0x1c1c1e);
const Color kPaper = Color::Hex(0xd8d0b8);
// Used both for the side table's height and for the height at which PickUp rests an item, so table
// and item move together when it changes.
const float kTableTop = 0.75f;

// The state that the builders share during one BuildPlacements call. It holds references, so the
// world and the result must outlive it. Everything a builder wants to hand on goes into `out`;
// `counts` serves only the numbering of names and notes.
struct Ctx {
  World& w;
  SchoolObjects& out;
  std::map<std::string, int> counts;
  // A kind not seen before starts at zero in the map and is raised before it is returned, so
  // numbering begins at 1. Each call uses up a number, even if the caller then builds nothing.
  int Next(const std::string& kind) { return ++counts[kind]; }
};

// Turns a plan cell into a world place. Only the yaw comes from the table, so a placed object
// always starts upright; `height` is passed on to PlanToWorld with the cell.
Place At(const Placement& p, float height = 0) {
  return {PlanToWorld(p.storey, p.col, p.row, height), {0, p.yaw, 0}};
}

// A light with no bulb of its own (a screen's or a candle's glow).
void BulblessLight(World& w, const std::string& name, const Place& at, Color color, float intensity, float range) {
  auto* light = Empty(w, name, at)->AddComponent<Light>();
  light->color = color;
  light->intensity = intensity;
  light->range = range;
}

// Gives an object the tag and the shown name of an interactable, and puts it on the "Interactable"
// layer. It returns the same object so that calls can be chained: the safe and cabinet doors call
// SetLayer("Door") on the result, which must come afterwards or this layer would replace it.
GameObject* Marked(GameObject* g, const std::string& tag, const std::string& shown) {
  auto* info = g->AddComponent<ItemInfo>();
  info->itemTag = tag;
  info->showedItemInfo = shown;
  g->SetLayer("Interactable");
  return g;
}

// A small side table that a pick-up lies on, so items stand at hand height.
void Stand(Ctx& c, const Placement& p) {
  // The box is placed by its centre, so half the height puts its foot on the floor and its top at
  // kTableTop.
  GameObject* t = Box(c.w, "Side table", At(p, kTableTop * 0.5f), {0.55f, kTableTop, 0.45f}, kWood);
  t->GetComponent<MeshRenderer>()->pattern = Pattern::Planks;
}

// The common path of everything that can be picked up: an optional table, the shape, the tag, and
// an entry in `pickUps`. With `onStand` false no table is built and the item rests on the floor.
GameObject* PickUp(Ctx& c, const Placement& p, const std::string& name, const std::string& tag, const std::string& shown,
                   Primitive shape, Vec3 size, Color color, bool onStand = true) {
  if (onStand) Stand(c, p);
  float base = onStand ? kTableTop : 0.0f;
  // Shapes are placed by their centre, so half the item's height is added to the surface under it.
  // A bullet box 0.08 high on a table is centred at 0.75 + 0.04 = 0.79, and its underside touches
  // the table top.
  GameObject* g = Shape(c.w, name, shape, At(p, base + size.y * 0.5f), size, color);
  Marked(g, tag, shown);
  c.out.pickUps.push_back(g);
  return g;
}

// The argument is a lower-case colour word and must not be empty, since its first letter is read
// and raised to a capital: "red" gives the shown name "Red key" and the tag "redkey". Any word
// other than "red" or "blue" gets the yellow colour and is stored in the yellow key's field.
void Key(Ctx& c, const Placement& p) {
  Color colour = p.arg == "red" ? Color::Hex(0xc02820) : p.arg == "blue" ? Color::Hex(0x2850c8) : Color::Hex(0xd0b020);
  std::string shown = std::string(1, static_cast<char>(p.arg[0] - 'a' + 'A')) + p.arg.substr(1) + " key";
  GameObject* key = PickUp(c, p, p.arg == "yellow" ? "yellowkeyObj" : p.arg + "KeyObj", p.arg + "key", shown, Primitive::Box,
                           {0.16f, 0.03f, 0.05f}, colour);
  // A faint glow of the key's own colour, 15 per cent of each channel, so it can still be made out
  // in the dark.
  key->GetComponent<MeshRenderer>()->emission = Color{colour.r * 0.15f, colour.g * 0.15f, colour.b * 0.15f, 1};
  (p.arg == "red" ? c.out.redKeyObj : p.arg == "blue" ? c.out.blueKeyObj : c.out.yellowkeyObj) = key;
}

void RitualItem(Ctx& c, const Placement& p) {
  // The position in this list is the item's slot in `ritualObjs`. kObj below and kNames in Altar
  // follow the same order, so slot 4 is the knife both as a pick-up and on the altar. Reordering
  // one list alone would pair an item with the wrong place.
  static const std::vector<std::string> kOrder = {"candle1", "candle2", "candle3", "candle4", "knife", "book", "dollmask"};
  static const char* kObj[] = {"objCandle1", "objCandle2", "objCandle3", "objCandle4", "objKnife", "objBook", "objDollMask"};
  size_t i = static_cast<size_t>(std::find(kOrder.begin(), kOrder.end(), p.arg) - kOrder.begin());
  // `find` returns the end for an unknown argument, which makes the index 7. Leaving here builds
  // nothing and keeps the array accesses below in range.
  if (i >= kOrder.size()) return;
  GameObject* g = nullptr;
  if (i < 4) g = PickUp(c, p, kObj[i], p.arg, "Ritual candle", Primitive::Cylinder, {0.06f, 0.2f, 0.06f}, Color::Hex(0xe0dcc8));
  else if (p.arg == "knife") g = PickUp(c, p, kObj[i], p.arg, "Ritual knife", Primitive::Box, {0.28f, 0.02f, 0.04f}, Color::Hex(0xa8a8b0));
  else if (p.arg == "book") g = PickUp(c, p, kObj[i], p.arg, "Ritual book", Primitive::Box, {0.22f, 0.06f, 0.3f}, Color::Hex(0x3a1410));
  else g = PickUp(c, p, kObj[i], p.arg, "Doll mask", Primitive::Sphere, {0.2f, 0.24f, 0.08f}, Color::Hex(0xe8d0c8));
  c.out.ritualObjs[i] = g;
}

// The altar: a stone table with the seven items' places on it (shown once placed) and the zone
// that takes the carried items.
void Altar(Ctx& c, const Placement& p) {
  // Everything belonging to the altar is a child of this empty object, so the offsets below are in
  // the altar's own frame and turn with the placement's yaw.
  GameObject* altar = Empty(c.w, "Altar", At(p));
  Transform* t = &altar->transform();
  Box(c.w, "Altar stone", {{0, 0.45f, 0}, {}, t}, {2.0f, 0.9f, 1.0f}, Color::Hex(0x2a1c1a));
  Box(c.w, "Altar cloth", {{0, 0.905f, 0}, {}, t}, {1.8f, 0.01f, 0.8f}, Color::Hex(0x5a0c0c), false);
  static const char* kNames[] = {"rituelCandle1", "rituelCandle2", "rituelCandle3", "rituelCandle4", "rituelKnife", "rituelBook", "rituelDollMask"};
  for (size_t i = 0; i < 7; ++i) {
    // Seven places 0.25 apart, from -0.75 to 0.75, centred on the cloth. The candles stand at z
    // 0.2 and the other three items lie at z -0.1.
    float x = -0.75f + 0.25f * static_cast<float>(i);
    GameObject* g = nullptr;
    if (i < 4) {
      g = Shape(c.w, kNames[i], Primitive::Cylinder, {{x, 1.01f, 0.2f}, {}, t}, {0.06f, 0.2f, 0.06f}, Color::Hex(0xe0dcc8), false);
      // The flame is a child of the candle and its offset is in the candle's own scale: 0.65 of a
      // height of 0.2 is 0.13 above the centre, just over the top at 0.1. Being a child, it stays
      // dark until the candle is shown.
      BulblessLight(c.w, "Candle flame", {{0, 0.65f, 0}, {}, &g->transform()}, Color{1, 0.6f, 0.25f, 1}, 0.35f, 3);
    } else {
      g = Box(c.w, kNames[i], {{x, 0.93f, -0.1f}, {}, t}, {0.2f, 0.05f, 0.2f}, i == 6 ? Color::Hex(0xe8d0c8) : Color::Hex(0x3a1410), false);
    }
    // Each place starts hidden and is kept by slot number, so that the item put down can be shown
    // by the same index it has in `ritualObjs`.
    g->SetActive(false);
    c.out.altarObjs[i] = g;
  }
  BulblessLight(c.w, "Altar glow", {{0, 2.4f, -1.2f}, {}, t}, Color{0.9f, 0.15f, 0.08f, 1}, 0.6f, 6);
  GameObject* zone = Empty(c.w, "_satanTriggerZone", {{0, 1.0f, 0}, {}, t});
  auto* box = zone->AddComponent<BoxCollider>();
  // A solid box, not a trigger volume: the interaction ray passes through trigger volumes, and
  // the players place the ritual items by pointing at the altar.
  box->SetSize({2.2f, 1.2f, 1.2f});
  box->SetStatic(true);
  // The zone starts switched off, so the altar cannot be pointed at through this box until
  // something enables the collider stored in `satanTriggerZone`.
  box->SetEnabled(false);
  Marked(zone, "satan", "Altar");
  c.out.satanTriggerZone = box;
  // A star of dim red strokes on the floor in front of the altar.
  for (int k = 0; k < 5; ++k) {
    // 1.2566 radians is a fifth of a turn, and 57.3 turns radians into the degrees that the
    // rotation expects. Stroke 1 therefore sits 72 degrees round a circle of radius 1.1 and is
    // turned by the same 72 degrees, so each stroke points outwards from the centre at z 1.9.
    float a = static_cast<float>(k) * 1.2566f;
    Box(c.w, "Altar mark", {{std::sin(a) * 1.1f, 0.005f, 1.9f + std::cos(a) * 1.1f}, {0, a * 57.3f, 0}, t}, {0.1f, 0.01f, 0.6f},
        Color::Hex(0x501010), false)
        ->GetComponent<MeshRenderer>()->emission = Color::Hex(0x300404);
  }
}

// Builds a numbered note whose tag is the placement's argument, which tells one note's kind from
// another. The number comes from the order in the placement table, so moving a row there changes
// both the object's name and its slot in `papers`.
void Note(Ctx& c, const Placement& p) {
  int n = c.Next("paper");
  // There are nine notes at most; a tenth placement is dropped before anything is built, which
  // keeps the index n - 1 within 0 to 8.
  if (n > 9) return;
  GameObject* g = PickUp(c, p, "paper" + std::to_string(n), p.arg, "Note", Primitive::Box, {0.21f, 0.006f, 0.29f}, kPaper);
  auto* paper = g->AddComponent<Paper>();
  auto* outline = g->AddComponent<Outline>();
  // The outline is attached switched off and handed to the Paper, which can then turn it on
  // without searching for it.
  outline->SetEnabled(false);
  paper->outlinable = outline;
  c.out.papers[static_cast<size_t>(n - 1)] = paper;
}

// Builds the four kinds of supplies through PickUp. Bullet boxes and bandages are counted
// separately, so the names run "bulletBox 1", "bulletBox 2" beside "bandage 1".
void Supplies(Ctx& c, const Placement& p) {
  GameObject* g = nullptr;
  switch (p.kind) {
    case Kind::BulletBox:
      g = PickUp(c, p, "bulletBox " + std::to_string(c.Next("bullet")), "bullet", "Bullets", Primitive::Box, {0.14f, 0.08f, 0.1f},
                 Color::Hex(0x6a5a2a));
      break;
    case Kind::Bandage:
      g = PickUp(c, p, "bandage " + std::to_string(c.Next("bandage")), "bandage", "Bandage", Primitive::Cylinder, {0.1f, 0.08f, 0.1f},
                 Color::Hex(0xe8e8e0));
      break;
    case Kind::Revolver:
      g = PickUp(c, p, "revolver", "revolver", "Revolver", Primitive::Box, {0.26f, 0.05f, 0.12f}, Color::Hex(0x26262a));
      break;
    case Kind::Axe:
      g = PickUp(c, p, "horrorAxe", "axe", "Axe", Primitive::Box, {0.7f, 0.05f, 0.16f}, Color::Hex(0x6a4a2a));
      break;
    // Leaving here for any other kind matters, because `g` would still be null when the markers
    // are added below.
    default: return;
  }
  // The numbered markers by which every peer takes the same pick-up away.
  if (p.kind == Kind::BulletBox) g->AddComponent<BulletBox>();
  else if (p.kind == Kind::Bandage) g->AddComponent<Bandage>();
  else g->AddComponent<Revolver>();
  // The object is only listed here and stays active. Whoever applies the hardcore rules must go
  // through this list.
  if (p.hardcoreRemoves) c.out.closeHardcoreObjects.push_back(g);
}

// A text in the level drawn as dots; `name` is the text's field name.
Text* Written(Ctx& c, const std::string& name, const Place& at, Color ink, Color glow, float dot) {
  // The Text and the WrittenText share one object, the first for the content and the second for
  // the look of the dots. No content is set here; the callers store the returned pointer so that
  // it can be filled in later.
  GameObject* g = Empty(c.w, name, at);
  auto* text = g->AddComponent<Text>();
  auto* written = g->AddComponent<WrittenText>();
  written->color = ink;
  written->emission = glow;
  written->dotSize = dot;
  return text;
}

void SafeCodeText(Ctx& c, const Placement& p) {
  c.out.horroSafetxt = Written(c, "horroSafetxt", At(p, 1.6f), Color::Hex(0x701008), Color::Hex(0x240404), 0.05f);
}

void SerialKeyText(Ctx& c, const Placement& p) {
  Place at = At(p, 1.5f);
  GameObject* sheet = Box(c.w, "Serial key note", at, {0.7f, 0.3f, 0.01f}, kPaper, false);
  (void)sheet;
  // Moves the text 0.01 along the direction the sheet faces, so that it does not sink into the
  // paper. The sheet is 0.01 thick, so its face is 0.005 from the centre and the dots stand 0.005
  // clear of it. The factor 0.017453 turns degrees into radians: a yaw of 90 moves the text along
  // +x.
  at.position = at.position + Vec3{std::sin(p.yaw * 0.017453f), 0, std::cos(p.yaw * 0.017453f)} * 0.01f;
  Text* t = Written(c, p.arg == "1" ? "serialKey1Txt" : "serialKey2Txt", at, Color::Hex(0x101018), Color::Black(), 0.012f);
  (p.arg == "1" ? c.out.serialKey1Txt : c.out.serialKey2Txt) = t;
}

void LabCodeScreen(Ctx& c, const Placement& p) {
  GameObject* desk = Empty(c.w, "Security desk", At(p));
  Transform* t = &desk->transform();
  Box(c.w, "Desk top", {{0, 0.75f, -0.2f}, {}, t}, {1.2f, 0.05f, 0.6f}, kWood);
  Box(c.w, "Monitor", {{0, 1.1f, -0.3f}, {}, t}, {0.6f, 0.42f, 0.3f}, kDark);
  GameObject* screen = Box(c.w, "Monitor screen", {{0, 1.1f, -0.146f}, {}, t}, {0.54f, 0.36f, 0.01f}, Color::Hex(0x08140a), false);
  screen->GetComponent<MeshRenderer>()->emission = Color::Hex(0x03100a);
  // The screen's face lies at -0.146 + 0.005 = -0.141, so the text at -0.138 floats 0.003 in front
  // of it. Putting it at the screen's own depth would hide it inside the box.
  c.out.labkeyCodeTxt = Written(c, "labkeyCodeTxt", {{0, 1.1f, -0.138f}, {}, t}, Color::Hex(0x40ff60), Color::Hex(0x20c040), 0.012f);
  BulblessLight(c.w, "Monitor glow", {{0, 1.1f, 0.3f}, {}, t}, Color{0.3f, 1, 0.45f, 1}, 0.25f, 2.5f);
}

// The safe: a hollow steel box (the format CD lies inside), its door on a hinge at the left
// (numbered, locked until the code is typed) and the twelve buttons on the panel to its right.
void Safe(Ctx& c, const Placement& p) {
  // The parts are cut to fit one another: the floor's top is at 0.23 and the lid's underside at
  // 0.86, which is the span of the 0.63 high door, and the door's right edge at 0.12 meets the
  // panel's left edge. Changing one size means changing its neighbours.
  GameObject* safe = Empty(c.w, "safe", At(p));
  Transform* t = &safe->transform();
  const Color steel = Color::Hex(0x3a3e40);
  Box(c.w, "Safe back", {{0, 0.45f, -0.33f}, {}, t}, {0.8f, 0.9f, 0.04f}, steel);
  Box(c.w, "Safe side", {{-0.38f, 0.45f, -0.05f}, {}, t}, {0.04f, 0.9f, 0.6f}, steel);
  Box(c.w, "Safe panel", {{0.26f, 0.45f, -0.05f}, {}, t}, {0.28f, 0.9f, 0.6f}, steel);
  Box(c.w, "Safe top", {{-0.13f, 0.88f, -0.05f}, {}, t}, {0.5f, 0.04f, 0.6f}, steel);
  Box(c.w, "Safe floor", {{-0.13f, 0.115f, -0.05f}, {}, t}, {0.5f, 0.23f, 0.6f}, steel);
  // The hinge stands at the door's left edge and the door hangs from it, offset by half its width
  // of 0.5. Turning the hinge therefore swings the door about that edge and not about its middle.
  GameObject* hinge = Empty(c.w, "safeHinge", {{-0.38f, 0, 0.23f}, {}, t});
  GameObject* door = Box(c.w, "safeDoor", {{0.25f, 0.545f, 0}, {}, &hinge->transform()}, {0.5f, 0.63f, 0.04f}, Color::Hex(0x474c50));
  // Offsets and sizes here are fractions of the door's own box. The depth of 1.0 is that of the
  // 0.04 thick door, and 0.9 of it puts the handle 0.036 out from the door's centre.
  Box(c.w, "Safe handle", {{0.35f, 0, 0.9f}, {}, &door->transform()}, {0.08f, 0.25f, 1.0f}, Color::Hex(0x9a9080), false);
  Marked(door, "safe", "Safe")->SetLayer("Door");
  auto* d = door->AddComponent<Door>();
  d->isSafe = true;
  d->doorLocked = true;
  d->anim = door->AddComponent<Animator>();
  d->swingObject = hinge;
  d->openAngle = -100;
  // The number is taken before the door is added, so it is always one more than the door's index
  // in `doors`. It follows from the order in which doors are built, so moving a placement with a
  // door renumbers the doors after it.
  d->doorNumber = static_cast<int>(c.out.doors.size()) + 1;
  c.out.doors.push_back(d);
  c.out.safeDoor = d;
  // Keys 0 to 9 are the digits, 10 clears and 11 enters. Key 4 falls in column 1 of row 1, at x
  // 0.26 and y 0.65. Seen from the front, the safe's +x is on the player's left, so x falls as a
  // row is read.
  for (int k = 0; k < 12; ++k) {
    // Rows of three read left to right by a player facing the safe.
    float x = 0.32f - 0.06f * static_cast<float>(k % 3), y = 0.72f - 0.07f * static_cast<float>(k / 3);
    GameObject* b = Box(c.w, "safeKey" + std::to_string(k), {{x, y, 0.26f}, {}, t}, {0.05f, 0.05f, 0.02f},
                        k < 10 ? Color::Hex(0x8a8a80) : k == 10 ? Color::Hex(0x8a3020) : Color::Hex(0x308a30));
    Marked(b, "safenumber", k < 10 ? std::to_string(k) : k == 10 ? "Clear" : "Enter");
    b->AddComponent<SafeNumber>()->key = k;
  }
  // The `hb::` is needed: inside this namespace the plain name means the builder function, which
  // hides the component type. Cabinet and Keypad are written the same way for the same reason.
  safe->AddComponent<hb::Safe>();
  c.out.safe = safe;
}

void FormatCd(Ctx& c, const Placement& p) {
  // The CD lies inside the safe (it stands at the same place).
  c.out.formatCdObj = PickUp(c, p, "formatCdObj", "cd", "Format CD", Primitive::Cylinder, {0.12f, 0.004f, 0.12f},
                             Color::Hex(0xb8c0d0), false);
  // Lifts the CD from the floor, where PickUp put it, to 0.25, just above the safe's inner floor
  // at 0.23. No table was asked for, as it would stand in the middle of the safe. The position
  // follows the same cell as the safe, so the two rows of the table must agree.
  c.out.formatCdObj->transform().SetLocalPosition(PlanToWorld(p.storey, p.col, p.row, 0.25f));
}

void Keypad(Ctx& c, const Placement& p) {
  GameObject* pad = Empty(c.w, "keypad", At(p, 1.3f));
  Transform* t = &pad->transform();
  Box(c.w, "Keypad plate", {{0, 0, -0.02f}, {}, t}, {0.22f, 0.34f, 0.03f}, Color::Hex(0x2a2c2e), false);
  for (int k = 0; k < 11; ++k) {
    // 1-9 in rows, then 0 and enter, read left to right by a player facing the pad (whose left
    // is the pad's +x).
    int slot = k == 0 ? 10 : k == 10 ? 11 : k - 1;
    // Slots count along the rows, three to a row. Digit 5 has slot 4, the middle of the second
    // row; 0 has slot 10, the middle of the last row, leaving slot 9 empty; enter has slot 11, to
    // the right of 0.
    float x = 0.06f - 0.06f * static_cast<float>(slot % 3), y = 0.06f - 0.055f * static_cast<float>(slot / 3);
    GameObject* b = Box(c.w, "keypadKey" + std::to_string(k), {{x, y, 0.0f}, {}, t}, {0.045f, 0.04f, 0.02f},
                        k == 10 ? Color::Hex(0x308a30) : Color::Hex(0x8a8a80));
    Marked(b, "keypad", k == 10 ? "Enter" : std::to_string(k));
    // Here key 10 means enter, while on the safe 10 is clear and 11 is enter. Code that handles a
    // SafeNumber has to know which device it belongs to.
    b->AddComponent<SafeNumber>()->key = k;
  }
  auto* keypad = pad->AddComponent<hb::Keypad>();
  // The view has a fixed id, so every peer's keypad answers to the same one. The id must not be
  // shared with another view.
  pad->AddComponent<net::NetworkView>(kKeypadViewId);
  keypad->keyTxt = Written(c, "keypadKeyTxt", {{0, 0.125f, 0.0f}, {}, t}, Color::Hex(0x40ff60), Color::Hex(0x20a040), 0.006f);
  c.out.keypad = keypad;
}

// The old desktop computer: desk, monitor, the case and its CD-ROM tray, the chair, the seat
// position and the camera that looks at the screen while someone sits.
void Computer(Ctx& c, const Placement& p) {
  GameObject* desk = Empty(c.w, "ComputerDesk", At(p));
  Transform* t = &desk->transform();
  Box(c.w, "Desk top", {{0, 0.75f, 0}, {}, t}, {1.6f, 0.05f, 0.7f}, kWood)->GetComponent<MeshRenderer>()->pattern = Pattern::Planks;
  for (float x : {-0.75f, 0.75f}) Box(c.w, "Desk side", {{x, 0.375f, 0}, {}, t}, {0.05f, 0.75f, 0.66f}, kWood);
  GameObject* computer = Marked(Box(c.w, "computer", {{0, 1.05f, -0.1f}, {}, t}, {0.5f, 0.42f, 0.4f}, Color::Hex(0xb8b09a)),
                                "computer", "Computer");
  // A child of the monitor, with offset and size as fractions of the monitor's box: 0.51 of the
  // depth of 0.4 is 0.204, just proud of the front face at 0.2.
  GameObject* screen = Box(c.w, "computerScreen", {{0, 0.02f, 0.51f}, {}, &computer->transform()}, {0.8f, 0.75f, 0.02f}, kDark, false);
  screen->GetComponent<MeshRenderer>()->emission = Color::Hex(0x050a12);
  GameObject* pcCase = Marked(Box(c.w, "computerCase", {{0.58f, 0.97f, -0.05f}, {}, t}, {0.2f, 0.4f, 0.45f}, Color::Hex(0xb0a890)),
                              "case", "Computer case");
  (void)pcCase;
  GameObject* rom = Marked(Box(c.w, "cdRom", {{0.58f, 1.1f, 0.18f}, {}, t}, {0.16f, 0.03f, 0.02f}, Color::Hex(0x8a8270)), "cdrom",
                           "CD-ROM drive");
  rom->AddComponent<Animator>()->SetBool("open", false);
  // The disc is a child of the drive's tray, so it follows the tray when that moves. It starts
  // hidden, meaning an empty drive.
  GameObject* cd = Shape(c.w, "cdInDrive", Primitive::Cylinder, {{0, 0, 0.6f}, {}, &rom->transform()}, {0.7f, 0.1f, 3.0f},
                         Color::Hex(0xb8c0d0), false);
  cd->SetActive(false);
  Box(c.w, "Keyboard", {{0, 0.79f, 0.2f}, {}, t}, {0.45f, 0.02f, 0.15f}, Color::Hex(0xa8a08a), false);
  Box(c.w, "Chair seat", {{0, 0.45f, 0.75f}, {}, t}, {0.5f, 0.06f, 0.5f}, Color::Hex(0x2a2a30));
  Box(c.w, "Chair back", {{0, 0.8f, 1.0f}, {}, t}, {0.5f, 0.6f, 0.06f}, Color::Hex(0x2a2a30));
  // The seat is on the +z side of the desk, so the yaw of 180 turns the sitter back towards the
  // monitor. The camera below is turned the same way, and its object is inactive so that it does
  // not take over the view before someone sits down.
  Empty(c.w, "sitPosition", {{0, 0, 0.8f}, {0, 180, 0}, t});
  GameObject* cam = Empty(c.w, "laptopCamera", {{0, 1.15f, 0.55f}, {0, 180, 0}, t});
  auto* camera = cam->AddComponent<Camera>();
  camera->depth = 10;
  cam->SetActive(false);
  c.out.laptopCamera = cam;
  BulblessLight(c.w, "Screen glow", {{0, 1.1f, 0.4f}, {}, t}, Color{0.45f, 0.6f, 1, 1}, 0.2f, 2.5f);
}

void Bell(Ctx& c, const Placement& p) {
  GameObject* bell = Shape(c.w, "schoolBell", Primitive::Cylinder, At(p, 2.7f), {0.3f, 0.15f, 0.3f}, Color::Hex(0x8a6a20), false);
  auto* src = bell->AddComponent<AudioSource>();
  src->clip = {"school_bell", 4};
  src->loop = true;
  src->spatialBlend = 1;
  // The clip is set to loop and the source starts disabled, so the bell is silent until the source
  // in `schoolBell` is enabled, and then rings until it is stopped.
  src->SetEnabled(false);
  c.out.schoolBell = src;
}

// A tall cabinet with two doors (numbered) and the hiding volume inside, deep enough for a
// standing player with both doors shut.
void Cabinet(Ctx& c, const Placement& p) {
  int n = c.Next("cabinet");
  GameObject* cab = Empty(c.w, "cabinet " + std::to_string(n), At(p));
  Transform* t = &cab->transform();
  Color body = Color::Hex(0x4a5058);
  // The three numbers belong together: a depth of 0.9 centred at 0.15 makes the sides run from the
  // back at -0.3 to the doors at 0.6. The hiding volume, 0.7 deep about the same middle, ends at
  // 0.5 and so stays clear of the shut doors.
  const float front = 0.6f, middle = 0.15f, depth = 0.9f;
  Box(c.w, "Cabinet back", {{0, 1.0f, -0.3f}, {}, t}, {1.0f, 2.0f, 0.04f}, body);
  for (float x : {-0.48f, 0.48f}) Box(c.w, "Cabinet side", {{x, 1.0f, middle}, {}, t}, {0.04f, 2.0f, depth}, body);
  Box(c.w, "Cabinet top", {{0, 2.0f, middle}, {}, t}, {1.0f, 0.04f, depth}, body);
  GameObject* inside = Empty(c.w, "cabinetInside", {{0, 1.0f, middle}, {}, t});
  auto* hiding = inside->AddComponent<hb::Cabinet>();
  for (int side = 0; side < 2; ++side) {
    // Each leaf turns outwards about its outer edge.
    float x = side == 0 ? -0.24f : 0.24f;
    // Each leaf is 0.46 wide and centred 0.24 from the middle, which leaves a gap of 0.02 between
    // the two. The number in the name is the doorNumber set below, as both are worked out before
    // the door is added to the list.
    GameObject* leaf = Box(c.w, "cabinetDoor " + std::to_string(c.out.doors.size() + 1), {{x, 1.0f, front}, {}, t},
                           {0.46f, 1.94f, 0.03f}, Color::Hex(0x556068));
    leaf->GetComponent<MeshRenderer>()->pattern = Pattern::Stripes;
    Marked(leaf, "cabinetdoor", "Cabinet")->SetLayer("Door");
    auto* d = leaf->AddComponent<Door>();
    d->isMetalCabinet = true;
    d->anim = leaf->AddComponent<Animator>();
    // Half the leaf's width to its outer side, which moves the turning point from the centre to
    // the outer edge. The signs of the offset and of the angle are mirrored between the leaves, so
    // the two open away from each other.
    d->hingeOffset = {side == 0 ? -0.23f : 0.23f, 0, 0};
    d->openAngle = side == 0 ? -100.0f : 100.0f;
    d->doorNumber = static_cast<int>(c.out.doors.size()) + 1;
    c.out.doors.push_back(d);
    (side == 0 ? hiding->doorOne : hiding->doorTwo) = d->anim;
  }
  inside->SetLayer("Trigger");
  auto* box = inside->AddComponent<BoxCollider>();
  box->SetSize({0.8f, 1.8f, 0.7f});
  box->SetTrigger(true);
  box->SetStatic(true);
}

// A barrel to crouch in: the hiding volume, and the colliders that close around a hidden player.
void Barrel(Ctx& c, const Placement& p) {
  int n = c.Next("barrel");
  // The barrel's shape has no solid collider of its own, so a player can step into it; the trigger
  // box added below only marks the space inside.
  GameObject* barrel = Shape(c.w, "barrel " + std::to_string(n), Primitive::Cylinder, At(p, 0.5f), {0.9f, 1.0f, 0.9f},
                             Color::Hex(0x3a4a32), false);
  barrel->GetComponent<MeshRenderer>()->pattern = Pattern::Stripes;
  auto* box = barrel->AddComponent<BoxCollider>();
  box->SetSize({0.8f, 1.0f, 0.8f});
  box->SetTrigger(true);
  box->SetStatic(true);
  barrel->SetLayer("Trigger");
  auto* hiding = barrel->AddComponent<hb::Cabinet>();
  hiding->isBarrel = true;
  for (int k = 0; k < 4; ++k) {
    float a = static_cast<float>(k) * 1.5708f;
    // Four walls a quarter turn apart, each 1.0 long and 0.48 from the centre, so that they
    // overlap at the corners and leave no gap. They start inactive, since active walls would keep
    // players out of the barrel.
    GameObject* wall = Empty(c.w, "barrelCollider", {{std::sin(a) * 0.48f, 0, std::cos(a) * 0.48f}, {0, a * 57.3f, 0}, &barrel->transform()});
    auto* side = wall->AddComponent<BoxCollider>();
    side->SetSize({1.0f, 1.0f, 0.05f});
    side->SetStatic(true);
    wall->SetActive(false);
    hiding->barrelColliders.emplace_back(wall);
  }
}

void Desks(Ctx& c, const Placement& p) {
  // The argument is one digit of rows, any separator, and one digit of columns, as in "3x4" for
  // three rows of four. Only the characters at 0 and 2 are read, so counts above 9 cannot be
  // written.
  int rows = p.arg[0] - '0', cols = p.arg[2] - '0';
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < rows; ++j) {
      // Centres the grid on the placement: four columns stand at -3, -1, 1 and 3 from `p.col`, and
      // three rows at -2.2, 0 and 2.2 from `p.row`. The yaw turns each desk on its spot but not
      // the grid, which keeps to the plan's axes.
      float col = p.col + (static_cast<float>(i) - 0.5f * static_cast<float>(cols - 1)) * 2.0f;
      float row = p.row + (static_cast<float>(j) - 0.5f * static_cast<float>(rows - 1)) * 2.2f;
      GameObject* desk = Empty(c.w, "Desk", {PlanToWorld(p.storey, col, row), {0, p.yaw, 0}});
      Transform* t = &desk->transform();
      Box(c.w, "Desk top", {{0, 0.72f, 0}, {}, t}, {1.1f, 0.04f, 0.55f}, kWood)->GetComponent<MeshRenderer>()->pattern = Pattern::Planks;
      // The top's collider keeps players and enemies out; frame and chair are looks only.
      Box(c.w, "Desk frame", {{0, 0.36f, -0.2f}, {}, t}, {1.0f, 0.7f, 0.04f}, kMetal, false);
      Box(c.w, "Chair", {{0, 0.42f, 0.55f}, {}, t}, {0.42f, 0.84f, 0.42f}, Color::Hex(0x3a3a40), false);
    }
}

void Hoop(Ctx& c, const Placement& p) {
  GameObject* hoop = Empty(c.w, "Basketball hoop", At(p));
  Transform* t = &hoop->transform();
  Box(c.w, "Hoop board", {{0, 3.6f, 0}, {}, t}, {1.8f, 1.05f, 0.05f}, Color::Hex(0xd8d8d0));
  Shape(c.w, "Hoop ring", Primitive::Cylinder, {{0, 3.1f, 0.3f}, {}, t}, {0.46f, 0.03f, 0.46f}, Color::Hex(0xc05018), false);
  Box(c.w, "Court line", {{0, 0.003f, 3.0f}, {}, t}, {4.9f, 0.006f, 0.08f}, Color::Hex(0xd8d8c8), false);
}

// The clown's cage: bars with solid invisible sides, its door (numbered, shut) and the lock a
// caged player works at, the trigger at the door and the drop point inside.
void Cage(Ctx& c, const Placement& p) {
  GameObject* cage = Empty(c.w, "Cage", At(p));
  Transform* t = &cage->transform();
  const float half = 2.0f, height = 2.6f;
  for (int side = 0; side < 4; ++side) {
    float a = static_cast<float>(side) * 90.0f;
    // Each side is built in its own frame, with x running along the wall and the origin 2.0 from
    // the cage's centre. Side 0 faces the cage's +z and holds the doorway.
    GameObject* wall = Empty(c.w, "Cage side", {{std::sin(a * 0.017453f) * half, 0, std::cos(a * 0.017453f) * half}, {0, a, 0}, t});
    for (int b = 0; b <= 8; ++b) {
      float x = -half + static_cast<float>(b) * 0.5f;
      // Bars stand every 0.5 from -2 to 2. On the front side those at -0.5, 0 and 0.5 are left
      // out, so the bars at -1 and 1 flank the opening.
      if (side == 0 && std::fabs(x) < 0.6f) continue;  // the doorway
      Box(c.w, "Cage bar", {{x, height * 0.5f, 0}, {}, &wall->transform()}, {0.05f, height, 0.05f}, Color::Hex(0x2a2a2a), false);
    }
    Box(c.w, "Cage rail", {{0, height, 0}, {}, &wall->transform()}, {2 * half, 0.08f, 0.08f}, Color::Hex(0x2a2a2a), false);
    if (side == 0) {
      // The front has two solid pieces, each 1.4 long and centred 1.3 out, so they cover from 0.6
      // to 2.0 on either side and leave an opening 1.2 wide for the door. A colour with zero alpha
      // keeps them unseen.
      for (float x : {-1.3f, 1.3f})
        Box(c.w, "Cage side wall", {{x, height * 0.5f, 0}, {}, &wall->transform()}, {1.4f, height, 0.1f}, Color::Hex(0, 0));
    } else {
      Box(c.w, "Cage side wall", {{0, height * 0.5f, 0}, {}, &wall->transform()}, {2 * half, height, 0.1f}, Color::Hex(0, 0));
    }
  }
  GameObject* door = Empty(c.w, "cageDoor", {{0, 0, half}, {}, t});
  for (int b = 0; b < 3; ++b)
    Box(c.w, "Cage bar", {{-0.45f + 0.45f * static_cast<float>(b), 1.1f, 0}, {}, &door->transform()}, {0.05f, 2.2f, 0.05f},
        Color::Hex(0x2a2a2a), false);
  auto* leafCollider = door->AddComponent<BoxCollider>();
  leafCollider->SetSize({1.0f, 2.2f, 0.1f});
  // The door's origin is on the floor, so the collider is raised by half its height. The bars have
  // no colliders; this one box is what blocks the way and what a player points at.
  leafCollider->SetCenter({0, 1.1f, 0});
  leafCollider->SetStatic(true);
  door->SetLayer("Door");
  auto* d = door->AddComponent<Door>();
  d->isMetalDoor = true;
  d->anim = door->AddComponent<Animator>();
  d->hingeOffset = {-0.5f, 0, 0};
  d->openAngle = -100;
  d->doorNumber = static_cast<int>(c.out.doors.size()) + 1;
  c.out.doors.push_back(d);
  // The lock hangs on the cage and not on the door, so it stays put when the door swings. It sits
  // 0.08 inside the front, within reach of a caged player.
  Marked(Box(c.w, "unlockCage", {{0.42f, 1.1f, half - 0.08f}, {}, t}, {0.12f, 0.16f, 0.08f}, Color::Hex(0x6a6a50)), "unlockcage", "Cage lock");
  // The volume lies wholly outside the door, from 0.1 to 1.1 beyond the front, so someone standing
  // inside the cage does not touch it.
  GameObject* trigger = Empty(c.w, "doorCageTriggedCollider", {{0, 1.0f, half + 0.6f}, {}, t});
  trigger->SetLayer("Trigger");
  auto* tb = trigger->AddComponent<BoxCollider>();
  tb->SetSize({1.4f, 2.0f, 1.0f});
  tb->SetTrigger(true);
  tb->SetStatic(true);
  // This point and the next are not stored in `out`; their names under the cage are the only hold
  // this code leaves on them, so a renaming has to be carried through to whatever looks them up.
  Empty(c.w, "carriedArea", {{0, 0.05f, -1.0f}, {}, t});
  Empty(c.w, "roofTeleportPos", {{0, kStoreyHeight - 0.2f, 0}, {}, t});
}

// The elevator of the scare: sliding doors standing open, its lamp, a red lamp and the apparition.
void Elevator(Ctx& c, const Placement& p) {
  GameObject* e = Empty(c.w, "Elevator", At(p));
  Transform* t = &e->transform();
  GameObject* door = Empty(c.w, "elevatorDoor", {{0, 0, 2.0f}, {}, t});
  // The panels are built already apart: centred at 0.9 and 0.5 wide, they leave an opening of 1.3.
  // The animator's "open" flag is set to match that pose.
  for (float x : {-0.9f, 0.9f})
    Box(c.w, "Elevator door panel", {{x, 1.1f, 0}, {}, &door->transform()}, {0.5f, 2.2f, 0.05f}, kMetal)->SetLayer("Door");
  door->AddComponent<Animator>()->SetBool("open", true);
  Lamp(c.w, "elevatorLight", {{0, 2.9f, 0}, {}, t}, Color{0.9f, 0.95f, 1, 1}, 0.6f, 4);
  Lamp(c.w, "elevatorRedLight", {{0, 2.9f, 0.2f}, {}, t}, Color{1, 0.1f, 0.05f, 1}, 0.8f, 4)->SetActive(false);
  GameObject* ghost = Empty(c.w, "elevatorJumpscareItems", {{0, 0, -0.6f}, {}, t});
  Shape(c.w, "Apparition", Primitive::Capsule, {{0, 0.9f, 0}, {}, &ghost->transform()}, {0.45f, 1.8f, 0.45f}, Color::Hex(0xc8c8c0, 0.5f), false);
  ghost->SetActive(false);
}

void EnemyStart(Ctx& c, const Placement& p) {
  static const std::map<std::string, std::string> kNames = {
      {"granny", "Granny"}, {"evildoll", "EvilDoll"}, {"clown", "BallgagClown"}, {"creature", "Creature"},
      {"tricycle", "Tricycle"}, {"rat1", "Rat1"}, {"rat2", "Rat2"}, {"rat3", "Rat3"}, {"crawler", "CrawlerWoman"},
      {"corpse", "corpseObj"}, {"deadman", "deadmanObj"}};
  auto it = kNames.find(p.arg);
  // An argument without an entry is used as the name unchanged. "granny" becomes "Granny start",
  // while "corpse" becomes plain "corpseObj", inactive and without the suffix.
  std::string name = it == kNames.end() ? p.arg : it->second;
  if (p.arg == "corpse" || p.arg == "deadman" || p.arg == "crawler") {
    // Shown only by their scare, which builds their figures (SchoolScares).
    Empty(c.w, name, At(p))->SetActive(false);
    return;
  }
  Empty(c.w, name + " start", At(p));
}

void PatrolPoint(Ctx& c, const Placement& p) {
  // A reference to the map's own entry, so assigning the new group below also stores it. The first
  // point of a route finds a null entry and creates the group; later ones reuse it.
  GameObject*& group = c.out.patrols[p.arg];
  if (!group) group = Empty(c.w, p.arg + " patrol");
  // Counting the children already there gives the next number from 1, so a route's points are
  // numbered in the order of the placement table.
  int n = static_cast<int>(group->transform().children().size()) + 1;
  Empty(c.w, p.arg + " point " + std::to_string(n), {PlanToWorld(p.storey, p.col, p.row), {}, &group->transform()});
}

GameObject* Volume(Ctx& c, const std::string& name, const Placement& p, Vec3 size) {
  // The volume is centred at half its height, so it stands on the floor of its storey. It is a
  // trigger: it reports who is inside and stops nobody.
  GameObject* g = Empty(c.w, name, At(p, size.y * 0.5f));
  g->SetLayer("Trigger");
  auto* box = g->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(true);
  box->SetStatic(true);
  return g;
}

void Tree(Ctx& c, const Placement& p) {
  GameObject* tree = Empty(c.w, "Tree", At(p));
  Shape(c.w, "Tree trunk", Primitive::Cylinder, {{0, 1.5f, 0}, {}, &tree->transform()}, {0.4f, 3.0f, 0.4f}, Color::Hex(0x2a2018));
  Shape(c.w, "Tree crown", Primitive::Sphere, {{0, 3.8f, 0}, {}, &tree->transform()}, {3.2f, 2.8f, 3.2f}, Color::Hex(0x18241a), false);
}

void Bench(Ctx& c, const Placement& p) {
  GameObject* b = Empty(c.w, "Bench", At(p));
  Box(c.w, "Bench seat", {{0, 0.45f, 0}, {}, &b->transform()}, {1.8f, 0.06f, 0.45f}, kWood);
  Box(c.w, "Bench back", {{0, 0.75f, -0.2f}, {}, &b->transform()}, {1.8f, 0.4f, 0.05f}, kWood);
}

void Lamppost(Ctx& c, const Placement& p) {
  GameObject* post = Empty(c.w, "Lamppost", At(p));
  Shape(c.w, "Lamppost pole", Primitive::Cylinder, {{0, 2.0f, 0}, {}, &post->transform()}, {0.12f, 4.0f, 0.12f}, kDark);
  Lamp(c.w, "Yard lamp", {{0, 4.0f, 0}, {}, &post->transform()}, Color{0.85f, 0.8f, 0.65f, 1}, 1.5f, 13);
}

// Sends one row of the table to its builder. Kinds that need only a volume, a point or a shared
// parent are dealt with here directly.
void Place1(Ctx& c, const Placement& p) {
  switch (p.kind) {
    case Kind::Key: Key(c, p); break;
    case Kind::FormatCd: FormatCd(c, p); break;
    case Kind::RitualItem: RitualItem(c, p); break;
    case Kind::Altar: Altar(c, p); break;
    case Kind::Note: Note(c, p); break;
    case Kind::BulletBox: case Kind::Bandage: case Kind::Revolver: case Kind::Axe: Supplies(c, p); break;
    case Kind::Safe: Safe(c, p); break;
    case Kind::SafeCodeText: SafeCodeText(c, p); break;
    case Kind::Keypad: Keypad(c, p); break;
    case Kind::Computer: Computer(c, p); break;
    case Kind::SerialKeyText: SerialKeyText(c, p); break;
    case Kind::LabCodeScreen: LabCodeScreen(c, p); break;
    case Kind::Cabinet: Cabinet(c, p); break;
    case Kind::Barrel: Barrel(c, p); break;
    case Kind::Desks: Desks(c, p); break;
    case Kind::Hoop: Hoop(c, p); break;
    case Kind::Cage: Cage(c, p); break;
    case Kind::Elevator: Elevator(c, p); break;
    case Kind::Bell: Bell(c, p); break;
    case Kind::PatrolPoint: PatrolPoint(c, p); break;
    case Kind::EnemyStart: EnemyStart(c, p); break;
    case Kind::ScareVolume: Volume(c, p.arg + "Trigger", p, {2.0f, 2.5f, 2.0f}); break;
    case Kind::InsideVolume: Volume(c, "insideVolume", p, {1.0f, 2.2f, 0.8f}); break;
    case Kind::OutsideVolume: Volume(c, "outsideVolume", p, {1.0f, 2.2f, 0.8f}); break;
    // Spawn points are kept as bare positions, slightly above the floor, and no object is made for
    // them.
    case Kind::SpawnPoint: c.out.spawnPoints.push_back(PlanToWorld(p.storey, p.col, p.row, 0.05f)); break;
    case Kind::EndTrigger: {
      c.out.endGameTrigger = Volume(c, "endGameTrigger", p, {4.0f, 3.0f, 2.0f});
      // Inactive from the start, so walking through the exit does nothing until the trigger is
      // activated.
      c.out.endGameTrigger->SetActive(false);
      break;
    }
    case Kind::RainSource: {
      // The first rain source creates the shared parent and later ones join it. As the parent is
      // inactive, switching that one object turns all the sources on or off together; the red
      // lamps below work the same way.
      if (!c.out.rainEffects) {
        c.out.rainEffects = Empty(c.w, "rainEffects");
        c.out.rainEffects->SetActive(false);
      }
      Empty(c.w, "Rain source", {PlanToWorld(p.storey, p.col, p.row, 12), {}, &c.out.rainEffects->transform()});
      break;
    }
    case Kind::HardcoreLight: {
      if (!c.out.redLight1) {
        c.out.redLight1 = Empty(c.w, "redLight1");
        c.out.redLight1->SetActive(false);
      }
      Lamp(c.w, "Red lamp", {PlanToWorld(p.storey, p.col, p.row, kStoreyHeight - kSlab - 0.3f), {}, &c.out.redLight1->transform()},
           Color{1, 0.12f, 0.06f, 1}, 0.9f, 9);
      break;
    }
    case Kind::Tree: Tree(c, p); break;
    case Kind::Bench: Bench(c, p); break;
    case Kind::Lamppost: Lamppost(c, p); break;
  }
}

}  // namespace

void BuildPlacements(World& w, SchoolObjects& out) {
  // The counters begin afresh with each build, so names and note numbers do not run on from an
  // earlier one.
  Ctx c{w, out, {}};
  for (const Placement& p : Placements()) Place1(c, p);
  // The lightning: a cold light over the whole level, flashed by the storm.
  GameObject* flash = Empty(w, "thunderstormLightEffect", {{32, 30, -20}, {60, 20, 0}});
  auto* light = flash->AddComponent<Light>();
  light->type = Light::Type::Directional;
  light->color = Color{0.75f, 0.8f, 1, 1};
  light->intensity = 1.4f;
  // Built once for the level and left dark; the pointer in `out` lets the flash be switched on
  // without a search.
  flash->SetActive(false);
  out.thunderstormLightEffect = flash;
  // Comes last, when every row has been built and the doors, safe and keypad of the table have
  // been stored in `out`.
  WireDoorDevices(w, out);
}

// Both steps fill the same result, the structure first. Door numbers are taken from the length of
// `doors`, so the placements carry on after any doors already listed there, and swapping the steps
// would change the numbers.
SchoolObjects BuildSchoolLevel(World& w) {
  SchoolObjects out;
  BuildStructure(w, out);
  BuildPlacements(w, out);
  return out;
}

}  // namespace hb::content::school
