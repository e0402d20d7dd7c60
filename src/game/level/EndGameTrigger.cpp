#include "game/level/EndGameTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/interaction/OwnPlayer.h"
#include "game/level/SchoolGameManager.h"

namespace hb {

// Other players' copies walk in too; only the own player sends, once.
void EndGameTrigger::OnTriggerEnter(Collider& other) {
  SchoolGameManager* director = SchoolGameManager::Instance();
  if (used_ || !director || !OwnPlayerOf(other)) return;
  used_ = true;
  director->LoadGarageSceneEndGame();
}

}  // namespace hb
