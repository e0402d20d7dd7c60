/*
 * Runs one player's frame: weapons, status display, interaction ray, flashlight, ambient sounds,
 * notes and pause menu, in the fixed order of Update. The ray reads an object's ItemInfo, looks
 * its tag up in the ObjectKindTable and runs that row, which calls back into methods here. What
 * other players must see is sent as an RPC and applied by its handler on each peer's copy of this
 * player. `freeze` and `die` link the parts: they stop the ray and decide what "exitpaper" does,
 * while ApplyPointer frees or locks the pointer from what is open at that moment.
 */
#include "game/interaction/PlayerRay.h"

#include "game/level/SchoolGameManager.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/AmbientSounds.h"
#include "game/interaction/DocumentPanels.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/ObjectKinds.h"
#include "game/interaction/Paper.h"
#include "game/lobby/GarageManager.h"
#include "game/lobby/GarageSceneNetworkManager.h"
#include "game/lobby/LaptopManager.h"
#include "game/lobby/SettingsPanel.h"
#include "game/player/FirstPersonController.h"
#include "game/text/MessageTable.h"
#include "net/Network.h"
#include "net/NetworkView.h"

namespace hb {

namespace {
constexpr int kFirstSfxMin = 60, kFirstSfxEnd = 90;  // the first interval: 60 to 89 s
constexpr int kNextSfxMin = 60, kNextSfxEnd = 70;    // every later one: 60 to 69 s
constexpr float kPaperVolume = 0.5f;

void SetActive(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}

// Searches inactive objects too, as a panel that is still hidden must be found. Null when the name
// is missing or the object lacks the component.
template <typename T>
T* SceneWidget(World& w, const char* name) {
  GameObject* g = w.FindIncludingInactive(name);
  return g ? g->GetComponent<T>() : nullptr;
}
}  // namespace

PlayerRay::PlayerRay() = default;



void PlayerRay::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("StartSchoolOperation", &PlayerRay::StartSchoolOperation);
  calls.Operation("ExitLaptop", &PlayerRay::ExitLaptop);
  calls.Operation("PauseMenuClosed", &PlayerRay::PauseMenuClosed);
  calls.Operation("PlayerGoMainMenu", &PlayerRay::PlayerGoMainMenu);
  calls.Operation("ExitPaper", &PlayerRay::ExitPaper);
  calls.Rpc("SitChairRPC", &PlayerRay::SitChairRPC, All, PlayerObject);
  calls.Rpc("UpChairRPC", &PlayerRay::UpChairRPC, All, PlayerObject);
  calls.Rpc("OpenDatabaseRPC", &PlayerRay::OpenDatabaseRPC, All, PlayerObject);
  calls.Rpc("CloseDatabaseRPC", &PlayerRay::CloseDatabaseRPC, All, PlayerObject);
  calls.Rpc("OpenSchoolContentRPC", &PlayerRay::OpenSchoolContentRPC, All, PlayerObject);
  calls.Rpc("StartSchoolOperationRPC", &PlayerRay::StartSchoolOperationRPC, All, PlayerObject);
  calls.Rpc("OpenComputerRPC", &PlayerRay::OpenComputerRPC, All, PlayerObject);
  calls.Rpc("ChangeGarageRadio", &PlayerRay::ChangeGarageRadio, All, PlayerObject);
  calls.Rpc("CharacterLightController", &PlayerRay::CharacterLightController, All, PlayerObject);
  calls.Rpc("WeirdSfxTime", &PlayerRay::WeirdSfxTime, All, PlayerObject);
  calls.Rpc("TakeRitualItem", &PlayerRay::TakeRitualItem, All, PlayerObject);
  calls.Rpc("PutRitualObjectRPC", &PlayerRay::PutRitualObjectRPC, All, PlayerObject);
  DeclareLevel(calls);
  DeclareHealth(calls);
  DeclareDoors(calls);
  DeclareWeapons(calls);
  DeclareComputer(calls);
}

// Runs on the owning peer only (the component is disabled on remote copies).
void PlayerRay::Start() {
  if (GameObject* c = canvas.get()) c->transform().SetParent(nullptr, false);
  targetSfxCount = static_cast<float>(world().random().Range(kFirstSfxMin, kFirstSfxEnd));
  youcanFire = true;
  // Links that are already set win; only missing ones are looked up by name.
  if (!loadingPanel) loadingPanel = world().FindIncludingInactive("loadingPanel");
  if (!loadingPercentTxt) loadingPercentTxt = SceneWidget<Text>(world(), "loadingPercentTxt");
  if (!loadingSlider) loadingSlider = SceneWidget<Slider>(world(), "loadingSlider");
  ArriveInLevel();
  ApplyPointer();
}

// Steps that belong to the evil doll join this order with it:
// bullets text, weapons, [down/hidden], [health bar], [exitcomputer], [ray], [flashlight],
// [ambient timer], [exitpaper], [hit look], heartbeat, [drop button], [close button].
void PlayerRay::Update() {
  if (revolverbulletTxt) revolverbulletTxt->text = std::to_string(bulletCount);
  Weapons();
  ShowDownAndHidden();
  HealthBar();
  const Input& in = world().input();
  if (in.GetButtonDown("exitcomputer")) {
    // Returns at once when no laptop is in use, so the button needs no check of its own.
    ReleaseLaptopSeat();
    ExitComputer();
  }
  InteractionRay();
  if (in.GetButtonDown("flashlight")) {
    // The wanted state is sent rather than a toggle, so a copy that had drifted apart agrees again
    // afterwards. A missing light, or one under an inactive parent, reads as off.
    bool lightOn = characterLight && characterLight->activeInHierarchy();
    net::Rpc(*this, &PlayerRay::CharacterLightController, !lightOn);
  }
  AmbientSoundTimer();
  if (in.GetButtonDown("exitpaper")) ExitPaper();
  HitLook();
  if (dropUI) dropUI->SetActive(WeaponHeld() && !freeze);
  DocumentPanels* docs = DocumentPanels::Instance();
  // Read after ExitPaper, so closing the last panel hides the button in the same frame.
  if (docs && closeDocumentObj) closeDocumentObj->SetActive(docs->FirstOpen() != nullptr);
}

void PlayerRay::ShowDownAndHidden() {
  // `die` alone means down but still open to help; `realdie` ends that, and the panel with it.
  SetActive(helpPanel, die && !realdie);
  SetActive(hideIcon, hide);
}

bool PlayerRay::WeaponHeld() const { return RevolverHeld() || AxeHeld(); }

// ---- the interaction ray ----

void PlayerRay::InteractionRay() {
  bool hit = false;
  if (GameObject* pivot = myCamPivot.get())
    hit = Physics::Raycast(pivot->transform().position(), pivot->transform().forward(), _hit, kRayLength, rayLayer);
  // A frozen or down player has no target even if the cast hit something. NoRay also closes the
  // prompt, which cancels a help in progress.
  if (!hit || freeze || die) return NoRay();
  GameObject* object = _hit.gameObject();
  ItemInfo* info = object ? object->GetComponent<ItemInfo>() : nullptr;
  // An object without an ItemInfo counts as no target: the tag, name, crosshair and prompt of the
  // last frame are cleared so that they don't linger.
  if (!info) {
    itemTag.clear();
    SetItemInfo("");
    SetCrosshairOff();
    return;
  }
  itemTag = info->itemTag;
  SetItemInfo(info->showedItemInfo);
  SetCrosshairOn();
  const ObjectKind* kind = ObjectKindTable::Of(world()).Find(itemTag);
  // A tag without a row still shows the object's name and the lit crosshair, but has no prompt and
  // no action.
  if (!kind) return CloseKeyHelperText();
  RayTarget target{*this, *object, *info};
  std::string prompt = kind->prompt ? kind->prompt(target) : std::string();
  if (prompt.empty()) CloseKeyHelperText();
  else ShowPrompt(prompt);
  // `interact` runs even when the prompt is empty, while `whileShown` needs one. The prompt was
  // worked out before `interact`, so a change made by the key press affects `whileShown` only from
  // the next frame.
  if (world().input().GetButtonDown("Interact") && kind->interact) kind->interact(target);
  if (!prompt.empty() && kind->whileShown) kind->whileShown(target);
}

void PlayerRay::SetItemInfo(const std::string& text) {
  if (itemInfoTxt) itemInfoTxt->text = text;
  SetActive(itemInfoStrip, !text.empty());
}

void PlayerRay::ShowPrompt(const std::string& english) {
  // Without a text for the message the prompt closes, so the text of the object pointed at before
  // does not stay up.
  if (auto text = LocalizedMessage(world(), english)) OpenKeyHelperText(kInteractKey, *text);
  else CloseKeyHelperText();
}

void PlayerRay::ShowWarning(const std::string& english) {
  // Without a text nothing changes: a warning already on screen keeps its words and its remaining
  // time.
  if (auto text = LocalizedMessage(world(), english)) OpenWarningText(*text, kWarningSeconds);
}

void PlayerRay::SetCrosshairOn() {
  if (crosshairImage) crosshairImage->sprite = crosshairOn;
}

// Closes the prompt as well, so losing the target cannot leave a prompt or a half-filled help bar
// behind.
void PlayerRay::SetCrosshairOff() {
  if (crosshairImage) crosshairImage->sprite = crosshairOff;
  CloseKeyHelperText();
}

void PlayerRay::OpenKeyHelperText(const std::string& key, const std::string& info) {
  if (keyTxt) keyTxt->text = key;
  if (keyinfotxt) keyinfotxt->text = info;
  if (keyHelperAnim) keyHelperAnim->SetBool("keyhelper", true);
}

// A hold-to-help under way ends with the prompt: the downed player's timer is cancelled too.
void PlayerRay::CloseKeyHelperText() {
  if (keyHelperAnim) keyHelperAnim->SetBool("keyhelper", false);
  // The name is used before it is cleared. NoRay gets here twice in each frame without a target,
  // and the empty name keeps the cancel from being repeated.
  if (!diePlayerName.empty()) WakingCanceled(diePlayerName);
  diePlayerName.clear();
  wakeUpHelperCount = 0;
  if (wakeUpImage) wakeUpImage->fillAmount = 0;
  SetActive(wakeUpPanel, false);
  wakeTrigger = false;
}

void PlayerRay::OpenWarningText(const std::string& txt, float durinTime) {
  // The earlier timer has to go first. With two warnings of 3 s opened one second apart, it would
  // otherwise close the second one after only 2 s.
  CancelInvoke("CloseWarningText");
  if (warningTxt) warningTxt->text = txt;
  if (warningAnim) warningAnim->SetBool("warning", true);
  Invoke("CloseWarningText", durinTime, [this] { CloseWarningText(); });
}

void PlayerRay::CloseWarningText() {
  if (warningAnim) warningAnim->SetBool("warning", false);
}

void PlayerRay::NoRay() {
  itemTag.clear();
  SetItemInfo("");
  SetCrosshairOff();
  CloseKeyHelperText();
}

std::string PlayerRay::shownPrompt() const {
  // Closing a prompt leaves its last words in the text widget, so the animator's bool tells
  // whether they are showing.
  bool open = keyHelperAnim && keyHelperAnim->GetBool("keyhelper");
  return open && keyinfotxt ? keyinfotxt->text : std::string();
}

std::string PlayerRay::shownWarning() const {
  bool open = warningAnim && warningAnim->GetBool("warning");
  return open && warningTxt ? warningTxt->text : std::string();
}

void PlayerRay::PlaySound(const AudioClip& clip, float volume) {
  if (playerAudioSource && !clip.empty()) playerAudioSource->PlayOneShot(clip, volume);
}

// ---- the laptop seat ----

LaptopManager* PlayerRay::seatedLaptop() const { return currentLaptopManager.get(); }

void PlayerRay::TakeLaptopSeat(LaptopManager& laptop) {
  // Set before SitChairRPC is sent: its handler takes a held laptop as the sign of the seated
  // peer, whose return position SitDown has already stored. ApplyPointer inside SitDown also needs
  // it to free the pointer.
  currentLaptopManager = &laptop;
  laptop.playerRay = this;
  GarageManager* g = GarageManager::Instance();
  SitDown(laptop.laptopCamera.get(), g ? g->computerExitInfo.get() : nullptr);
  net::Rpc(*this, &PlayerRay::SitChairRPC);
  if (cnvs) cnvs->SetEnabled(false);
}

void PlayerRay::ReleaseLaptopSeat() {
  LaptopManager* laptop = currentLaptopManager.get();
  // SitChairRPC sets `laptopisUsed`, so a release before that handler has run is ignored and the
  // player stays seated.
  if (!laptop || !laptop->laptopisUsed) return;
  // Cleared before ApplyPointer, since a held laptop counts as a need for the pointer and would
  // keep it free after standing up.
  currentLaptopManager = nullptr;
  GarageManager* g = GarageManager::Instance();
  StandUp(laptop->laptopCamera.get(), g ? g->computerExitInfo.get() : nullptr);
  net::Rpc(*this, &PlayerRay::UpChairRPC);
  if (cnvs) cnvs->SetEnabled(true);
  ApplyPointer();
}

// The seated view looks at the device's screen; the body stays where it stood.
void PlayerRay::SitDown(GameObject* deviceCamera, GameObject* exitHint) {
  freeze = true;
  SetActive(playerCamera, false);
  if (deviceCamera) deviceCamera->SetActive(true);
  if (characterCapsule) characterCapsule->SetEnabled(false);
  // Taken before the seat RPC moves the body; standing up returns the player to this spot.
  lastPostBeforeSit = transform().position();
  if (crosshairImage) crosshairImage->SetEnabled(false);
  if (exitHint) exitHint->SetActive(true);
  ApplyPointer();
}

// Leaves the pointer as it is: the caller first lets go of its device and then calls ApplyPointer,
// as ReleaseLaptopSeat does.
void PlayerRay::StandUp(GameObject* deviceCamera, GameObject* exitHint) {
  SetActive(playerCamera, true);
  if (deviceCamera) deviceCamera->SetActive(false);
  freeze = false;
  // The body goes back while the capsule is still off, so the controller comes on again at the
  // place where the player sat down.
  transform().SetPosition(lastPostBeforeSit);
  if (characterCapsule) characterCapsule->SetEnabled(true);
  if (crosshairImage) crosshairImage->SetEnabled(true);
  if (exitHint) exitHint->SetActive(false);
}

void PlayerRay::ExitLaptop() { ReleaseLaptopSeat(); }

Animator* PlayerRay::ThirdPersonAnimator() const { return fpsCharacter ? fpsCharacter->tpsAnim.get() : nullptr; }

// Every peer remembers where the player stood, so that standing up puts every copy back there
// (only the seated peer has taken the position before sending).
void PlayerRay::TakeSeatPlace(bool& used, GameObject* sitPosition, bool seatedHere) {
  used = true;
  if (!seatedHere) lastPostBeforeSit = transform().position();
  // Without a seat position the copy stays where it is, but the seat still counts as used and the
  // sit animation still plays.
  if (sitPosition) {
    transform().SetPosition(sitPosition->transform().position());
    transform().SetRotation(sitPosition->transform().rotation());
  }
  if (Animator* tps = ThirdPersonAnimator()) tps->SetTrigger("sit");
}

void PlayerRay::LeaveSeatPlace(bool& used) {
  used = false;
  // On the seated peer StandUp has already made this move, and repeating it lands on the same
  // spot. The other peers use the position they stored in TakeSeatPlace.
  transform().SetPosition(lastPostBeforeSit);
  if (Animator* tps = ThirdPersonAnimator()) tps->SetTrigger("reset");
}

void PlayerRay::SitChairRPC() {
  if (LaptopManager* laptop = LaptopManager::Instance())
    TakeSeatPlace(laptop->laptopisUsed, laptop->sitPosition.get(), currentLaptopManager.get() != nullptr);
}

void PlayerRay::UpChairRPC() {
  if (LaptopManager* laptop = LaptopManager::Instance()) LeaveSeatPlace(laptop->laptopisUsed);
}

// ---- the laptop screen ----

void PlayerRay::OpenDatabase() { net::Rpc(*this, &PlayerRay::OpenDatabaseRPC); }
void PlayerRay::CloseDatabase() { net::Rpc(*this, &PlayerRay::CloseDatabaseRPC); }
void PlayerRay::OpenSchoolContent() { net::Rpc(*this, &PlayerRay::OpenSchoolContentRPC); }

void PlayerRay::StartSchoolOperation() {
  // The seat is given up first, so that a seated player has the own camera back and is no longer
  // frozen when loading starts.
  ExitLaptop();
  net::Rpc(*this, &PlayerRay::StartSchoolOperationRPC);
}

void PlayerRay::OpenDatabaseRPC() {
  if (LaptopManager* l = LaptopManager::Instance()) SetActive(l->databasePanel, true);
}

void PlayerRay::CloseDatabaseRPC() {
  if (LaptopManager* l = LaptopManager::Instance()) SetActive(l->databasePanel, false);
}

void PlayerRay::OpenSchoolContentRPC() {
  if (LaptopManager* l = LaptopManager::Instance()) SetActive(l->schoolContent, true);
}

// Every peer moves itself: it shows its loading panel, hands the panel's text and slider to the
// garage's progress display and loads the school level through the networking service. The
// handler runs on the sender's copy, whose scene links a remote copy never resolved: the scene's
// own panel is used then.
void PlayerRay::StartSchoolOperationRPC() {
  GameObject* panel = loadingPanel ? loadingPanel.get() : world().FindIncludingInactive("loadingPanel");
  Text* percent = loadingPercentTxt ? loadingPercentTxt.get() : SceneWidget<Text>(world(), "loadingPercentTxt");
  Slider* slider = loadingSlider ? loadingSlider.get() : SceneWidget<Slider>(world(), "loadingSlider");
  if (panel) {
    panel->SetActive(true);
    if (auto* anim = panel->GetComponent<Animator>()) anim->Play("Panel In");
  }
  // Comes before the load, so the progress display has its widgets from the start. Either of them
  // may be null if the scene has none.
  if (GarageSceneNetworkManager* g = GarageSceneNetworkManager::Instance()) g->OpenSchoolScene(percent, slider);
  if (net::Network* n = net::Network::Of(world())) n->LoadLevel("SchoolSun");
  else world().scenes().Load("SchoolSun");
}

// ---- relays ----

void PlayerRay::OpenComputerRPC() { world().CallOperation("ComputerManager.OpenComputer"); }

// The argument is true when the radio is to come on, despite its name: the radio's row sends false
// only at its "on" volume.
void PlayerRay::ChangeGarageRadio(bool _off) {
  if (GarageManager* g = GarageManager::Instance()) g->SetRadio(_off);
}

void PlayerRay::CharacterLightController(bool openLight) {
  SetActive(characterLight, openLight);
  SetActive(lightBeam, openLight);
  PlaySound(flashlightClip, 1);
}

// The host drew both numbers from its own counts, so they name the same sound here only if this
// peer's sources and clips are in the same order.
void PlayerRay::WeirdSfxTime(int32_t _sourceRand, int32_t clipRand) {
  if (auto* sounds = world().FindObjectOfType<AmbientSounds>()) sounds->PlaySfx(_sourceRand, clipRand);
}

void PlayerRay::TakeRitualItem(const std::string& _itemName) {
  if (SchoolGameManager* d = SchoolGameManager::Instance()) d->TakeRitualItem(_itemName);
  PlaySound(takeItemSfx, 1);
}

void PlayerRay::PutRitualObjectRPC(const std::string& _objectName) {
  if (SchoolGameManager* d = SchoolGameManager::Instance()) d->PlaceObject(_objectName);
}

// The host draws every ambient sound; the other peers only play what it sends.
// The scene search walks every object of a level, so its answer is kept until the scene or its
// number of objects changes, or the object found goes away.
AmbientSounds* PlayerRay::FindAmbientSounds() {
  // An object found earlier that is still active is the answer, whatever has changed in the scene
  // around it.
  if (Component* owner = ambientSoundsOwner_.get(); owner && owner->gameObject().activeInHierarchy())
    return dynamic_cast<AmbientSounds*>(owner);
  World& w = world();
  // This serves the remembered miss: with the same scene, the same object count and nothing held,
  // the answer is null again without a search. If the held object has merely become inactive, the
  // search runs anyway.
  const bool unchanged = ambientSearched_ && ambientSearchScene_ == w.scenes().generation() &&
                         ambientSearchObjects_ == w.objects().size();
  if (unchanged && !ambientSoundsOwner_) return nullptr;
  AmbientSounds* found = w.FindObjectOfType<AmbientSounds>();
  // A failed search gives null here too, so a miss is stored as an empty reference beside the
  // scene and count it was made for.
  ambientSoundsOwner_ = dynamic_cast<Component*>(found);
  ambientSearched_ = true;
  ambientSearchScene_ = w.scenes().generation();
  ambientSearchObjects_ = w.objects().size();
  return found;
}

void PlayerRay::AmbientSoundTimer() {
  net::Network* n = net::Network::Of(world());
  // Without a network this peer does the host's part. Update runs only for a peer's own player, so
  // in a room the host's player alone keeps the countdown.
  if (n && !n->IsRoomHost()) return;
  AmbientSounds* sounds = FindAmbientSounds();
  // Time counts only while there is something to play, and the draws below need both counts above
  // zero, as an empty range has no valid index.
  if (!sounds || sounds->sourceCount() <= 0 || sounds->clipCount() <= 0) return;
  weirdSfxTimer += world().time().deltaTime;
  if (weirdSfxTimer < targetSfxCount) return;
  weirdSfxTimer = 0;
  Random& r = world().random();
  targetSfxCount = static_cast<float>(r.Range(kNextSfxMin, kNextSfxEnd));
  // The upper bound is left out of the draw: four sources give 0 to 3.
  int source = r.Range(0, sounds->sourceCount());
  int clip = r.Range(0, sounds->clipCount());
  net::Rpc(*this, &PlayerRay::WeirdSfxTime, source, clip);
}

// ---- notes and the pause menu ----

void PlayerRay::OpenDocumentPanel(GameObject& panel, Paper* paper) {
  // A panel that is already up returns before the sound, so pointing at its note again does not
  // replay it.
  if (panel.activeSelf()) return;
  PlaySound(papersfx, kPaperVolume);
  panel.SetActive(true);
  // From the next frame this stops the ray, which closes the prompt and keeps a second note from
  // being opened over this one. ExitPaper lifts it.
  freeze = true;
  if (paper) paper->readed = true;
  // Must follow the activation, because the pointer is freed by finding an active panel.
  ApplyPointer();
}

void PlayerRay::SetPauseMenu(bool open) {
  pauseMenu = open;
  if (escapeAnim) escapeAnim->gameObject().SetActive(open);
  // Settings are reached over the menu and would otherwise stay on screen once it is gone.
  if (!open && settingsPanel && settingsPanel->gameObject().activeSelf()) settingsPanel->Close();
}

// A player carried by the clown counts as down here once the clown exists.
void PlayerRay::ExitPaper() {
  const bool carried = false;
  DocumentPanels* docs = DocumentPanels::Instance();
  // The first branch that fits takes the press. A free player gets the menu and is frozen; an open
  // menu closes and unfreezes; a down player only toggles the menu and keeps `freeze` as it was; a
  // frozen player without the menu closes a note, or else the cage lock. Someone frozen at the
  // laptop with no panel open matches none of these, so the press changes nothing.
  if (!freeze && !die) {
    SetPauseMenu(true);
    freeze = true;
  } else if (pauseMenu && !die) {
    SetPauseMenu(false);
    freeze = false;
  } else if (die || carried) {
    SetPauseMenu(!pauseMenu);
  } else if (docs) {
    if (GameObject* reading = docs->FirstOpenReading()) {
      reading->SetActive(false);
      freeze = false;
      PlaySound(papersfx, kPaperVolume);
    } else if (GameObject* cage = docs->openCageLockPanel.get(); cage && cage->activeSelf()) {
      cage->SetActive(false);
      freeze = false;
    }
  }
  // Whatever the branch did, the first panel still active is closed as well. For a down player,
  // whose branch touches only the menu, this is what shuts the note that was being read. `freeze`
  // stays as the branch left it.
  if (docs)
    if (GameObject* still = docs->FirstOpen()) still->SetActive(false);
  ApplyPointer();
}

void PlayerRay::PauseMenuClosed() {
  if (pauseMenu) {
    SetPauseMenu(false);
    // A down player stays frozen if already so; closing the menu must not give back control.
    if (!die) freeze = false;
  } else if (die) {
    // With the menu already shut, the same call opens it for a down player and leaves everyone
    // else's menu closed.
    SetPauseMenu(true);
  }
  ApplyPointer();
}

void PlayerRay::PlayerGoMainMenu() {
  if (net::Network* n = net::Network::Of(world())) n->LeaveRoom();
}

// Only the owning peer steers the pointer; a down player's closed menu hides and locks it too.
bool PlayerRay::NeedsPointer() const {
  DocumentPanels* docs = DocumentPanels::Instance();
  // Any one of these is enough: closing a note while the pause menu is up leaves the pointer free.
  return pauseMenu || currentLaptopManager || currentComputerManager || (docs && docs->FirstOpen());
}

void PlayerRay::ApplyPointer() {
  if (!enabled()) return;
  const bool free = NeedsPointer();
  Input& in = world().input();
  in.pointerLocked = !free;
  in.pointerVisible = free;
}

}  // namespace hb
