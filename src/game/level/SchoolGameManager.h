#pragma once
// The school level's director. It holds the level's shared progress (keys and CD found, ritual
// items taken and placed, the safe code), counts the players' arrivals and keeps everyone frozen
// behind the waiting panel until all are in, starts the level on the room host, opens the locks
// and the safe, watches the altar and the unread notes, and sends the room back to the garage at
// the end. Its state changes arrive through the acting player's RPCs, which call in here.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "net/NetworkCallbacks.h"

namespace hb {

class Animator;
class AudioSource;
class BoxCollider;
class GameCanvas;
class Paper;
class PlayerRay;
class RainParticles;
class Rigidbody;
class Safe;
class Text;

class SchoolGameManager : public Behaviour,
                          public SingleInstance<SchoolGameManager, InstanceRule::KeepFirst>,
                          public net::NetworkCallbacks {
  HB_COMPONENT(SchoolGameManager)
 public:
  /// How close (world units) the local player must be for an unread note to be highlighted.
  static constexpr float kNoteHighlightDistance = 7;
  static constexpr float kSafeCodeDelay = 6;
  static constexpr float kRainDelay = 4;
  /// The storm lasts this long after it starts.
  static constexpr float kRainSeconds = 90;
  static constexpr float kQuestPanelDelay = 4;

  int connectedPlayerCount = 0;
  bool gameisStarted = false;
  bool hardcoreMode = false;
  /// The local player's interaction component, set when it starts in the level.
  Ref<PlayerRay> playerRay;

  bool hasRedKey = false, hasBlueKey = false, hasYellowKey = false, hasFormatCd = false;
  Ref<GameObject> redKeyObj, blueKeyObj, yellowkeyObj, formatCdObj;
  EventList<> redLockEvents, blueLockEvents, yellowLockEvents;
  std::vector<Ref<Rigidbody>> redLockRbs, blueLockRbs, yellowLockRbs;
  Ref<Safe> safe;
  Ref<Text> horroSafetxt;

  Ref<GameObject> objCandle1, objCandle2, objCandle3, objCandle4, objKnife, objBook, objDollMask;
  Ref<GameObject> rituelCandle1, rituelCandle2, rituelCandle3, rituelCandle4, rituelKnife, rituelBook, rituelDollMask;
  Ref<BoxCollider> _satanTriggerZone;

  Ref<GameCanvas> gameCanvas;
  /// The objectives panel's animation controller, bool "open".
  Ref<Animator> questPanelAnimator;
  Ref<Paper> paper1, paper2, paper3, paper4, paper5, paper6, paper7, paper8, paper9;
  /// The computer's seat camera: while it is active the quest-panel button is ignored.
  Ref<GameObject> laptopCamera;
  /// Shown while this peer waits for the other players; its animation bool "close" hides it.
  Ref<GameObject> waitingPanel;

  Ref<GameObject> thunderstormLightEffect;
  Ref<RainParticles> rainManager;
  /// Fires on every peer when the school bell starts ringing (the computer's bell timer).
  EventList<> gameBellRang;
  Ref<AudioSource> schoolBell;
  std::vector<Ref<GameObject>> closeHardcoreObjects;
  Ref<GameObject> yellowLight1, redLight1;
  bool someoneinjail = false;
  Ref<GameObject> rituelPanel, ratPanel, serialPanel, computerInfoPanel, redKeyInfoPanel, blueKeyInfoPanel,
      evilDollInfoPanel, suicideInfoPane, rituelCandleInfoPanel, openCageLockPanel;
  Ref<GameObject> exitComputerInfo;
  /// What the level's enemies do at the game start (host), in a hardcore game, and once the
  /// ritual completes (every peer).
  EventList<> gameStartEvents, hardcoreEvents, ritualCompleteEvents;

  static void Declare(ComponentCalls& calls);

  /// Host, once all players are counted: starts what the level has of enemies and timers.
  void GameStartNow();
  void HardcoreEvents();
  void showquestpanel();
  void opengamebell();
  void OpenRainEffect();
  void CloseRainEffect();
  void SetNewSafeCode(int _code);
  void OpenSafe();
  void TakeRitualItem(const std::string& _itemName);
  void PlaceObject(const std::string& objectName);
  void OpenedRedLock();
  void OpenedBlueLock();
  void OpenedYellowLock();
  void LoadGarageSceneEndGame();

  /// The key table: a key or the CD leaves the level for the players' shared inventory.
  void TakeKey(const std::string& takeType);
  /// Fires the colour's lock event list.
  void OpenLock(const std::string& lockColor);
  /// One more player has arrived: re-run the arrival check for `receiver` and every player.
  void UpdateConnectedPlayerCount(PlayerRay& receiver);
  /// The arrival check for one player's interaction component.
  void CheckAllPlayerIsLoading(PlayerRay& component);
  /// The host's safe-code draw: 1000 up to 9999, sent to every peer.
  int DrawSafeCode();

  /// Whether every altar object stands.
  bool RitualComplete() const;
  std::array<Paper*, 9> Papers() const;
  /// Host only, once per level: the start has run.
  bool levelStarted() const { return levelStarted_; }

  /// Adds the level's rows to the interaction ray's table.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPlayerLeftRoom(const net::NetPlayer& player) override;

  struct RitualRow {
    const char* name;
    Ref<GameObject> SchoolGameManager::*levelObject;
    Ref<GameObject> SchoolGameManager::*altarObject;
    Ref<GameObject> GameCanvas::*icon;
    const char* message;
  };
  /// candle1 .. candle4, knife, book, dollmask, in the altar's order.
  static const std::array<RitualRow, 7>& RitualTable();

 private:
  void StartLevel(PlayerRay& own);
  void ReleaseBodies(const std::vector<Ref<Rigidbody>>& bodies);
  void UpdateAltarZone();
  void UpdateNoteHighlights();
  bool ritualCompleted_ = false;
  bool levelStarted_ = false;
};

}  // namespace hb
