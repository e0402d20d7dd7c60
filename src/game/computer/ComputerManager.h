#pragma once
// The school's old desktop computer: its boot, the format CD in its drive, the operating-system
// installation that asks for the serial key, the formatting, the repaired desktop with its mail
// and hidden folder, and the blue screen when it is mishandled. Every screen change travels as an
// RPC to all peers, and each peer runs its own copy of the timed boot and formatting from them, so
// every player sees the same screens on the monitor. The room host also runs the three timers the
// level starts with: the serial key and the lab code, the dolls, and the school bell.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Random.h"
#include "net/NetworkCalls.h"

namespace hb {

class Animator;
class AudioSource;
class Canvas;
class Image;
class InputField;
class PlayerRay;
class Text;

class ComputerManager : public Behaviour, public SingleInstance<ComputerManager, InstanceRule::LastWins> {
  HB_COMPONENT(ComputerManager)
 public:
  // The host's timers, counted from the level start.
  static constexpr float kSerialKeyDelay = 3.5f;
  static constexpr float kDollsDelay = 2;
  static constexpr float kBellDelayHardcore = 30;
  static constexpr float kBellDelay = 180;
  // The screens' own times.
  static constexpr float kBootSeconds = 10;
  static constexpr float kLoadingSeconds = 4;
  static constexpr float kInstallSeconds = 12;
  static constexpr float kRepairedSeconds = 2;
  static constexpr float kWrongSerialSeconds = 2;
  static constexpr float kTrayLockSeconds = 1.2f;
  /// Formatting progress per second (100 is reached after about 33 s).
  static constexpr float kFormatRate = 3;
  /// The lab code is drawn from [kLabCodeMin, kLabCodeEnd).
  static constexpr int kLabCodeMin = 100000, kLabCodeEnd = 999999;

  static void Declare(net::NetworkCalls& calls);

  // ---- the seat ----
  bool laptopisUsed = false;
  Ref<GameObject> sitPosition;
  Ref<GameObject> laptopCamera;
  Ref<PlayerRay> playerRay;
  /// The screens' canvas: drawn only while the seat's camera is on (the seated player's peer).
  Ref<Canvas> screenCanvas;

  // ---- screens ----
  Ref<GameObject> bootPanel, LoadingPanel, mainPanel, blueScreenErrorPanel;
  bool computerIsFixed = false;
  bool computerIsOpened = false;

  // ---- the drive ----
  /// The tray; its bool "open".
  Ref<Animator> cdRoom;
  Ref<AudioSource> cdRomSource;
  AudioClip cdRomOpenSfx{"cdrom_tray_open_click", 0.4f}, cdRomCloseSfx{"cdrom_tray_close_click", 0.4f};
  bool interactable = true;
  /// The CD shown in the tray: active while a CD is in the drive.
  Ref<GameObject> cdInDrive;

  // ---- installation ----
  Ref<GameObject> formatScreen, buildWindowsPanel, SerialPanel, FormatLoadingPanel, ComputerIsFixedPanel;
  Ref<Image> computerFormatLoadingImage;
  Ref<GameObject> wrongSerial;
  std::string serial;
  Ref<InputField> serialInputfield;
  RoutineId myComputerOpenRoutine = 0;
  float loadingTimer = 0;
  Ref<Text> percentTxt;
  Ref<GameObject> xxxButton;
  Ref<AudioSource> computerFanSource;
  /// The serial key's alphabet (no letters that read alike, so a key copied by eye is exact).
  std::string chars = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  Ref<Text> serialKey1Txt, serialKey2Txt;

  // ---- desktop ----
  Ref<GameObject> mailPanel;
  int labKeyCode = 0;
  Ref<Text> labkeyCodeTxt;
  std::vector<Ref<GameObject>> messagesPanel;
  Ref<GameObject> xxxPanel, doYouWantPanel;
  std::vector<Ref<GameObject>> allDolls;

  /// Adds the rows of the computer, its case and its drive to the interaction ray's table.
  void Awake() override;
  void Update() override;

  // ---- called by the level and the interaction ray ----
  /// Every peer at the level start; only the room host schedules the timers.
  void GenerateSerialKeyTime();
  void OpenComputer();
  /// The tray button: opens a closed tray and closes an open one, unless the last command is
  /// less than kTrayLockSeconds old.
  void ROMINTERACT();
  void DropCD();
  bool trayOpen() const;
  /// The CD can go in: the tray stands open, the drive is empty and the players have the CD.
  bool CanTakeCd() const;

  // ---- the screen's controls (on the seated player's peer) ----
  void ClickedMailButton();
  void OpenMessagePanel(int _number);
  void CloseMainPanel();
  void OpenXXXPanel();
  void OpenDoyouWantPanel();
  void NextButton();
  /// The stand-up control on the screen.
  void ExitComputer();

  // ---- host timers ----
  void generateserialkey();
  void OpenAllDolls();
  void StartBell();
  /// A key of 8 characters of `alphabet` with "-" after the fourth.
  static std::string DrawSerialKey(Random& random, const std::string& alphabet);

  // ---- RPCs ----
  void GenerateNewSerialkey(const std::string& _key, int _keyCode);
  void OpenAllDollsRPC();
  void StartBellRPC();
  void OpenMailPanelRPC();
  void OpenBlueScreenError();
  void OpenMessagePanelRPC(int number);
  void CloseMainPanelRPC();
  void OpenXXXPanelRPC();
  void OpenDoYouWantPanel();
  void OpenCdRoomRPC();
  void CloseCdRoomRPC();
  void DropCDRPC();
  void NextButtonSerialCorretRpc();
  void NextButtonSerialWrongRpc(const std::string& _serial);

  // ---- scheduled ----
  void ResetComputer();
  void openinteractable();
  void closeWrongSerial();

 private:
  Routine ComputerOpenRoutine();
  // The host draws the key and the code from a stream of their own, seeded from the world's
  // seed: the level's other host draws (the safe code, the enemies' choices) then come out the
  // same whether or not the computer has drawn.
  Random draws_;
  void StopBoot();
  void FormattingStep(float dt);
  void TrayLock();
};

}  // namespace hb
