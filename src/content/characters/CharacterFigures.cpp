/*
 * Builds a selectable figure out of primitive parts, taking its colours and style from `LookOf`
 * and its measures from one `Frame` that the body, arms, head and flashlight builders share.
 * `BuildCharacterFigure` first makes every part under a new root, then adds the components,
 * because `CharacterCustomize` gathers the finished parts and the crouch and pose components need
 * the same hip height. The last step attaches the root to the requested parent. Vertical positions
 * mostly scale with height, while the widths, the head and the shoes keep fixed sizes.
 */
#include "content/characters/CharacterFigures.h"

#include <cstdio>

#include "content/build/Blocks.h"
#include "content/characters/CharacterLooks.h"
#include "content/characters/FigureCrouch.h"
#include "content/characters/FigurePose.h"
#include "engine/animation/Animator.h"
#include "engine/render/Render.h"
#include "game/lobby/CharacterCustomize.h"
#include "game/lobby/CharacterNumbers.h"
#include "game/lobby/SelectedCharacterNumber.h"

namespace hb::content {

namespace {

constexpr Color kEyes = Color::Hex(0x141414);
constexpr Color kLampBody = Color::Hex(0x2a2c2e);
constexpr Color kLampLens = Color::Hex(0xfff2d0);

// A part: an unscaled object whose mesh has the given size, so children keep their own sizes.
GameObject* Part(World& w, const std::string& name, Primitive p, Transform* parent, Vec3 pos, Vec3 size, Color color,
                 Vec3 euler = {}) {
  GameObject* g = w.CreateObject(name, parent);
  g->transform().SetLocalPosition(pos);
  g->transform().SetLocalEulerAngles(euler);
  auto* mr = g->AddComponent<MeshRenderer>();
  mr->primitive = p;
  mr->size = size;
  mr->color = color;
  return g;
}

// Makes an object without a mesh, to place several parts together or to mark an attachment point.
// It sets no rotation, so its children's offsets stay along the parent's axes.
GameObject* Group(World& w, const std::string& name, Transform* parent, Vec3 pos) {
  GameObject* g = w.CreateObject(name, parent);
  g->transform().SetLocalPosition(pos);
  return g;
}

// Scales the colour channels and leaves alpha alone. Nothing is clamped, so `f` belongs between 0
// and 1.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The figure's measures, scaled to its height.
struct Frame {
  float k;          // height / 1.7
  float headY;      // head centre
  float shoulderY;  // top of the torso
  float hipY;       // bottom of the torso
  float torsoW;
  float armX;
  float handY;
};

// Character 1 is 1.68 high, so k is about 0.988, which puts the hips near 0.909, the shoulders
// near 1.364 and the hands near 0.830.
Frame FrameOf(const CharacterLook& look) {
  Frame f;
  f.k = look.height / 1.7f;
  // 0.135 is half the head's height of 0.27. The head itself does not scale, so its top meets
  // `look.height` exactly only when k is 1, and stays within a centimetre of it for the heights
  // `LookOf` gives.
  f.headY = look.height - 0.135f * f.k;
  f.shoulderY = 1.38f * f.k;
  f.hipY = 0.92f * f.k;
  f.torsoW = look.girl ? 0.34f : 0.42f;
  // Half the torso plus a gap about as wide as half an arm (0.055), so the arms hang against the
  // torso's sides: 0.27 for boys, 0.22 for girls.
  f.armX = f.torsoW * 0.5f + (look.girl ? 0.05f : 0.06f);
  f.handY = 0.84f * f.k;
  return f;
}

// Locks of hair beside the face, so a style gathered at the back still reads from the front.
void SideLocks(World& w, Transform* base, Color c) {
  // The offsets start from the cap's centre, which lies 0.08 above the head's, so these locks are
  // centred 0.02 below the middle of the head.
  for (float side : {-1.0f, 1.0f})
    Part(w, side < 0 ? "Hair_LockLeft" : "Hair_LockRight", Primitive::Box, base, {0.125f * side, -0.1f, 0.02f},
         {0.035f, 0.17f, 0.1f}, c);
}

// Hair is built around the head centre; the cap never reaches the eyes.
void BuildHair(World& w, Transform* head, const CharacterLook& look) {
  const Color c = look.hairColor;
  // Every cap sits at the same place and differs only in size. The styles hang their other pieces
  // on the returned object; because a part's size is in its mesh and not in its transform, a wider
  // cap does not stretch or shift them.
  auto cap = [&](const char* name, Vec3 size = {0.28f, 0.17f, 0.29f}) {
    return Part(w, name, Primitive::Sphere, head, {0, 0.08f, -0.02f}, size, c);
  };
  // The back of the head is hair for every style (the cap has its own), so a player seen from
  // behind has a head of hair, not a bare skull.
  if (look.hair != HairStyle::Cap)
    Part(w, "Hair_Back", Primitive::Sphere, head, {0, 0.02f, -0.025f}, {0.245f, 0.25f, 0.235f}, c);
  // There is no default branch: a style added to `HairStyle` without a case here would get only
  // the back of the head.
  switch (look.hair) {
    case HairStyle::Crew:
      cap("Hair_Crew", {0.265f, 0.15f, 0.275f});
      break;
    case HairStyle::Spiky: {
      auto* base = cap("Hair_Spiky");
      for (int i = 0; i < 5; ++i) {
        // The five spikes run from x = -0.08 to 0.08. The roll of x * -160 follows from that,
        // going from 12.8 degrees through 0 to -12.8, and every second spike is set 0.015 further
        // back to break up the row.
        float x = -0.08f + 0.04f * static_cast<float>(i);
        Part(w, "Hair_Spike", Primitive::Box, &base->transform(), {x, 0.08f, 0.02f - 0.015f * static_cast<float>(i % 2)},
             {0.045f, 0.11f, 0.045f}, c, {-20, 0, x * -160});
      }
      break;
    }
    case HairStyle::SidePart: {
      auto* base = cap("Hair_SidePart", {0.285f, 0.18f, 0.295f});
      Part(w, "Hair_Fringe", Primitive::Box, &base->transform(), {-0.05f, 0.03f, 0.12f}, {0.17f, 0.05f, 0.06f}, c,
           {0, 0, 14});
      break;
    }
    case HairStyle::Mohawk: {
      auto* base = cap("Hair_Mohawk", {0.262f, 0.12f, 0.27f});
      // The cap was made in the full hair colour, so it is darkened afterwards; the crest keeps
      // the full colour and stands out against it.
      base->GetComponent<MeshRenderer>()->color = Darker(c, 0.75f);
      Part(w, "Hair_Crest", Primitive::Box, &base->transform(), {0, 0.07f, 0}, {0.05f, 0.12f, 0.27f}, c);
      break;
    }
    case HairStyle::Cap: {
      // This style does without both the shared cap and the back piece, so this sphere is the only
      // hair it shows. The crown and visor take the colour of the trousers.
      Part(w, "Hair_UnderCap", Primitive::Sphere, head, {0, 0.03f, -0.05f}, {0.26f, 0.16f, 0.22f}, c);
      auto* crown = Part(w, "Hair_Cap", Primitive::Cylinder, head, {0, 0.1f, -0.01f}, {0.275f, 0.1f, 0.28f}, look.bottom);
      Part(w, "Hair_CapVisor", Primitive::Box, &crown->transform(), {0, -0.03f, 0.16f}, {0.2f, 0.018f, 0.13f},
           Darker(look.bottom, 0.8f), {-8, 0, 0});
      break;
    }
    case HairStyle::Curly: {
      auto* base = cap("Hair_Curly", {0.27f, 0.15f, 0.28f});
      const Vec3 curls[] = {{-0.09f, 0.05f, 0.04f}, {0, 0.07f, 0.05f}, {0.09f, 0.05f, 0.04f}, {-0.1f, 0.03f, -0.06f},
                            {0.1f, 0.03f, -0.06f}, {0, 0.07f, -0.06f}, {0, 0.02f, -0.12f}};
      for (Vec3 p : curls) Part(w, "Hair_Curl", Primitive::Sphere, &base->transform(), p, {0.1f, 0.1f, 0.1f}, c);
      break;
    }
    case HairStyle::LongStraight: {
      auto* base = cap("Hair_LongStraight", {0.29f, 0.18f, 0.3f});
      // Centred 0.12 below the head's centre and 0.36 long, the panel reaches 0.30 below it,
      // behind the neck and down past the shoulders.
      Part(w, "Hair_Long", Primitive::Box, &base->transform(), {0, -0.2f, -0.1f}, {0.27f, 0.36f, 0.08f}, c);
      Part(w, "Hair_SideLeft", Primitive::Box, &base->transform(), {-0.13f, -0.12f, -0.03f}, {0.04f, 0.22f, 0.14f}, c);
      Part(w, "Hair_SideRight", Primitive::Box, &base->transform(), {0.13f, -0.12f, -0.03f}, {0.04f, 0.22f, 0.14f}, c);
      break;
    }
    case HairStyle::Ponytail: {
      auto* base = cap("Hair_Ponytail");
      SideLocks(w, &base->transform(), c);
      Part(w, "Hair_Tie", Primitive::Sphere, &base->transform(), {0, -0.02f, -0.15f}, {0.09f, 0.09f, 0.09f}, c);
      Part(w, "Hair_Tail", Primitive::Capsule, &base->transform(), {0, -0.17f, -0.18f}, {0.08f, 0.3f, 0.08f}, c,
           {-12, 0, 0});
      break;
    }
    case HairStyle::Pigtails: {
      auto* base = cap("Hair_Pigtails");
      for (float side : {-1.0f, 1.0f})
        Part(w, side < 0 ? "Hair_PigtailLeft" : "Hair_PigtailRight", Primitive::Capsule, &base->transform(),
             {0.16f * side, -0.17f, -0.04f}, {0.075f, 0.28f, 0.075f}, c, {0, 0, 12 * side});
      break;
    }
    case HairStyle::Bob: {
      auto* base = cap("Hair_Bob", {0.3f, 0.19f, 0.31f});
      Part(w, "Hair_BobLeft", Primitive::Box, &base->transform(), {-0.14f, -0.1f, -0.01f}, {0.05f, 0.2f, 0.22f}, c);
      Part(w, "Hair_BobRight", Primitive::Box, &base->transform(), {0.14f, -0.1f, -0.01f}, {0.05f, 0.2f, 0.22f}, c);
      Part(w, "Hair_BobBack", Primitive::Box, &base->transform(), {0, -0.1f, -0.12f}, {0.28f, 0.2f, 0.07f}, c);
      break;
    }
    case HairStyle::Bun: {
      auto* base = cap("Hair_Bun");
      SideLocks(w, &base->transform(), c);
      Part(w, "Hair_BunKnot", Primitive::Sphere, &base->transform(), {0, 0.07f, -0.08f}, {0.13f, 0.13f, 0.13f}, c);
      break;
    }
    case HairStyle::Braid: {
      auto* base = cap("Hair_Braid");
      SideLocks(w, &base->transform(), c);
      // The links are 0.075 apart but 0.08 tall, so they overlap and read as one braid. It drops
      // from -0.1 to -0.4 below the cap's centre and drifts 0.04 backwards on the way.
      for (int i = 0; i < 5; ++i)
        Part(w, "Hair_BraidLink", Primitive::Sphere, &base->transform(),
             {0, -0.1f - 0.075f * static_cast<float>(i), -0.15f - 0.01f * static_cast<float>(i)},
             {0.075f, 0.08f, 0.075f}, c);
      break;
    }
  }
}

void BuildHead(World& w, Transform* root, const CharacterLook& look, const Frame& f) {
  // The neck hangs on the root rather than the head, so turning the head leaves it in place. Its
  // lower end sinks 0.02 into the torso to hide the joint.
  Part(w, "Neck", Primitive::Cylinder, root, {0, f.shoulderY + 0.03f, 0}, {0.085f, 0.1f, 0.085f}, look.skin);
  GameObject* head = Part(w, "Head", Primitive::Sphere, root, {0, f.headY, 0}, {0.235f, 0.27f, 0.25f}, look.skin);
  Transform* h = &head->transform();
  // The head's surface lies at about z = 0.113 here, and the eyes reach 0.123, so they stand out
  // by roughly a centimetre.
  for (float side : {-1.0f, 1.0f})
    Part(w, side < 0 ? "EyeLeft" : "EyeRight", Primitive::Sphere, h, {0.048f * side, 0.015f, 0.108f},
         {0.036f, 0.036f, 0.03f}, kEyes);
  Part(w, "Nose", Primitive::Sphere, h, {0, -0.02f, 0.122f}, {0.035f, 0.045f, 0.03f}, Darker(look.skin, 0.9f));
  Part(w, "Mouth", Primitive::Box, h, {0, -0.07f, 0.108f}, {0.06f, 0.012f, 0.02f}, Darker(look.skin, 0.6f));
  BuildHair(w, h, look);
  if (look.glasses) {
    // The group's height and the rims' x offset of 0.048 repeat the eyes' values; if the eyes
    // move, these must move too.
    GameObject* glasses = Group(w, "Glasses", h, {0, 0.015f, 0.125f});
    for (float side : {-1.0f, 1.0f})
      Part(w, "GlassesRim", Primitive::Box, &glasses->transform(), {0.048f * side, 0, 0}, {0.06f, 0.045f, 0.01f},
           Color::Hex(0x1c1c1c));
    Part(w, "GlassesBridge", Primitive::Box, &glasses->transform(), {0, 0.005f, 0}, {0.04f, 0.008f, 0.01f},
         Color::Hex(0x1c1c1c));
  }
}

void BuildBody(World& w, Transform* root, const CharacterLook& look, const Frame& f) {
  const float torsoH = f.shoulderY - f.hipY;
  Part(w, "Torso", Primitive::Box, root, {0, f.hipY + torsoH * 0.5f, 0}, {f.torsoW, torsoH, 0.22f}, look.top);
  // A capsule along X across the top of the torso (its own long axis is Y, turned onto X).
  Part(w, "Shoulders", Primitive::Capsule, root, {0, f.shoulderY - 0.05f, 0}, {0.12f, f.torsoW + 0.06f, 0.21f},
       look.top, {0, 0, 90});
  if (look.girl) {
    // A skirt flaring from the waist; bare legs with socks below it.
    Part(w, "Skirt", Primitive::Cylinder, root, {0, f.hipY - 0.12f * f.k, 0}, {0.44f, 0.3f * f.k, 0.34f}, look.bottom);
  } else {
    // Slightly wider and deeper than the torso, so its faces lie outside the torso's instead of
    // coinciding with them.
    Part(w, "Belt", Primitive::Box, root, {0, f.hipY + 0.01f, 0}, {f.torsoW + 0.01f, 0.04f, 0.23f},
         Darker(look.bottom, 0.55f));
  }
  // The legs run from 0.06 above the ground up to the hips: with k = 1 they are 0.86 long and
  // centred at 0.49. `BuildCharacterFigure` repeats this formula for the crouch's `legLength`, so
  // change both together.
  const float legH = f.hipY - 0.06f;
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0;
    Color legColor = look.girl ? look.skin : look.bottom;
    Part(w, left ? "LegLeft" : "LegRight", Primitive::Capsule, root, {0.1f * side, 0.06f + legH * 0.5f, 0},
         {look.girl ? 0.12f : 0.15f, legH, look.girl ? 0.12f : 0.15f}, legColor);
    // The socks span 0.07 to 0.25 above the ground at every height, and are 0.005 wider than the
    // bare leg so that they cover it.
    if (look.girl)
      Part(w, left ? "SockLeft" : "SockRight", Primitive::Cylinder, root, {0.1f * side, 0.16f, 0}, {0.125f, 0.18f, 0.125f},
           Color::Hex(0xe8e4dc));
    Part(w, left ? "ShoeLeft" : "ShoeRight", Primitive::Box, root, {0.1f * side, 0.04f, 0.04f}, {0.13f, 0.08f, 0.25f},
         look.shoes);
  }
}

void BuildArms(World& w, Transform* root, const CharacterLook& look, const Frame& f) {
  // The two lengths add up to 1.05 of the shoulder-to-hand distance, and the forearm is raised by
  // 0.03 as well, so the pieces overlap at the elbow. With k = 1 the upper arm ends at 1.083 and
  // the forearm starts from 1.14, leaving no gap.
  const float upperLen = (f.shoulderY - f.handY) * 0.55f;
  const float lowerLen = (f.shoulderY - f.handY) * 0.5f;
  // Girls with glasses and boys whose style has an odd enum value (Spiky, Mohawk, Curly) get bare
  // forearms. Reordering `HairStyle` would therefore change sleeves too.
  const bool shortSleeves = look.girl ? look.glasses : static_cast<int>(look.hair) % 2 == 1;
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0;
    const float x = f.armX * side;
    Part(w, left ? "UpperArmLeft" : "UpperArmRight", Primitive::Capsule, root,
         {x, f.shoulderY - upperLen * 0.5f, 0}, {0.11f, upperLen, 0.11f}, look.top, {0, 0, 4 * side});
    Part(w, left ? "ForearmLeft" : "ForearmRight", Primitive::Capsule, root,
         {x + 0.01f * side, f.handY + lowerLen * 0.5f + 0.03f, 0.01f}, {0.095f, lowerLen, 0.095f},
         shortSleeves ? look.skin : look.top);
    if (left) {
      Part(w, "HandLeft", Primitive::Sphere, root, {x + 0.012f * side, f.handY, 0.01f}, {0.09f, 0.1f, 0.09f}, look.skin);
    } else {
      // Held items attach to this point; the palm is its child.
      GameObject* hand = Group(w, "RightHand", root, {x + 0.012f, f.handY, 0.01f});
      // The hand point has no mesh; the palm sits at its origin, so an item placed there without
      // an offset starts at the palm's centre.
      hand->SetTag("righthand");
      Part(w, "PalmRight", Primitive::Sphere, &hand->transform(), {}, {0.09f, 0.1f, 0.09f}, look.skin);
    }
  }
}

// The lamp sits on the right side of the chest. Its group stays unrotated, so it faces +Z like the
// figure, and only the cylinders are turned 90 degrees about X to lie along that direction.
void BuildFlashlight(World& w, Transform* root, const Frame& f) {
  GameObject* lamp = Group(w, CharacterCustomize::kFlashlightPrefix, root,
                           {f.torsoW * 0.5f - 0.07f, f.shoulderY - 0.1f, 0.13f});
  Part(w, "TacticalFlashlightBody", Primitive::Cylinder, &lamp->transform(), {}, {0.045f, 0.11f, 0.045f}, kLampBody,
       {90, 0, 0});
  // The body is 0.11 long and ends at z = 0.055, so a lens centred at 0.057 straddles that end and
  // stays visible in front.
  auto* lens = Part(w, "TacticalFlashlightLens", Primitive::Cylinder, &lamp->transform(), {0, 0, 0.057f},
                    {0.05f, 0.008f, 0.05f}, kLampLens, {90, 0, 0});
  Glow(lens, Color(0.35f, 0.32f, 0.25f));
  // Attached to the root and not to the lamp, so moving the lamp's group leaves the strap on the
  // chest. The position repeats the lamp's x and y.
  Part(w, "TacticalFlashlightStrap", Primitive::Box, root, {f.torsoW * 0.5f - 0.07f, f.shoulderY - 0.1f, 0.112f},
       {0.06f, 0.03f, 0.01f}, Color::Hex(0x1e1e1e));
}

}  // namespace

// Number 124 gives "Character_Girl_62", which is 17 characters and fits the buffer easily. The
// range is not checked here; `BuildCharacterFigure` does that before it asks for a name.
std::string CharacterFigureName(int number) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Character_%s_%02d", IsGirlNumber(number) ? "Girl" : "Boy", IndexWithinSex(number));
  return buf;
}

GameObject* BuildCharacterFigure(World& w, int number, Transform* parent) {
  if (!IsCharacterNumber(number)) {
    w.log().Warn("NO CHARACTER FIGURE " + std::to_string(number));
    return nullptr;
  }
  const CharacterLook look = LookOf(number);
  const Frame f = FrameOf(look);
  // Built as a root of its own, so the parts read as the authored, active figure whatever the
  // parent's state; then placed under the parent.
  GameObject* root = w.CreateObject(CharacterFigureName(number));
  Transform* r = &root->transform();
  BuildBody(w, r, look, f);
  BuildArms(w, r, look, f);
  BuildHead(w, r, look, f);
  BuildFlashlight(w, r, f);
  root->AddComponent<SelectedCharacterNumber>()->characterNumber = number;
  root->AddComponent<Animator>();
  // Must equal `legH` in `BuildBody`, the length the legs were really built with.
  root->AddComponent<FigureCrouch>()->legLength = f.hipY - 0.06f;
  root->AddComponent<FigurePose>()->hipHeight = f.hipY;
  auto* custom = root->AddComponent<CharacterCustomize>();
  // Has to follow the four build calls: a part created later could not be in the gathered list,
  // nor could the right hand be found before `BuildArms` made it.
  custom->GetAllChildObjects();
  custom->GetRightHand();
  custom->allChild.clear();
  // False keeps the local placement, so the figure lands at the parent's origin instead of holding
  // its world position.
  if (parent) r->SetParent(parent, false);
  return root;
}

}  // namespace hb::content
