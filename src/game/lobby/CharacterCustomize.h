#pragma once
// The record on every character model: its visible parts (hidden from the owning player, searched
// for the flashlight on other players' copies) and the right hand that holds items. The authoring
// operations fill the record from the model's parts; figure builders run them once per figure.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hb {

class CharacterCustomize : public Component {
  HB_COMPONENT(CharacterCustomize)
 public:
  /// Prefix of the flashlight part's name.
  static constexpr const char* kFlashlightPrefix = "TacticalFlashlight";

  std::vector<Ref<GameObject>> myAllChild;
  /// Working list of the authoring operations.
  std::vector<Ref<GameObject>> allChild;
  Ref<GameObject> rightHand;

  static void Declare(ComponentCalls& calls);

  /// `rightHand` = the last part (the model included) tagged "righthand".
  void GetRightHand();
  /// `myAllChild` = the parts active in the scene (and every own-active "Glasses"), without the
  /// parts whose name begins with "Character"; parts named "ROOT" are deactivated first.
  void GetAllChildObjects();
  /// Adds the own-active parts whose name begins with "TacticalFlashlight".
  void GetJustFlashlight();

  /// Whether a part's name marks it as the flashlight.
  static bool IsFlashlightName(const std::string& name);

 private:
  void CollectAll();
};

}  // namespace hb
