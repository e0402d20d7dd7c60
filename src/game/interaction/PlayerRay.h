#pragma once
// The local player's hub for everything that is not movement or camera: the interaction ray with
// its crosshair, object name, key prompt and warning line; the laptop seat; the note panels; the
// pause menu; the flashlight; the room host's ambient sound timer; and the calls that only relay
// an action to another component. Enabled on the owning peer only; its RPC handlers run on the
// sending player's copy on every peer.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "engine/math/Quat.h"
#include "engine/physics/RaycastHit.h"
#include "net/NetworkCalls.h"

namespace hb {

class AmbientSounds;

class Animator;
class AudioSource;
class Canvas;
class ItemInfo;
class HorrorAxe;
class CameraController;
class CharacterController;
class Door;
class ComputerManager;
class Collider;
class FirstPersonController;
class Image;
class LaptopManager;
class Paper;
class ScreenDamage;
class WakeController;
class SettingsPanel;
class PlayerSetup;
class Slider;
class Text;
namespace net {
class TransformReplicator;
}  // namespace net

class PlayerRay : public Behaviour {
  HB_COMPONENT(PlayerRay)
 public:
  /// Reach of the interaction ray.
  static constexpr float kRayLength = 2;
  /// A warning stays this long after the last press that caused it.
  static constexpr float kWarningSeconds = 2;
  /// The key letter every prompt shows.
  static constexpr const char* kInteractKey = "E";

  // ---- ray and screen interface ----
  RaycastHit _hit;  // valid during the frame of the ray only
  Ref<GameObject> myCamPivot;
  LayerMask rayLayer = kAllLayers;
  std::string itemTag;
  Ref<Image> crosshairImage;
  std::string crosshairOn = "crosshairOn", crosshairOff = "crosshairOff";
  Ref<GameObject> canvas;
  Ref<Canvas> cnvs;
  Ref<Text> itemInfoTxt;
  /// The dark strip behind the name, shown while there is a name.
  Ref<GameObject> itemInfoStrip;
  Ref<Animator> warningAnim;
  Ref<Text> warningTxt;
  Ref<Animator> keyHelperAnim;
  Ref<Text> keyTxt, keyinfotxt;
  Ref<Animator> escapeAnim;
  /// The pause menu's Settings panel; closing the pause menu closes it too.
  Ref<SettingsPanel> settingsPanel;
  Ref<GameObject> closeDocumentObj, dropUI, hittedbackcrosshair, helpPanel, hideIcon, waitingPanel, gameOverPanel;
  /// The loading screen of the move to the school; when unset, the scene's objects of these names.
  Ref<GameObject> loadingPanel;
  Ref<Text> loadingPercentTxt;
  Ref<Slider> loadingSlider;

  // ---- player state ----
  bool freeze = false;
  bool die = false;
  bool realdie = false;
  bool hide = false;
  bool jail = false;
  float health = 100;

  // ---- body, camera and seats ----
  Ref<GameObject> playerCamera;
  Ref<FirstPersonController> fpsCharacter;
  Ref<CameraController> camController;
  Ref<PlayerSetup> playerSetup;
  Ref<CharacterController> characterCapsule;
  Ref<net::TransformReplicator> transformSync;

  // ---- health, death and waking ----
  Ref<Collider> deadCapsule, normalCapsule, dollCapsule;
  Ref<Image> healthBarImage;
  Ref<Text> healthBarTxt;
  Ref<Image> wakeUpImage;
  Ref<GameObject> wakeUpPanel;
  bool hitLook = false, backLook = false;
  float hitLookSpeed = 5;
  Ref<GameObject> myDolls;
  Ref<ScreenDamage> screenDamage;
  Ref<WakeController> wakeController;
  /// What the hit look turns the camera to (the evil doll's head, once the level has one).
  Ref<GameObject> evilDollHead;

  // ---- weapons and items ----
  Ref<GameObject> revolverObj, horrorAxeObj;
  int bulletCount = 0;
  std::vector<Ref<GameObject>> muzzleFlashs;
  Ref<GameObject> revolverUI;
  Ref<Text> revolverbulletTxt;
  std::string droppedRevolverTemplate, droppedAxeTemplate;
  /// Bullets a player can carry.
  static constexpr int kMaxBullets = 6;
  static constexpr int kShotDamage = 20;
  static constexpr float kShotRange = 100, kShotCooldown = 1, kSwingCooldown = 1.4f;
  static constexpr float kBandageHealth = 25;

  // ---- light and sound ----
  Ref<GameObject> characterLight, lightBeam;
  Ref<AudioSource> playerAudioSource, playerHearthbreakingAudioSource;
  AudioClip flashlightClip, gunshot, foundBullet, noammo, radiosfx, papersfx, bandagesfx, takeItemSfx, dropSfx,
      malePain, femalePain;

  PlayerRay();

  // ---- local operations ----
  void SetCrosshairOn();
  void SetCrosshairOff();
  void OpenKeyHelperText(const std::string& key, const std::string& info);
  void CloseKeyHelperText();
  void OpenWarningText(const std::string& txt, float durinTime = kWarningSeconds);
  void CloseWarningText();
  void NoRay();
  /// Leaves the laptop seat if this player sits at a laptop in use.
  void ExitLaptop();
  /// The pause menu's resume control.
  void PauseMenuClosed();
  /// The pause menu's leave control: leaves the room; the menu follows.
  void PlayerGoMainMenu();
  void OpenDatabase();
  void CloseDatabase();
  void OpenSchoolContent();
  /// Leaves the seat, then moves the whole room to the school.
  void StartSchoolOperation();
  /// What "exitpaper" does: the pause menu, or closing the open note panels.
  void ExitPaper();

  // ---- what the object kinds use ----
  /// Shows the localized prompt of this English text with the key letter (hidden when the stored
  /// language is none of the ten).
  void ShowPrompt(const std::string& english);
  /// Shows the localized warning of this English text for kWarningSeconds.
  void ShowWarning(const std::string& english);
  /// Takes the laptop seat (the laptop is free).
  void TakeLaptopSeat(LaptopManager& laptop);
  /// Takes the school computer's seat (the computer is free).
  void TakeComputerSeat(ComputerManager& computer);
  /// Leaves the computer seat if this player sits at a computer in use; the hands take up a held
  /// weapon again.
  void ExitComputer();
  /// The same, forced by a hit or by being carried off; a carried player's hands stay as they are.
  void ReleaseComputerSeat(bool takeUpWeapon);
  // What "Interact" does at the school computer (the object kinds "computer", "case", "cdrom").
  /// Takes the computer's seat when it is free; otherwise the warning.
  void InteractComputer();
  /// Powers the computer on when it is off; otherwise the warning.
  void InteractComputerCase();
  /// Puts the CD into the open tray, or opens and closes the tray while the computer runs.
  void InteractCdRom();
  /// Opens a note panel unless it is open already, and marks the note read.
  void OpenDocumentPanel(GameObject& panel, Paper* paper);
  /// Plays a one-shot sound on the player's source.
  void PlaySound(const AudioClip& clip, float volume);

  // ---- RPCs (sent to all peers through this player's view) ----
  void SitChairRPC();
  void UpChairRPC();
  void OpenDatabaseRPC();
  void CloseDatabaseRPC();
  void OpenSchoolContentRPC();
  void StartSchoolOperationRPC();
  void OpenComputerRPC();
  void SitChairRPC2();
  void UpChairRPC2();
  void ChangeGarageRadio(bool _off);
  void CharacterLightController(bool openLight);
  void WeirdSfxTime(int32_t _sourceRand, int32_t clipRand);
  void TakeRitualItem(const std::string& _itemName);
  void PutRitualObjectRPC(const std::string& _objectName);

  // ---- the school level (its director's side of this component, in level/PlayerRayLevel.cpp) ----
  /// Every peer counts this player as arrived and re-runs the arrival check.
  void UpdateConnectedPlayerCount();
  void CheckAllPlayerIsLoading();
  /// Host: draws the safe code and sends it to every peer.
  void generatesavecode();
  void GenerateSafeCode(int code);
  void openraineffects();
  void OpenRainEffectRPC();
  void closeraineffects();
  void CloseRainEffectRPC();
  void TakeKey(std::string takeType);
  void OpenLock(std::string lockColor);
  void LoadGarageSceneMethod();
  void LoadGarageSceneMethodRPC();
  // What "Interact" does at the level's keys, locks, ritual items, altar and CD (the object
  // kinds "redkey" .., "redlock" .., "candle1" .., "satan" and "cd").
  /// Takes the key of a colour ("red", "blue", "yellow").
  void InteractKey(std::string colour);
  /// Opens the lock of a colour when the players hold its key; otherwise the warning.
  void InteractLock(std::string colour);
  void InteractRitualItem(std::string itemName);
  /// Places every carried ritual item on the altar, in the altar's order.
  void InteractAltar();
  /// Takes the format CD and moves the objectives on.
  void InteractCd();

  // ---- doors, the safe and the keypad (doors/PlayerRayDoors.cpp) ----
  void DoorInteract(int doorNumber);
  void OpenSafeRPC();
  void ErorrSfxForSave();
  void AddKeySafeSfx();
  /// The safe's right code: it opens on every peer.
  void OpenSafe();
  /// A wrong safe code: the error sound on every peer.
  void ErrorSafe();
  /// "Interact" at a door, cabinet door or the safe's door: a locked one warns and rattles here
  /// only; a resting one toggles on every peer.
  void InteractDoor(Door& door, const std::string& lockedWarning);
  /// "Interact" at a button of the safe, then the click on every peer.
  void InteractSafeNumber(int key);
  void InteractKeypad(int key);

  // ---- health, death and game over (interaction/PlayerRayHealth.cpp) ----
  /// Camera pivot of the doll form, close to the floor.
  static constexpr Vec3 kDollCamPivot{0, 0.6931f, 0.1728f};
  /// Sends this player's damage to every peer.
  void Damage(int _damage, bool playerisShotYou = false);
  void DamageRPC(int _damage, bool _playerisShotYou);
  void Die();
  void FreezeForDie();
  void dieanimtrigged();
  /// The owning peer announces the doll form.
  void ConvertToDoll();
  void ConvertToDollRPC();
  /// The evil doll strikes this (local) player: leaves the seat and, above 30 health, the look.
  void DollIsHitYou();
  /// Game over: the panel, and the host's garage load 3 s later.
  void loadgaragesceneRPC();
  void loadgaragescene();

  // ---- waking, carrying and hiding (interaction/PlayerRayWaking.cpp) ----
  void YouAreWaking(const std::string& _playerName);
  void WakingCanceled(const std::string& _playerName);
  void WakingCompleted(const std::string& _playerName);
  void YouAreWakingRPC(const std::string& _playerName);
  void WakingCanceledRPC(const std::string& _playerName);
  void WakingCompletedRPC(const std::string& _playerName);
  /// The clown takes this player: only the owning peer switches cameras and announces it.
  void Carried();
  void CarriedRPC();
  void DropPlayer();
  void DropPlayerRPC();
  /// Announces the hidden state only when it differs from the last one this peer sent.
  void ChangePlayerHideSituation(bool _hide);
  void ChangeHideSituationRPC(bool _hide);
  /// The per-frame part of hold-to-help while the prompt on a downed player is up.
  void HoldToHelp(PlayerRay& downed);

  // ---- weapons and consumables (interaction/PlayerRayWeapons.cpp) ----
  bool RevolverHeld() const;
  bool AxeHeld() const;
  bool canFire() const { return youcanFire; }
  /// What "Interact" does at a revolver, axe, bullet box or bandage under the ray.
  void InteractWeapon(GameObject& pickUp, bool axe);
  void InteractBullet(GameObject& box);
  void InteractBandage(GameObject& bandage);
  void TakeRevolver();
  void TakeAxe();
  void TakeRevolverRPC();
  void TakeAxeRPC();
  void CloseRevolverRPC(int _number);
  void CloseBulletRPC(int _bulletNumber);
  void CloseBandageRPC(int _number);
  void ShootRpc();
  void AxeHitRpc();
  void axehitrpc();
  void openyoucanfire();
  void DropItem(const std::string& _itemName, Vec3 dropPos);
  /// The axe's hit rules for what its blade touched; `ray` is the touched player's, if any.
  void AxeHittedSomething(ItemInfo& hittedItemInfo, PlayerRay* ray);

  // ---- read by the runner, tests and the client ----
  bool isMine() const;
  bool dollConverted() const { return dollconverted; }
  float shownHealth() const { return showingHealth; }
  float helperProgress() const { return wakeUpHelperCount; }
  const std::string& helpedPlayer() const { return diePlayerName; }
  bool pauseMenuOpen() const { return pauseMenu; }
  LaptopManager* seatedLaptop() const;
  ComputerManager* seatedComputer() const;
  /// The prompt text on screen ("" when the key prompt is closed).
  std::string shownPrompt() const;
  /// The warning on screen ("" when none).
  std::string shownWarning() const;
  float ambientTimer() const { return weirdSfxTimer; }
  float ambientTarget() const { return targetSfxCount; }

  static void Declare(net::NetworkCalls& calls);
  void Start() override;
  void Update() override;

  /// The pause menu, a seat or a note panel is up: the pointer must be free for it.
  bool NeedsPointer() const;

 private:
  static void DeclareLevel(net::NetworkCalls& calls);
  /// Registers with the level director, if this is a level, and announces the arrival.
  void ArriveInLevel();
  static void DeclareHealth(net::NetworkCalls& calls);
  static void DeclareDoors(net::NetworkCalls& calls);
  static void DeclareWeapons(net::NetworkCalls& calls);
  /// Each frame, with a weapon in hand and control: fire or swing on "hit", drop on "drop".
  void Weapons();
  void FireRevolver();
  void SwingAxe();
  void ShowHitMarkers(int count);
  HorrorAxe* ThirdPersonAxe() const;
  void HandTrigger(const char* trigger);
  void InteractionRay();
  void ReleaseLaptopSeat();
  static void DeclareComputer(net::NetworkCalls& calls);
  // The parts of taking and leaving a seat that the laptop and the computer share.
  void SitDown(GameObject* deviceCamera, GameObject* exitHint);
  void StandUp(GameObject* deviceCamera, GameObject* exitHint);
  void TakeSeatPlace(bool& used, GameObject* sitPosition, bool seatedHere);
  void LeaveSeatPlace(bool& used);
  void HealthBar();
  void HitLook();
  Routine HitLookRoutine();
  Routine DollConversion();
  void ShowDollBody();
  void SetOutline(bool on);
  void AmbientSoundTimer();
  AmbientSounds* FindAmbientSounds();
  void ShowDownAndHidden();
  bool WeaponHeld() const;
  void SetPauseMenu(bool open);
  /// The pointer is free while the pause menu, a seat or a note panel needs it, locked otherwise.
  void ApplyPointer();
  void SetItemInfo(const std::string& text);
  Animator* ThirdPersonAnimator() const;
  bool pauseMenu = false;
  Ref<LaptopManager> currentLaptopManager;
  Ref<ComputerManager> currentComputerManager;
  Vec3 lastPostBeforeSit;
  float showingHealth = 100;
  float wakeUpHelperCount = 0;
  std::string diePlayerName;
  bool wakeTrigger = false;
  bool hidesavedsituation = false;
  Quat hittedSavedRotation;
  bool dollconverted = false;
  bool youcanFire = true;
  float weirdSfxTimer = 0;
  float targetSfxCount = 0;
  // The last answer of the scene search for the ambient sounds, kept while the scene and its
  // object count stay the same.
  Ref<Component> ambientSoundsOwner_;
  uint64_t ambientSearchScene_ = 0;
  size_t ambientSearchObjects_ = 0;
  bool ambientSearched_ = false;
};

}  // namespace hb
