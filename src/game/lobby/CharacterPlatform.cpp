/*
 * Lets the player browse two sets of models and stores the choice. Start restores the stored
 * numbers and side, the step methods change the number of the side on show, and Select writes the
 * settings and passes the number to the menu. The side on show is read from the boy object's
 * active state, so the SwitchChanged methods set both groups before SyncSwitch aligns the toggle.
 * Both sides count from 1 to 62 here; only the stored girl number carries the offset.
 */
#include "game/lobby/CharacterPlatform.h"

#include "engine/core/World.h"
#include "game/lobby/CharacterNumbers.h"
#include "game/lobby/CharacterSelectionKeys.h"
#include "game/lobby/MenuNetworkManager.h"

namespace hb {

using namespace character_keys;

void CharacterPlatform::Declare(ComponentCalls& calls) {
  calls.Operation("Next", &CharacterPlatform::Next);
  calls.Operation("Previous", &CharacterPlatform::Previous);
  calls.Operation("Select", &CharacterPlatform::Select);
  calls.Operation("SwitchChangedBoy", &CharacterPlatform::SwitchChangedBoy);
  calls.Operation("SwitchChangedGirl", &CharacterPlatform::SwitchChangedGirl);
  calls.Operation("NextBoy", &CharacterPlatform::NextBoy);
  calls.Operation("PreviusBoy", &CharacterPlatform::PreviusBoy);
  calls.Operation("NextGirl", &CharacterPlatform::NextGirl);
  calls.Operation("PreviusGirl", &CharacterPlatform::PreviusGirl);
  calls.Operation("setcharacters", &CharacterPlatform::setcharacters);
}

void CharacterPlatform::Start() {
  Settings& s = world().settings();
  boysNumber = 1;
  girlsNumbers = 1;
  // A stored value outside 1..62 would index past the models; it is wrapped like a step.
  if (s.HasKey(kBoysSelectedNumber)) boysNumber = Wrap(s.GetInt(kBoysSelectedNumber));
  // Select stores girl 5 as 67, and taking 62 off gives 5 again. A stored 40 would give -22, which
  // wraps to 62.
  if (s.HasKey(kGirlsSelectedNumber)) girlsNumbers = Wrap(s.GetInt(kGirlsSelectedNumber) - kCharactersPerSex);
  // If both flags are set, the girls' side runs last and wins; if neither is, the scene's own
  // state stays.
  if (s.GetInt(kIsSelectedBoy) > kMenuFlagThreshold) SwitchChangedBoy();
  if (s.GetInt(kIsSelectedGirl) > kMenuFlagThreshold) SwitchChangedGirl();
  SyncSwitch();
  if (boygirlswitcher)
    boygirlswitcher->onValueChanged.AddListener([this](bool isGirl) {
      // Ignores a value that already matches the side on show, so a change made by SyncSwitch does
      // not start another switch.
      if (isGirl != !boysShown()) isGirl ? SwitchChangedGirl() : SwitchChangedBoy();
    });
}

void CharacterPlatform::Update() {
  if (!characterNumberTxt) return;
  if (boy && boy->activeInHierarchy()) characterNumberTxt->text = std::to_string(boysNumber) + "/62";
  if (girl && girl->activeInHierarchy()) characterNumberTxt->text = std::to_string(girlsNumbers) + "/62";
}

bool CharacterPlatform::boysShown() const { return boy && boy->activeInHierarchy(); }

// Made for single steps: 63 becomes 1 and 0 becomes 62. It is not a remainder, so 70 also gives 1.
int CharacterPlatform::Wrap(int n) {
  if (n > kCharactersPerSex) return 1;
  if (n < 1) return kCharactersPerSex;
  return n;
}

void CharacterPlatform::ShowOnly(std::vector<Ref<GameObject>>& models, int number) {
  for (auto& m : models)
    if (m) m->SetActive(false);
  // A number of 0 becomes a huge unsigned index and fails the bounds test, leaving every model
  // hidden.
  size_t i = static_cast<size_t>(number - 1);
  if (i < models.size() && models[i]) models[i]->SetActive(true);
}

void CharacterPlatform::SyncSwitch() {
  // The toggle is on for girls, so equal values mean that it disagrees with the side on show.
  if (boygirlswitcher && boygirlswitcher->isOn() == boysShown()) boygirlswitcher->SetIsOn(!boysShown());
}

void CharacterPlatform::SwitchChangedBoy() {
  if (boy) boy->SetActive(true);
  if (girl) girl->SetActive(false);
  ShowOnly(boys, boysNumber);
  SyncSwitch();
}

void CharacterPlatform::SwitchChangedGirl() {
  if (girl) girl->SetActive(true);
  if (boy) boy->SetActive(false);
  ShowOnly(girls, girlsNumbers);
  SyncSwitch();
}

void CharacterPlatform::Next() { boysShown() ? NextBoy() : NextGirl(); }
void CharacterPlatform::Previous() { boysShown() ? PreviusBoy() : PreviusGirl(); }

void CharacterPlatform::NextBoy() {
  boysNumber = Wrap(boysNumber + 1);
  ShowOnly(boys, boysNumber);
}
void CharacterPlatform::PreviusBoy() {
  boysNumber = Wrap(boysNumber - 1);
  ShowOnly(boys, boysNumber);
}
void CharacterPlatform::NextGirl() {
  girlsNumbers = Wrap(girlsNumbers + 1);
  ShowOnly(girls, girlsNumbers);
}
void CharacterPlatform::PreviusGirl() {
  girlsNumbers = Wrap(girlsNumbers - 1);
  ShowOnly(girls, girlsNumbers);
}

// Writes only the chosen side's number and leaves the other side's stored number alone. Clearing
// the other flag makes Start restore a single side.
void CharacterPlatform::Select() {
  Settings& s = world().settings();
  int chosen;
  if (boysShown()) {
    chosen = boysNumber;
    s.SetInt(kBoysSelectedNumber, chosen);
    s.SetInt(kIsSelectedBoy, kChosen);
    s.SetInt(kIsSelectedGirl, 0);
  } else {
    chosen = GirlNumber(girlsNumbers);
    s.SetInt(kGirlsSelectedNumber, chosen);
    s.SetInt(kIsSelectedBoy, 0);
    s.SetInt(kIsSelectedGirl, kChosen);
  }
  if (menuNetworkManager) menuNetworkManager->SetPlayerSelectionCharacter(chosen);
  else world().log().Write("CharacterPlatform has no menu to publish the choice");
}

// Numbers follow the list order: index 0 gets 1 and index 62 gets 63, the first girl, so the 62
// boys must come first. An empty slot still uses up its number.
void CharacterPlatform::setcharacters() {
  for (size_t i = 0; i < allCharacters.size(); ++i)
    if (allCharacters[i]) allCharacters[i]->characterNumber = static_cast<int>(i) + 1;
}

}  // namespace hb
