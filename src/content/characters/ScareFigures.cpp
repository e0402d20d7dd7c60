/*
 * Builds a jointed human figure on a given root, in one of four looks. The pelvis sits on the root
 * itself, and a table of six parts supplies the rest: each row becomes a shape with a rigid body
 * and a joint to the pelvis or to an earlier part. Hair and eyes are then hung on the head as
 * looks only, so they follow it when it moves. All seven bodies get the same held flag, so the
 * figure starts either fixed as a whole or limp as a whole.
 */
#include "content/characters/ScareFigures.h"

#include "content/build/Blocks.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace hb::content {

ScareFigureLook CrawlerWomanLook() {
  return {.skin = Color::Hex(0xb8b0a4), .clothes = Color::Hex(0xd8d4cc), .hair = Color::Hex(0x0c0a0a),
          .limbScale = 1.1f, .thinness = 0.8f, .longHair = true};
}
ScareFigureLook CorpseLook() {
  return {.skin = Color::Hex(0x7c8a78), .clothes = Color::Hex(0x3a3430), .hair = Color::Hex(0x2a2420)};
}
ScareFigureLook DeadManLook() {
  return {.skin = Color::Hex(0x9a9486), .clothes = Color::Hex(0x2c3440), .hair = Color::Hex(0x4a4038)};
}
ScareFigureLook CreatureLook() {
  return {.skin = Color::Hex(0x3a3230), .clothes = Color::Hex(0x241c1a), .hair = Color::Hex(0x120e0e),
          .limbScale = 1.35f, .thinness = 0.6f};
}

namespace {

struct Part {
  const char* name;
  Primitive shape;
  Vec3 at, size;
  /// Where it hangs from its parent part, in the part's own space, and the way down the part.
  Vec3 anchor, axis;
  float swing, twist, mass;
  // Otherwise an index into the table, and so into the limbs built so far: 0 is the torso. A row
  // must come after its parent.
  int parent;  // -1: the pelvis
  bool clothed;
};

Rigidbody* Body(GameObject* g, float mass, bool held) {
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetMass(mass);
  rb->SetKinematic(held);
  rb->SetAngularDrag(2);
  return rb;
}

}  // namespace

ScareFigure BuildScareFigure(World& w, GameObject& root, const ScareFigureLook& look, bool held) {
  const float l = look.limbScale, t = look.thinness;
  // The limb scale lengthens arms and legs and raises the hip to match, while torso and head keep
  // their height. At 1.35 the hip is at about 1.28 and a leg is 1.215 long.
  const float hip = 0.95f * l;
  // The pelvis is the root's own collider and body.
  Shape(w, "Pelvis", Primitive::Box, {{0, hip, 0}, {}, &root.transform()}, {0.34f * t, 0.2f, 0.2f * t}, look.clothes, false);
  // The root's origin is at the feet, so the box is lifted to hip height to match the pelvis
  // shape, which has no collider.
  auto* pelvisBox = root.AddComponent<BoxCollider>();
  pelvisBox->SetCenter({0, hip, 0});
  pelvisBox->SetSize({0.34f * t, 0.2f, 0.2f * t});
  ScareFigure figure{.pelvis = Body(&root, 12, held)};

  const float arm = 0.62f * l, leg = 0.9f * l;
  // Anchors and axes are in each part's unit space: a shape spans -0.5 to 0.5 along its height.
  const Vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0}, up{0, 1, 0}, down{0, -1, 0};
  const Part parts[] = {
      {"Torso", Primitive::Box, {0, hip + 0.35f, 0}, {0.38f * t, 0.5f, 0.22f * t}, bottom, up, 30, 15, 18, -1, true},
      {"Head", Primitive::Sphere, {0, hip + 0.76f, 0}, {0.24f, 0.26f, 0.24f}, bottom, up, 35, 25, 4, 0, false},
      {"LeftArm", Primitive::Capsule, {-0.27f * t, hip + 0.58f - arm * 0.5f, 0}, {0.1f * t, arm, 0.1f * t}, top, down, 80, 30, 3, 0, true},
      {"RightArm", Primitive::Capsule, {0.27f * t, hip + 0.58f - arm * 0.5f, 0}, {0.1f * t, arm, 0.1f * t}, top, down, 80, 30, 3, 0, true},
      {"LeftLeg", Primitive::Capsule, {-0.1f * t, hip - 0.1f - leg * 0.5f, 0}, {0.13f * t, leg, 0.13f * t}, top, down, 55, 15, 7, -1, true},
      {"RightLeg", Primitive::Capsule, {0.1f * t, hip - 0.1f - leg * 0.5f, 0}, {0.13f * t, leg, 0.13f * t}, top, down, 55, 15, 7, -1, true},
  };
  for (const Part& p : parts) {
    GameObject* g = Shape(w, p.name, p.shape, {p.at, {}, &root.transform()}, p.size, p.clothed ? look.clothes : look.skin);
    Rigidbody* body = Body(g, p.mass, held);
    auto* joint = g->AddComponent<Joint>();
    joint->connectedBody = p.parent < 0 ? figure.pelvis : figure.limbs[static_cast<size_t>(p.parent)];
    joint->anchor = p.anchor;
    joint->axis = p.axis;
    joint->swingLimit = p.swing;
    joint->twistLimit = p.twist;
    figure.limbs.push_back(body);
  }
  // Hair and eyes in the head's unit space.
  Transform* head = &figure.limbs[1]->transform();
  // Long hair runs from 0.6 above the head's centre to 1.1 below it, in head heights; short hair
  // stops 0.15 below. Its front stays at z 0.25, behind the eyes at 0.45.
  Shape(w, "Hair", Primitive::Box, {{0, look.longHair ? -0.25f : 0.2f, -0.15f}, {}, head},
        {1.1f, look.longHair ? 1.7f : 0.7f, 0.8f}, look.hair, false);
  for (float x : {-0.2f, 0.2f})
    Shape(w, "Eye", Primitive::Sphere, {{x, 0.08f, 0.45f}, {}, head}, {0.13f, 0.12f, 0.1f}, Color::Hex(0x0a0a0a), false);
  return figure;
}

}  // namespace hb::content
