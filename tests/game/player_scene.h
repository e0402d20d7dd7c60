#pragma once
// A small test scene for the first-person rig: a floor, a 30 degree ramp and a wall, and players
// built by the rig builder and driven by scripted input on a real capsule. One frame is one
// physics step.
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/CameraController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/FirstPersonRig.h"
#include "game/player/InputHandler.h"
#include "game/player/PlayerFootsteps.h"

namespace hb::test {

struct TestPlayer {
  GameObject* root = nullptr;
  FirstPersonRig rig;
  PlayerRay* ray = nullptr;
  Animator* tps = nullptr;
  Animator* hands = nullptr;
  FirstPersonController& fps() const { return *rig.fpsController; }
  CameraController& look() const { return *rig.camController; }
  Vec3 position() const { return root->transform().position(); }
  float eyeY() const { return rig.yaw->transform().localPosition().y; }
};

class PlayerScene {
 public:
  static constexpr float kDt = 0.02f;
  /// The ramp rises towards +z around x = -12; the wall stands across x = 12.
  static constexpr float kRampDegrees = 30;
  static constexpr float kRampX = -12;

  explicit PlayerScene(FirstPersonTuning t = {}) : world({.echoLog = false}), scope(world), tuning(std::move(t)) {
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    Box("Ramp", {kRampX, 0, 0}, {6, 1, 14}, {-kRampDegrees, 0, 0});
    Box("Wall", {12, 2, 0}, {1, 4, 60});
  }

  GameObject* Box(const std::string& name, Vec3 position, Vec3 size, Vec3 euler = {},
                  const std::string& tag = "Untagged") {
    GameObject* g = world.CreateObject(name);
    g->transform().SetPosition(position);
    g->transform().SetEulerAngles(euler);
    g->SetTag(tag);
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetStatic(true);
    return g;
  }

  /// A player as its owning peer has it: the rig, a PlayerRay and both animation controllers.
  TestPlayer Spawn(Vec3 position, bool withModel = true) {
    TestPlayer p;
    World::BuildBatch batch(world);
    p.root = world.CreateObject("Player");
    p.root->SetLayer("Player");  // the owning peer's layer, as the player set-up gives it
    p.root->transform().SetPosition(position);
    p.ray = p.root->AddComponent<PlayerRay>();
    p.rig = AddFirstPersonRig(world, *p.root, tuning);
    if (withModel) {
      p.tps = world.CreateObject("Model", &p.root->transform())->AddComponent<Animator>();
      p.fps().tpsAnim = p.tps;
    }
    p.hands = p.rig.hands->AddComponent<Animator>();
    p.fps().handAnim = p.hands;
    p.fps().playerRay = p.ray;
    p.rig.inputHandler->playerRay = p.ray;
    return p;
  }

  /// The same template on a peer that does not own it: only the body and its footsteps run.
  TestPlayer SpawnRemote(Vec3 position) {
    TestPlayer p = Spawn(position);
    p.ray->SetEnabled(false);
    p.rig.inputHandler->SetEnabled(false);
    p.fps().SetEnabled(false);
    p.look().SetEnabled(false);
    p.rig.characterController->SetEnabled(false);
    p.root->SetLayer("Character");
    return p;
  }

  void Frame() { world.Tick(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }
  /// Frames until the player's ground test holds (at most `limit`); whether it did.
  bool UntilGrounded(const TestPlayer& p, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      Frame();
      if (p.fps().m_isGrounded && p.rig.characterController->isGrounded()) return true;
    }
    return false;
  }

  Input& input() { return world.input(); }
  void Stick(float x, float y) {
    input().SetAxis("Horizontal", x);
    input().SetAxis("Vertical", y);
  }
  void LookStick(float x, float y) {
    input().SetAxis("MouseX", x);
    input().SetAxis("MouseY", y);
  }
  /// A tap: down in the next frame, released after it.
  void Tap(const std::string& button) {
    input().Press(button);
    Frame();
    input().Release(button);
  }
  MovementInputData& movement() { return world.Asset<MovementInputData>(); }
  CameraInputData& lookData() { return world.Asset<CameraInputData>(); }

  /// Horizontal speed over `frames` frames.
  float HorizontalSpeed(const TestPlayer& p, int frames) {
    Vec3 a = p.position();
    Frames(frames);
    Vec3 d = p.position() - a;
    return std::sqrt(d.x * d.x + d.z * d.z) / (frames * kDt);
  }

  World world;
  World::Scope scope;
  FirstPersonTuning tuning;
};

}  // namespace hb::test
