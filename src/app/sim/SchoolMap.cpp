/*
 * Draws the school plan into an in-memory RGBA image and saves it as a PNG. WriteSchoolMap sizes
 * the canvas from the cell size, then for each storey paints cells, room names and placement marks
 * in that order, so later layers cover earlier ones. CellColour and MarkOf turn plan data into
 * colours and labels, and everything reaches the image through Canvas::Fill, which does the
 * clipping.
 */
#include "app/sim/SchoolMap.h"

#include <algorithm>
#include <map>
#include <vector>

#include "client/image/Png.h"
#include "content/school/SchoolPlan.h"
#include "game/level/DotFont.h"

namespace hb::sim {

namespace {

using namespace content::school;

struct Rgb {
  uint8_t r, g, b;
};

Rgb FromColor(const Color& c, float gain) {
  // Clamps before the cast, because converting an out-of-range float to uint8_t is undefined. With
  // gain 1.15, a channel of 0.5 gives 146 and one of 0.9 would give 263, so it stops at 255.
  auto v = [gain](float x) { return static_cast<uint8_t>(std::clamp(x * gain * 255.0f, 0.0f, 255.0f)); };
  return {v(c.r), v(c.g), v(c.b)};
}

// Owns the image: rows from the top, four bytes a pixel, alpha kept at 255. Text is built from
// filled squares, so it is clipped the same way as rectangles.
class Canvas {
 public:
  Canvas(int w, int h) : image_{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255)} { Fill(0, 0, w, h, {18, 18, 22}); }
  void Fill(int x, int y, int w, int h, Rgb c) {
    // The loop limits clip the rectangle to the image, so callers may pass one that hangs over an
    // edge: x = -4 with w = 10 paints columns 0 to 5. A zero or negative size paints nothing.
    for (int j = std::max(0, y); j < std::min(image_.height, y + h); ++j)
      for (int i = std::max(0, x); i < std::min(image_.width, x + w); ++i) {
        uint8_t* p = &image_.rgba[static_cast<size_t>((j * image_.width + i) * 4)];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
      }
  }
  /// Dot-font text with its top-left corner at (x, y); `dot` pixels per dot.
  void Write(int x, int y, const std::string& text, int dot, Rgb c) {
    for (size_t i = 0; i < text.size(); ++i) {
      auto g = dotfont::Glyph(text[i]);
      for (int r = 0; r < dotfont::kRows; ++r)
        for (int col = 0; col < dotfont::kColumns; ++col)
          if (dotfont::Dot(g, col, r))
            Fill(x + (static_cast<int>(i) * (dotfont::kColumns + 1) + col) * dot, y + r * dot, dot, dot, c);
    }
  }
  // Each character advances kColumns + 1 dots; the blank column after the last one is taken off so
  // that centred text sits evenly.
  static int TextWidth(const std::string& text, int dot) { return static_cast<int>(text.size()) * (dotfont::kColumns + 1) * dot - dot; }
  const client::Image& image() const { return image_; }

 private:
  client::Image image_;
};

// Characters with a meaning of their own get a fixed colour first. The rest take the floor colour
// of the room that covers the cell, slightly brightened, or a neutral grey where there is no room.
Rgb CellColour(char ch, int storey, int col, int row) {
  switch (ch) {
    case cell::kWall: return {150, 146, 136};
    case cell::kFence: return {70, 96, 64};
    case cell::kWindow: return {120, 170, 210};
    case cell::kDoor: case cell::kLabDoor: return {150, 100, 60};
    case cell::kDoorway: case cell::kGate: return {96, 92, 84};
    case cell::kRedLock: return {220, 40, 30};
    case cell::kBlueLock: return {40, 80, 230};
    case cell::kYellowLock: return {230, 200, 30};
    // Alternating columns draw the steps as stripes.
    case cell::kStairsEast: return (col % 2) ? Rgb{110, 104, 92} : Rgb{80, 76, 68};
    case cell::kOpen: return {34, 32, 36};
    case cell::kNone: return {18, 18, 22};
    default: break;
  }
  const Room* room = RoomAt(storey, col, row);
  return room ? FromColor(room->floor, 1.15f) : Rgb{70, 68, 62};
}

// `label` points at a string literal, so it needs no owner; null means the placement is not drawn.
struct Mark {
  Rgb colour;
  const char* label;
};

// The map's sign for each placement kind (patrol points take their enemy's colour).
Mark MarkOf(const Placement& p) {
  // Looked up by the placement's `arg`; a name missing here falls back to near white in `enemy`
  // below.
  static const std::map<std::string, Rgb> kEnemy = {{"granny", {200, 120, 255}}, {"evildoll", {255, 80, 80}},
                                                    {"clown", {255, 160, 40}},  {"creature", {120, 255, 120}},
                                                    {"rat1", {190, 190, 190}},  {"rat2", {190, 190, 190}},
                                                    {"rat3", {190, 190, 190}},  {"tricycle", {80, 220, 255}}};
  auto enemy = [&] {
    auto it = kEnemy.find(p.arg);
    return it == kEnemy.end() ? Rgb{230, 230, 230} : it->second;
  };
  switch (p.kind) {
    // Any `arg` other than "red" or "blue" is drawn yellow.
    case Kind::Key: return {p.arg == "red" ? Rgb{255, 50, 40} : p.arg == "blue" ? Rgb{60, 110, 255} : Rgb{255, 220, 40}, "K"};
    case Kind::FormatCd: return {{230, 240, 255}, "CD"};
    case Kind::RitualItem: return {{200, 60, 220}, "R"};
    case Kind::Altar: return {{200, 20, 40}, "ALTAR"};
    case Kind::Note: return {{250, 240, 200}, "N"};
    case Kind::BulletBox: return {{220, 190, 90}, "B"};
    case Kind::Bandage: return {{255, 255, 255}, "+"};
    case Kind::Revolver: return {{255, 255, 255}, "GUN"};
    case Kind::Axe: return {{255, 255, 255}, "AXE"};
    case Kind::Safe: return {{255, 255, 255}, "SAFE"};
    case Kind::SafeCodeText: return {{255, 80, 80}, "S#"};
    case Kind::Keypad: return {{120, 255, 140}, "KP"};
    case Kind::Computer: return {{140, 200, 255}, "PC"};
    case Kind::SerialKeyText: return {{140, 200, 255}, "SK"};
    case Kind::LabCodeScreen: return {{120, 255, 140}, "L#"};
    case Kind::Cabinet: return {{170, 180, 190}, "C"};
    case Kind::Barrel: return {{120, 150, 100}, "O"};
    case Kind::Cage: return {{255, 160, 40}, "CAGE"};
    case Kind::Elevator: return {{200, 200, 200}, "LIFT"};
    case Kind::Bell: return {{230, 190, 60}, "BELL"};
    case Kind::PatrolPoint: return {enemy(), "."};
    case Kind::EnemyStart: return {enemy(), "E"};
    case Kind::ScareVolume: return {{255, 60, 60}, "!"};
    case Kind::InsideVolume: return {{160, 160, 255}, "IN"};
    case Kind::OutsideVolume: return {{160, 160, 255}, "OUT"};
    case Kind::SpawnPoint: return {{80, 255, 80}, "P"};
    case Kind::EndTrigger: return {{80, 255, 80}, "END"};
    case Kind::RainSource: return {{110, 140, 255}, "~"};
    case Kind::HardcoreLight: return {{255, 40, 20}, "*"};
    default: return {{0, 0, 0}, nullptr};  // furniture and yard dressing are not marked
  }
}

const char* kLegend[] = {
    "K KEY  CD FORMAT CD  R RITUAL ITEM  N NOTE  B BULLETS  + BANDAGE  S# SAFE CODE  SK SERIAL KEY",
    "L# LAB CODE  KP KEYPAD  PC COMPUTER  C CABINET  O BARREL  E ENEMY  . PATROL POINT  ! SCARE",
    "P SPAWN  END END TRIGGER  ~ RAIN  * HARDCORE LIGHT  IN/OUT INSIDE AND OUTSIDE  R B Y LOCKS",
};

}  // namespace

bool WriteSchoolMap(const std::string& path, int s, std::string* error) {
  const FloorPlan& plan = FloorPlan::School();
  // The lower limit also keeps s / 4 and s / 2 above zero, so patrol points stay visible at the
  // smallest scale.
  s = std::clamp(s, 4, 32);
  const int margin = 3 * s, header = 4 * s, gap = 4 * s;
  // The storeys can differ in depth; the deeper one sets the height, so the legend starts below
  // both.
  const int rows = std::max(plan.rows(0), plan.rows(1));
  // Must agree with the line step used when the legend is drawn. At s = 12 a dot is 2 pixels, so
  // three lines take 60 pixels, plus 24 of padding.
  const int legend = static_cast<int>(std::size(kLegend)) * 10 * std::max(1, s / 5) + 2 * s;
  Canvas canvas(2 * margin + 2 * plan.width() * s + gap, header + rows * s + margin + legend);
  const int dot = std::max(1, s / 6);
  for (int storey = 0; storey < kStoreys; ++storey) {
    // The upper floor is shifted right by one plan width plus the gap; both share the same top
    // edge.
    int ox = margin + storey * (plan.width() * s + gap), oy = header;
    canvas.Write(ox, s, storey == 0 ? "GROUND FLOOR AND YARD" : "UPPER FLOOR", dot * 2, {220, 210, 190});
    for (int r = 0; r < plan.rows(storey); ++r)
      for (int c = 0; c < plan.width(); ++c)
        canvas.Fill(ox + c * s, oy + r * s, s, s, CellColour(plan.At(storey, c, r), storey, c, r));
    for (const Room& room : Rooms()) {
      if (room.storey != storey) continue;
      // The largest lettering that fits the room's width.
      int roomWidth = (room.col1 - room.col0 + 1) * s, d = dot;
      while (d > 1 && Canvas::TextWidth(room.name, d) > roomWidth - 2) --d;
      // Measured again because `d` may have shrunk. It stops at 1, so a very long name can still
      // spill past its room.
      int w = Canvas::TextWidth(room.name, d);
      // col1 is inclusive, hence the + 1. A room over columns 2 to 5 at s = 12 spans pixels 24 to
      // 72, and (2 + 5 + 1) * 12 / 2 gives its centre, 48.
      int cx = ox + (room.col0 + room.col1 + 1) * s / 2, top = oy + room.row0 * s + s / 3;
      canvas.Write(cx - w / 2, top, room.name, d, {250, 250, 240});
    }
    for (const Placement& p : Placements()) {
      if (p.storey != storey) continue;
      Mark m = MarkOf(p);
      // Must come before the std::string below, which cannot be built from a null pointer.
      if (!m.label) continue;
      // Positions are in cells and may be fractional, so they are scaled before truncation: column
      // 2.5 at s = 12 lands on pixel 30.
      int x = ox + static_cast<int>(p.col * static_cast<float>(s)), y = oy + static_cast<int>(p.row * static_cast<float>(s));
      std::string label = m.label;
      if (label == ".") {
        canvas.Fill(x - s / 4, y - s / 4, s / 2, s / 2, m.colour);
        continue;
      }
      int w = Canvas::TextWidth(label, dot);
      // A dark plate keeps the label readable on any floor. With dot = 2 it runs from y - 8 to y +
      // 10, and the text starts at y - 7.
      canvas.Fill(x - w / 2 - dot, y - 4 * dot, w + 2 * dot, 9 * dot, {10, 10, 12});
      canvas.Write(x - w / 2, y - 3 * dot - dot / 2, label, dot, m.colour);
    }
  }
  int ly = header + rows * s + margin;
  for (const char* line : kLegend) {
    canvas.Write(margin, ly, line, std::max(1, s / 5), {200, 200, 190});
    ly += 10 * std::max(1, s / 5);
  }
  return client::WritePng(path, canvas.image(), error);
}

}  // namespace hb::sim
