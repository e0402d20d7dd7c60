/*
 * Fills a character model's part lists by walking its hierarchy. CollectAll refills allChild, and
 * the operations filter that into myAllChild. GetAllChildObjects clears myAllChild while
 * GetJustFlashlight appends to it, so the flashlight has to be added afterwards.
 */
#include "game/lobby/CharacterCustomize.h"

#include <algorithm>

namespace hb {

void CharacterCustomize::Declare(ComponentCalls& calls) {
  calls.Operation("GetRightHand", &CharacterCustomize::GetRightHand);
  calls.Operation("GetAllChildObjects", &CharacterCustomize::GetAllChildObjects);
  calls.Operation("GetJustFlashlight", &CharacterCustomize::GetJustFlashlight);
}

bool CharacterCustomize::IsFlashlightName(const std::string& name) {
  // A backward search from position 0 can match only at the start, which makes this a prefix test.
  return name.rfind(kFlashlightPrefix, 0) == 0;
}

void CharacterCustomize::CollectAll() {
  allChild.clear();
  gameObject().VisitHierarchy(true, [&](GameObject& g) {
    allChild.emplace_back(&g);
    return true;
  });
}

void CharacterCustomize::GetRightHand() {
  rightHand = nullptr;
  gameObject().VisitHierarchy(true, [&](GameObject& g) {
    if (g.CompareTag("righthand")) rightHand = &g;
    return true;
  });
}

void CharacterCustomize::GetAllChildObjects() {
  myAllChild.clear();
  CollectAll();
  for (auto& part : allChild) {
    if (!part) continue;
    // Tested by its own flag, so it is kept even beneath an inactive parent.
    if (part->name() == "Glasses" && part->activeSelf()) myAllChild.push_back(part);
    if (part->name() == "ROOT") part->SetActive(false);
  }
  // Needs the loop above finished: switching ROOT off also takes the parts beneath it out of
  // activeInHierarchy.
  for (auto& part : allChild)
    if (part && part->activeInHierarchy()) myAllChild.push_back(part);
  for (auto& part : allChild) {
    if (!part || part->name().rfind("Character", 0) != 0) continue;
    auto it = std::find(myAllChild.begin(), myAllChild.end(), part);
    if (it != myAllChild.end()) myAllChild.erase(it);
  }
}

void CharacterCustomize::GetJustFlashlight() {
  CollectAll();
  for (auto& part : allChild)
    if (part && IsFlashlightName(part->name()) && part->activeSelf()) myAllChild.push_back(part);
}

}  // namespace hb
