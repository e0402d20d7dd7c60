/*
 * Plays one fixed sequence of door, lamp and sound steps on every peer, started by an RPC and
 * guarded by jumpscared. The handler sets that flag before the sequence starts, so a second call
 * cannot run a second copy over the first. The steps rely on order alone: each wait counts from
 * the step before it.
 */
#include "game/scares/ElevatorJumpscareManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Render.h"
#include "game/scares/ScareActions.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
const Color kDark = Color::Black();
const Color kWhite = Color::White();
const Color kRed{1, 0, 0, 1};
}  // namespace

void ElevatorJumpscareManager::Declare(net::NetworkCalls& calls) {
  calls.Operation("JumpscareTime", &ElevatorJumpscareManager::JumpscareTime);
  calls.Rpc("JumpscareTimeRPC", &ElevatorJumpscareManager::JumpscareTimeRPC, net::RpcTarget::All,
            net::ViewKind::Scene);
}

void ElevatorJumpscareManager::JumpscareTime() {
  if (!jumpscared) net::Rpc(*this, &ElevatorJumpscareManager::JumpscareTimeRPC);
}

void ElevatorJumpscareManager::JumpscareTimeRPC() {
  if (Mark(jumpscared)) StartRoutine(Sequence());
}

void ElevatorJumpscareManager::Lamp(const Color& glow) {
  if (MeshRenderer* r = elevatorMaterial.get()) r->emission = glow;
}

void ElevatorJumpscareManager::Play(const AudioClip& clip) { PlayOn(elevatorSource, clip); }

Routine ElevatorJumpscareManager::Sequence() {
  co_await Wait(1.5f);
  if (Animator* door = elevatorDoor.get()) door->SetBool("open", false);
  Play(elevatorClose);
  co_await Wait(2.0f);
  Lamp(kDark);
  // The light object and the lamp's emission are separate, so each change sets both; otherwise the
  // lamp would glow in a dark cabin or look dead in a lit one.
  Show(elevatorLight, false);
  Play(lightSwitch);
  co_await Wait(2.5f);
  Play(lightSwitch);
  Play(hitAnvil);
  Show(elevatorLight, true);
  Lamp(kWhite);
  co_await Wait(2.0f);
  Play(lightSwitch);
  Show(elevatorLight, false);
  Lamp(kDark);
  co_await Wait(2.0f);
  Play(lightSwitch);
  // Reached 10 s after the start (1.5 + 2 + 2.5 + 2 + 2); the items vanish again at 12 s.
  Show(elevatorJumpscareItems, true);
  Play(piercing);
  Show(elevatorRedLight, true);
  Lamp(kRed);
  co_await Wait(2.0f);
  Play(lightSwitch);
  Show(elevatorRedLight, false);
  Show(elevatorJumpscareItems, false);
  Lamp(kDark);
  co_await Wait(1.0f);
  Play(lightSwitch);
  Show(elevatorLight, true);
  Lamp(kWhite);
  co_await Wait(1.0f);
  if (Animator* door = elevatorDoor.get()) door->SetBool("open", true);
  Play(elevatorOpen);
}

}  // namespace hb
