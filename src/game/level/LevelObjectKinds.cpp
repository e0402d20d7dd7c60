/*
 * Builds the table that ties the item tags of the school level's objects to a prompt and an
 * action. Most actions pass straight on to the PlayerRay in the target: keys and locks hand over
 * the colour cut from the tag, ritual items the whole tag. The cage lock is handled here, by
 * opening the director's panel and freezing the player.
 */
#include "game/level/LevelObjectKinds.h"

#include "engine/core/GameObject.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/SchoolGameManager.h"

namespace hb {

namespace {

// "redkey" -> "red", "bluelock" -> "blue".
std::string Colour(const std::string& tag, size_t suffix) { return tag.substr(0, tag.size() - suffix); }

// The cage lock's timing game, over the player's view until it is closed.
void OpenCageLockPanel(PlayerRay& ray) {
  SchoolGameManager* director = SchoolGameManager::Instance();
  GameObject* panel = director ? director->openCageLockPanel.get() : nullptr;
  // With the panel already open, nothing is changed, not even freeze.
  if (!panel || panel->activeSelf()) return;
  panel->SetActive(true);
  ray.freeze = true;
}

}  // namespace

std::vector<ObjectKind> LevelObjectKinds() {
  // The lengths 3 and 4 below strip "key" and "lock", so new tags in those rows need the same
  // endings.
  return {
      {{"redkey", "bluekey", "yellowkey"}, FixedPrompt("Press to take the key"),
       [](const RayTarget& t) { t.ray.InteractKey(Colour(t.info.itemTag, 3)); }},
      {{"redlock", "bluelock", "yellowlock"}, FixedPrompt("Press to open the lock"),
       [](const RayTarget& t) { t.ray.InteractLock(Colour(t.info.itemTag, 4)); }},
      {{"knife", "candle1", "candle2", "candle3", "candle4", "dollmask", "book"}, FixedPrompt("Press to get the ritual item"),
       [](const RayTarget& t) { t.ray.InteractRitualItem(t.info.itemTag); }},
      {{"satan"}, FixedPrompt("Press to place ritual objects"), [](const RayTarget& t) { t.ray.InteractAltar(); }},
      {{"cd"}, FixedPrompt("Press to take the CD"), [](const RayTarget& t) { t.ray.InteractCd(); }},
      {{"unlockcage"}, FixedPrompt("Try to open the door"), [](const RayTarget& t) { OpenCageLockPanel(t.ray); }},
  };
}

}  // namespace hb
