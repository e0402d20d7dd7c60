#pragma once
// The menu's character preview: one of 62 boy or 62 girl figures on the platform, browsed with
// next and previous, switched between boys and girls, and chosen with Select(), which stores the
// choice and publishes it as the player property "playerselectionmodel".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Widgets.h"
#include "game/lobby/SelectedCharacterNumber.h"

namespace hb {

class MenuNetworkManager;

class CharacterPlatform : public Behaviour {
  HB_COMPONENT(CharacterPlatform)
 public:
  /// The preview models; index 0 shows number 1.
  std::vector<Ref<GameObject>> boys, girls;
  std::vector<Ref<SelectedCharacterNumber>> allCharacters;
  int boysNumber = 1;    // 1 to 62
  int girlsNumbers = 1;  // girl index, 1 to 62
  /// The two groups of preview models; exactly one is active.
  Ref<GameObject> boy, girl;
  /// On: girls.
  Ref<Toggle> boygirlswitcher;
  Ref<Text> characterNumberTxt;
  Ref<MenuNetworkManager> menuNetworkManager;

  static void Declare(ComponentCalls& calls);
  void Start() override;
  void Update() override;

  void Next();
  void Previous();
  void Select();
  void SwitchChangedBoy();
  void SwitchChangedGirl();
  void NextBoy();
  void PreviusBoy();
  void NextGirl();
  void PreviusGirl();
  /// Authoring: numbers the models of `allCharacters` 1, 2, 3 ... in order.
  void setcharacters();

 private:
  bool boysShown() const;
  static int Wrap(int n);
  static void ShowOnly(std::vector<Ref<GameObject>>& models, int number);
  void SyncSwitch();
};

}  // namespace hb
