/*
 * Assembles the doll a player becomes from primitive shapes under one inactive root. The root
 * carries the animator and the waddle, and a body node below it carries the legs, dress, head and
 * arms. Head and arms each hang from an empty pivot, so their pieces are placed relative to it and
 * turn with it. The waddle is handed the body and the two shoulder pivots rather than single
 * pieces, so an arm moves as one.
 */
#include "content/characters/PlayerDollFigure.h"

#include "content/build/Blocks.h"
#include "content/characters/DollWaddle.h"
#include "engine/animation/Animator.h"

namespace hb::content {

namespace {
const Color kPorcelain = Color::Hex(0xe8dccb);
const Color kDress = Color::Hex(0x6a2430);
const Color kCollar = Color::Hex(0xd8d0c0);
const Color kHair = Color::Hex(0x2a1a12);
const Color kEyes = Color::Hex(0x101010);
const Color kCheeks = Color::Hex(0xc06060);

// Parts are looks only: the player's doll capsule is what collides.
GameObject* Piece(World& w, const char* name, Primitive p, Transform* parent, Vec3 pos, Vec3 size, Color c) {
  return Shape(w, name, p, {pos, {}, parent}, size, c, false);
}

void Head(World& w, Transform* body) {
  GameObject* head = Empty(w, "Doll head", {{0, 0.6f, 0}, {}, body});
  Transform* h = &head->transform();
  Piece(w, "Doll face", Primitive::Sphere, h, {}, {0.26f, 0.27f, 0.25f}, kPorcelain);
  // The hair is larger than the face but set 0.03 back: its front ends at z 0.105 while the face
  // reaches 0.125, so the face shows. Its top, 0.6 + 0.04 + 0.135 = 0.775, is the doll's highest
  // point.
  Piece(w, "Doll hair", Primitive::Sphere, h, {0, 0.04f, -0.03f}, {0.29f, 0.27f, 0.27f}, kHair);
  for (float x : {-0.12f, 0.12f}) Piece(w, "Doll curl", Primitive::Cylinder, h, {x, -0.1f, -0.02f}, {0.06f, 0.18f, 0.06f}, kHair);
  for (float x : {-0.05f, 0.05f}) {
    Piece(w, "Doll eye", Primitive::Sphere, h, {x, 0.01f, 0.115f}, {0.05f, 0.055f, 0.02f}, kEyes);
    Piece(w, "Doll cheek", Primitive::Sphere, h, {x * 1.5f, -0.05f, 0.1f}, {0.04f, 0.025f, 0.01f}, kCheeks);
  }
}

GameObject* Arm(World& w, const char* name, Transform* body, float x) {
  // The tilt takes its sign from x, so both arms lean outwards, away from the skirt.
  GameObject* shoulder = Empty(w, name, {{x, 0.42f, 0}, {0, 0, x < 0 ? -12.0f : 12.0f}, body});
  Transform* s = &shoulder->transform();
  Piece(w, "Doll sleeve", Primitive::Capsule, s, {0, -0.09f, 0}, {0.07f, 0.2f, 0.07f}, kDress);
  Piece(w, "Doll hand", Primitive::Sphere, s, {0, -0.21f, 0}, {0.055f, 0.055f, 0.055f}, kPorcelain);
  return shoulder;
}
}  // namespace

// Feet at the origin, facing +Z, 0.8 tall to match the doll capsule.
GameObject* BuildPlayerDoll(World& w, Transform* parent) {
  GameObject* root = Empty(w, "myDolls", {{}, {}, parent});
  GameObject* body = Empty(w, "Doll body", {{}, {}, &root->transform()});
  Transform* b = &body->transform();
  for (float x : {-0.06f, 0.06f}) Piece(w, "Doll leg", Primitive::Cylinder, b, {x, 0.08f, 0}, {0.06f, 0.16f, 0.06f}, kPorcelain);
  Piece(w, "Doll skirt", Primitive::Cylinder, b, {0, 0.24f, 0}, {0.34f, 0.2f, 0.3f}, kDress);
  Piece(w, "Doll bodice", Primitive::Capsule, b, {0, 0.38f, 0}, {0.2f, 0.22f, 0.16f}, kDress);
  Piece(w, "Doll collar", Primitive::Cylinder, b, {0, 0.47f, 0}, {0.17f, 0.03f, 0.15f}, kCollar);
  Head(w, b);
  auto* waddle = root->AddComponent<DollWaddle>();
  waddle->body = body;
  waddle->leftArm = Arm(w, "Doll left arm", b, -0.13f);
  waddle->rightArm = Arm(w, "Doll right arm", b, 0.13f);
  root->AddComponent<Animator>();
  // Switched off last, once the parts and components are in place; it stays hidden until something
  // activates it.
  root->SetActive(false);
  return root;
}

}  // namespace hb::content
