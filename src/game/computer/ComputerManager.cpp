/*
 * Runs the computer as a set of panels switched on and off, with screen clicks sent through RPCs
 * that each peer applies to its own copy. Control goes from OpenComputer into a timed boot, which
 * ends at the desktop or at the serial panel. A correct key shows the formatting panel, Update
 * advances it to 100, and ResetComputer marks the machine fixed and boots again. Opening the tray
 * during installation, or clicking mail before the repair, ends in the blue screen.
 * myComputerOpenRoutine holds the one boot in progress, so whatever interrupts a boot has to call
 * StopBoot.
 */
#include "game/computer/ComputerManager.h"

#include <cstdio>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/computer/ComputerObjectKinds.h"
#include "game/doors/Keypad.h"
#include "game/interaction/ObjectKinds.h"
#include "game/interaction/PlayerRay.h"
#include "game/level/QuestPanel.h"
#include "game/level/SchoolGameManager.h"
#include "net/Network.h"
#include "net/NetworkView.h"

namespace hb {

namespace {

void SetActive(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}
bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }

// Play without a network or outside a room counts as hosting, so the level timers still run there.
bool IsRoomHost(World& w) {
  net::Network* n = net::Network::Of(w);
  return !n || !n->InRoom() || n->IsRoomHost();
}

}  // namespace

void ComputerManager::Declare(net::NetworkCalls& calls) {
  using enum net::RpcTarget;
  using enum net::ViewKind;
  calls.Operation("GenerateSerialKeyTime", &ComputerManager::GenerateSerialKeyTime);
  calls.Operation("OpenComputer", &ComputerManager::OpenComputer);
  calls.Operation("ROMINTERACT", &ComputerManager::ROMINTERACT);
  calls.Operation("DropCD", &ComputerManager::DropCD);
  calls.Operation("ClickedMailButton", &ComputerManager::ClickedMailButton);
  calls.Operation("OpenMessagePanel", &ComputerManager::OpenMessagePanel);
  calls.Operation("CloseMainPanel", &ComputerManager::CloseMainPanel);
  calls.Operation("OpenXXXPanel", &ComputerManager::OpenXXXPanel);
  // Differs only by a capital from the OpenDoYouWantPanel RPC below: this one sends, that one
  // shows the panel.
  calls.Operation("OpenDoyouWantPanel", &ComputerManager::OpenDoyouWantPanel);
  calls.Operation("NextButton", &ComputerManager::NextButton);
  calls.Operation("ExitComputer", &ComputerManager::ExitComputer);
  calls.Operation("ResetComputer", &ComputerManager::ResetComputer);
  calls.Rpc("GenerateNewSerialkey", &ComputerManager::GenerateNewSerialkey, All, Scene);
  calls.Rpc("OpenAllDollsRPC", &ComputerManager::OpenAllDollsRPC, All, Scene);
  calls.Rpc("StartBellRPC", &ComputerManager::StartBellRPC, All, Scene);
  calls.Rpc("OpenMailPanelRPC", &ComputerManager::OpenMailPanelRPC, All, Scene);
  calls.Rpc("OpenBlueScreenError", &ComputerManager::OpenBlueScreenError, All, Scene);
  calls.Rpc("OpenMessagePanelRPC", &ComputerManager::OpenMessagePanelRPC, All, Scene);
  calls.Rpc("CloseMainPanelRPC", &ComputerManager::CloseMainPanelRPC, All, Scene);
  calls.Rpc("OpenXXXPanelRPC", &ComputerManager::OpenXXXPanelRPC, All, Scene);
  calls.Rpc("OpenDoYouWantPanel", &ComputerManager::OpenDoYouWantPanel, All, Scene);
  calls.Rpc("OpenCdRoomRPC", &ComputerManager::OpenCdRoomRPC, All, Scene);
  calls.Rpc("CloseCdRoomRPC", &ComputerManager::CloseCdRoomRPC, All, Scene);
  calls.Rpc("DropCDRPC", &ComputerManager::DropCDRPC, All, Scene);
  calls.Rpc("NextButtonSerialCorretRpc", &ComputerManager::NextButtonSerialCorretRpc, All, Scene);
  calls.Rpc("NextButtonSerialWrongRpc", &ComputerManager::NextButtonSerialWrongRpc, All, Scene);
}

void ComputerManager::Awake() {
  draws_.Seed(world().seed() ^ 0xc0a1e5ce11b0a7d5ull);
  ObjectKindTable& kinds = ObjectKindTable::Of(world());
  // The returned vector lives until the loop ends, so its rows can be moved out instead of copied.
  for (ObjectKind& k : ComputerObjectKinds()) kinds.Add(std::move(k));
}

void ComputerManager::Update() {
  // Acts only when the fan and the flag disagree, so Play is called once per power-on and not
  // every frame.
  if (AudioSource* fan = computerFanSource.get(); fan && fan->enabled() != computerIsOpened) {
    fan->SetEnabled(computerIsOpened);
    if (computerIsOpened) fan->Play();
  }
  if (Canvas* screen = screenCanvas.get(); screen && screen->enabled() != Shown(laptopCamera))
    screen->SetEnabled(Shown(laptopCamera));
  // The panel's visibility is the switch for formatting: showing it starts the progress on this
  // peer and hiding it stops it.
  if (Shown(FormatLoadingPanel)) FormattingStep(world().time().deltaTime);
}

// ---- the host's timers ----

void ComputerManager::GenerateSerialKeyTime() {
  if (!IsRoomHost(world())) return;
  SchoolGameManager* level = SchoolGameManager::Instance();
  const float bell = level && level->hardcoreMode ? kBellDelayHardcore : kBellDelay;
  Invoke("generateserialkey", kSerialKeyDelay, [this] { generateserialkey(); });
  Invoke("OpenAllDolls", kDollsDelay, [this] { OpenAllDolls(); });
  Invoke("StartBell", bell, [this] { StartBell(); });
}

// Eight draws and a dash before the fifth give nine characters. An empty alphabet returns an empty
// key, since there is no index to draw.
std::string ComputerManager::DrawSerialKey(Random& random, const std::string& alphabet) {
  std::string key;
  if (alphabet.empty()) return key;
  const int n = static_cast<int>(alphabet.size());
  for (int i = 0; i < 8; ++i) {
    if (i == 4) key += '-';
    key += alphabet[static_cast<size_t>(random.Range(0, n))];
  }
  return key;
}

void ComputerManager::generateserialkey() {
  // The key is drawn before the code; swapping the two would change the results for a given seed.
  // The highest code is 999998, as the end is excluded.
  std::string key = DrawSerialKey(draws_, chars);
  int code = draws_.Range(kLabCodeMin, kLabCodeEnd);
  net::Rpc(*this, &ComputerManager::GenerateNewSerialkey, key, code);
}

void ComputerManager::OpenAllDolls() { net::Rpc(*this, &ComputerManager::OpenAllDollsRPC); }
void ComputerManager::StartBell() { net::Rpc(*this, &ComputerManager::StartBellRPC); }

// Peers take the host's values rather than drawing their own. NextButton compares against serial,
// and the keypad gets the same code the label shows.
void ComputerManager::GenerateNewSerialkey(const std::string& _key, int _keyCode) {
  serial = _key;
  if (serialKey1Txt) serialKey1Txt->text = _key;
  if (serialKey2Txt) serialKey2Txt->text = _key;
  labKeyCode = _keyCode;
  if (labkeyCodeTxt) labkeyCodeTxt->text = std::to_string(_keyCode);
  if (Keypad* keypad = Keypad::Instance()) keypad->SetLabKeyCode(_keyCode);
}

void ComputerManager::OpenAllDollsRPC() {
  for (const Ref<GameObject>& d : allDolls) SetActive(d, true);
}

void ComputerManager::StartBellRPC() {
  if (SchoolGameManager* level = SchoolGameManager::Instance()) level->opengamebell();
}

// ---- boot ----

// Two players may press the case at once (each saw it off): the second boot replaces the first.
void ComputerManager::OpenComputer() {
  SetActive(blueScreenErrorPanel, false);
  computerIsOpened = true;
  StopBoot();
  myComputerOpenRoutine = StartRoutine(ComputerOpenRoutine());
}

// Zero means no boot is running; the id is cleared so that a later call doesn't stop the same
// routine again.
void ComputerManager::StopBoot() {
  if (myComputerOpenRoutine) StopRoutine(myComputerOpenRoutine);
  myComputerOpenRoutine = 0;
}

Routine ComputerManager::ComputerOpenRoutine() {
  SetActive(bootPanel, true);
  // Read once per boot, so ResetComputer has to set computerIsFixed before it calls OpenComputer.
  SetActive(xxxButton, computerIsFixed);
  co_await Wait(kBootSeconds);
  SetActive(bootPanel, false);
  // Checked after the boot wait, so a CD inserted or a tray closed in those 10 seconds still
  // counts. The desktop follows 14 seconds after power-on (10 + 4), the serial panel 22 (10 + 12).
  if (!Shown(cdInDrive) || computerIsFixed || trayOpen()) {
    SetActive(LoadingPanel, true);
    co_await Wait(kLoadingSeconds);
    SetActive(LoadingPanel, false);
    SetActive(mainPanel, true);
  } else {
    SetActive(formatScreen, true);
    SetActive(buildWindowsPanel, true);
    co_await Wait(kInstallSeconds);
    SetActive(buildWindowsPanel, false);
    SetActive(SerialPanel, true);
  }
  // The boot ended by itself, so StopBoot has nothing left to stop.
  myComputerOpenRoutine = 0;
}

// The crash also ends a boot still under way on this peer: a mail click on another peer's desktop
// can arrive while this peer's copy of the boot has not reached the desktop yet.
void ComputerManager::OpenBlueScreenError() {
  StopBoot();
  SetActive(bootPanel, false);
  SetActive(LoadingPanel, false);
  SetActive(mainPanel, false);
  SetActive(blueScreenErrorPanel, true);
  computerIsOpened = false;
  loadingTimer = 0;
}

// ---- serial key and formatting ----

void ComputerManager::NextButton() {
  InputField* field = serialInputfield.get();
  // While the wrong-key notice is up, further presses are ignored.
  if (!field || field->text().empty() || Shown(wrongSerial)) return;
  // The calling peer alone judges the key, by exact match, dash included; a wrong one is sent
  // along so that the other screens show the same text.
  if (field->text() == serial) net::Rpc(*this, &ComputerManager::NextButtonSerialCorretRpc);
  else net::Rpc(*this, &ComputerManager::NextButtonSerialWrongRpc, field->text());
}

void ComputerManager::NextButtonSerialCorretRpc() {
  SetActive(SerialPanel, false);
  SetActive(FormatLoadingPanel, true);
}

void ComputerManager::NextButtonSerialWrongRpc(const std::string& _serial) {
  if (serialInputfield) serialInputfield->SetText(_serial);
  SetActive(wrongSerial, true);
  // Without the cancel, the timer of an earlier notice could close this one before its 2 seconds
  // are up.
  CancelInvoke("closeWrongSerial");
  Invoke("closeWrongSerial", kWrongSerialSeconds, [this] { closeWrongSerial(); });
}

void ComputerManager::closeWrongSerial() { SetActive(wrongSerial, false); }

// The shown figure stops at 100 however far the last frame's step went past it.
void ComputerManager::FormattingStep(float dt) {
  // The bar is filled before the step is added, so it trails the text by one frame; 45 gives 0.45.
  if (computerFormatLoadingImage) computerFormatLoadingImage->fillAmount = loadingTimer * 0.01f;
  loadingTimer += dt * kFormatRate;
  if (percentTxt) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%%%.1f", static_cast<double>(loadingTimer < 100 ? loadingTimer : 100));
    percentTxt->text = buf;
  }
  if (loadingTimer < 100) return;
  // Hiding the panel stops Update from calling here again, so the completion steps run once per
  // formatting.
  SetActive(FormatLoadingPanel, false);
  SetActive(ComputerIsFixedPanel, true);
  Invoke("ResetComputer", kRepairedSeconds, [this] { ResetComputer(); });
  if (QuestPanel* quests = QuestPanel::Instance()) quests->ObjectiveCompleted(6);
}

void ComputerManager::ResetComputer() {
  StopBoot();
  SetActive(mainPanel, false);
  computerIsOpened = false;
  loadingTimer = 0;
  SetActive(formatScreen, false);
  SetActive(buildWindowsPanel, false);
  SetActive(SerialPanel, false);
  SetActive(FormatLoadingPanel, false);
  SetActive(ComputerIsFixedPanel, false);
  computerIsFixed = true;
  // The flag goes off and on within one call, so Update never sees it false and the fan isn't
  // interrupted.
  OpenComputer();
}

// ---- the drive ----

bool ComputerManager::trayOpen() const { return cdRoom && cdRoom->GetBool("open"); }

bool ComputerManager::CanTakeCd() const {
  SchoolGameManager* level = SchoolGameManager::Instance();
  return !Shown(cdInDrive) && level && level->hasFormatCd && trayOpen();
}

void ComputerManager::ROMINTERACT() {
  if (!interactable) return;
  // Sends the wanted state rather than a toggle, so peers whose trays differ end up alike.
  if (trayOpen()) net::Rpc(*this, &ComputerManager::CloseCdRoomRPC);
  else net::Rpc(*this, &ComputerManager::OpenCdRoomRPC);
}

void ComputerManager::DropCD() { net::Rpc(*this, &ComputerManager::DropCDRPC); }

// Runs inside both tray RPCs, so one player's press blocks the button for everyone. Each command
// restarts the 1.2 seconds.
void ComputerManager::TrayLock() {
  interactable = false;
  CancelInvoke("openinteractable");
  Invoke("openinteractable", kTrayLockSeconds, [this] { openinteractable(); });
}

void ComputerManager::openinteractable() { interactable = true; }

void ComputerManager::OpenCdRoomRPC() {
  TrayLock();
  if (cdRoom) cdRoom->SetBool("open", true);
  if (cdRomSource) cdRomSource->PlayOneShot(cdRomOpenSfx, 1);
  // formatScreen stays on through the whole installation, so it tells whether opening the tray
  // interrupts one; otherwise the tray just opens.
  if (!Shown(formatScreen)) return;
  StopBoot();
  SetActive(formatScreen, false);
  SetActive(buildWindowsPanel, false);
  SetActive(SerialPanel, false);
  SetActive(FormatLoadingPanel, false);
  if (serialInputfield) serialInputfield->SetText("");
  OpenBlueScreenError();
}

void ComputerManager::CloseCdRoomRPC() {
  TrayLock();
  if (cdRoom) cdRoom->SetBool("open", false);
  if (cdRomSource) cdRomSource->PlayOneShot(cdRomCloseSfx, 1);
}

// Nothing in this class takes the CD out again; after the repair the boot reaches the desktop
// because computerIsFixed is tested too.
void ComputerManager::DropCDRPC() { SetActive(cdInDrive, true); }

// ---- desktop ----

void ComputerManager::ClickedMailButton() {
  if (computerIsFixed) {
    net::Rpc(*this, &ComputerManager::OpenMailPanelRPC);
    return;
  }
  // The crash goes to every peer, while the quest call below is made only on the one that clicked.
  net::Rpc(*this, &ComputerManager::OpenBlueScreenError);
  if (QuestPanel* quests = QuestPanel::Instance()) quests->OpenObjective(5);
}

void ComputerManager::OpenMailPanelRPC() { SetActive(mailPanel, true); }

void ComputerManager::OpenMessagePanel(int _number) { net::Rpc(*this, &ComputerManager::OpenMessagePanelRPC, _number); }

// The index comes from another peer: one outside the list is dropped with a log line.
void ComputerManager::OpenMessagePanelRPC(int number) {
  if (number < 0 || static_cast<size_t>(number) >= messagesPanel.size()) {
    world().log().Write("MAIL MESSAGE OUT OF RANGE: " + std::to_string(number));
    return;
  }
  for (const Ref<GameObject>& m : messagesPanel) SetActive(m, false);
  SetActive(messagesPanel[static_cast<size_t>(number)], true);
}

void ComputerManager::CloseMainPanel() { net::Rpc(*this, &ComputerManager::CloseMainPanelRPC); }
// Hides mailPanel; mainPanel, the desktop itself, stays on.
void ComputerManager::CloseMainPanelRPC() { SetActive(mailPanel, false); }
void ComputerManager::OpenXXXPanel() { net::Rpc(*this, &ComputerManager::OpenXXXPanelRPC); }
void ComputerManager::OpenXXXPanelRPC() { SetActive(xxxPanel, true); }
void ComputerManager::OpenDoyouWantPanel() { net::Rpc(*this, &ComputerManager::OpenDoYouWantPanel); }
void ComputerManager::OpenDoYouWantPanel() { SetActive(doYouWantPanel, true); }

void ComputerManager::ExitComputer() {
  if (playerRay) playerRay->ExitComputer();
}

}  // namespace hb
