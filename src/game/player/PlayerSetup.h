#pragma once
// Turns a spawned player object into the local, controllable player on its owning peer or into a
// remote copy elsewhere, shows the character model its player chose on every peer, and records
// the player's nickname, the identity every other system names the player by.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "net/NetworkCalls.h"

namespace hb {

class Animator;
class AudioSource;
class Camera;
class CameraController;
class CanvasRaycaster;
class CharacterController;
class CharacterCustomize;
class FirstPersonController;
class HandObject;
class InputHandler;
class ItemInfo;
class LightBeam;
class PlayerRay;
class SelectedCharacterNumber;
namespace net {
class NetworkView;
}

class PlayerSetup : public Behaviour {
  HB_COMPONENT(PlayerSetup)
 public:
  /// A model part is the flashlight when its name starts with the 18 characters of the
  /// flashlight's prefix; a shorter name never is.
  static bool IsFlashlightPart(const std::string& name);

  bool isGirl = false;
  Ref<CameraController> camController;
  Ref<FirstPersonController> fpsController;
  Ref<InputHandler> inputHandler;
  Ref<GameObject> camObj;
  Ref<Camera> cam;
  std::vector<Ref<GameObject>> girlHand, manHand;
  std::vector<Ref<SelectedCharacterNumber>> allCharacters;
  Ref<PlayerRay> playerRay;
  Ref<GameObject> characterLight;
  Ref<LightBeam> beam;
  Ref<ItemInfo> playerItemInfo;
  Ref<AudioSource> mySource;
  Ref<CharacterController> characterController;
  Ref<HandObject> revolverGun, horrorAxe;
  std::vector<Ref<GameObject>> closedCanvasObjects;
  std::string playerName;
  Ref<CharacterCustomize> characterCustomize;
  Ref<CanvasRaycaster> canvasRaycaster;
  /// Rebuilds a model that the clean-up removed, if a later model call asks for it again.
  std::function<SelectedCharacterNumber*(int number, Transform& parent)> rebuildModel;
  /// Colours the first-person hands as character `number` is dressed, on the owning peer.
  std::function<void(int number)> dressHands;

  /// Whether set-up has run (it runs once, in the object's first frame).
  bool setUpDone() const { return setUpDone_; }
  /// The remote steps that need the shown model are waiting for the model call.
  bool waitingForModel() const { return waitingForModel_; }
  /// How many gender calls this copy has received.
  int genderCalls() const { return genderCalls_; }

  void CharacterModelRpc(int32_t _id);
  void SetCharacterGender(bool _isGirl);
  /// Remote copies only: destroys every model that is not active in the hierarchy.
  void CheckCharactersSituation();

  static void Declare(net::NetworkCalls& calls);
  void Start() override;

 private:
  net::NetworkView* view() const;
  void SetUpOwning();
  void SetUpRemote();
  /// Remote steps 5, 6 and 12: they read the model that is shown.
  void FitShownModel();
  void AttachToHand(HandObject& item, bool castShadows);
  void ShowModel(SelectedCharacterNumber& model);
  bool setUpDone_ = false;
  bool waitingForModel_ = false;
  int genderCalls_ = 0;
};

}  // namespace hb
