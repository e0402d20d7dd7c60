/*
 * Holds a fixed table of RPCs and answers questions about it. Each row ties a class and method
 * name to a signature string, a target and a kind of view. Find picks a row by both names; the row
 * then decodes its signature letter by letter through argType, which Accepts uses to test a list
 * of types and Describe uses to print the expected form. Nothing here changes at run time, so
 * there is no set-up and no order of calls to keep.
 */
#include "net/RpcCatalogue.h"

#include <array>
#include <vector>

namespace hb::net {
namespace {

// Short names for the enum values keep each row of the table on one line.
constexpr RpcTarget All = RpcTarget::All;
constexpr RpcTarget Buffered = RpcTarget::AllBuffered;
constexpr ViewKind Scene = ViewKind::Scene;
constexpr ViewKind Player = ViewKind::PlayerObject;

// Each row gives class, method, signature, target and view kind. The signature has one letter per
// argument, in order: "sv" on DropItem means a string and then a Vec3, and "" means no arguments.
// Names are matched letter for letter, so odd spellings must stay as they are, and
// LoadGarageSceneMethodRPC and loadgaragesceneRPC are two separate rows. The array size follows
// from the rows, so adding one needs no count changed. A new signature may use only the letters
// that argType knows.
constexpr std::array kCatalogue = {
    // Main menu.
    RpcSpec{"MenuNetworkManager", "LoadingScenePanelRPC", "", All, Scene},
    // Garage.
    RpcSpec{"GarageManager", "OpenHardcoreModeRPC", "", All, Scene},
    RpcSpec{"GarageManager", "CloseHardcoreModeRPC", "", All, Scene},
    // Objectives panel.
    RpcSpec{"QuestPanel", "OpenObjectiveRPC", "i", All, Scene},
    RpcSpec{"QuestPanel", "ObjectiveCompletedRPC", "i", All, Scene},
    // Player interaction, on the player object's view.
    RpcSpec{"PlayerRay", "UpdateConnectedPlayerCount", "", Buffered, Player},
    RpcSpec{"PlayerRay", "GenerateSafeCode", "i", All, Player},
    RpcSpec{"PlayerRay", "TakeRitualItem", "s", All, Player},
    RpcSpec{"PlayerRay", "PutRitualObjectRPC", "s", All, Player},
    RpcSpec{"PlayerRay", "TakeKey", "s", All, Player},
    RpcSpec{"PlayerRay", "OpenLock", "s", All, Player},
    RpcSpec{"PlayerRay", "LoadGarageSceneMethodRPC", "", All, Player},
    RpcSpec{"PlayerRay", "OpenRainEffectRPC", "", All, Player},
    RpcSpec{"PlayerRay", "CloseRainEffectRPC", "", All, Player},
    RpcSpec{"PlayerRay", "WeirdSfxTime", "ii", All, Player},
    RpcSpec{"PlayerRay", "StartSchoolOperationRPC", "", All, Player},
    RpcSpec{"PlayerRay", "ChangeGarageRadio", "b", All, Player},
    RpcSpec{"PlayerRay", "CharacterLightController", "b", All, Player},
    RpcSpec{"PlayerRay", "TakeRevolverRPC", "", Buffered, Player},
    RpcSpec{"PlayerRay", "TakeAxeRPC", "", Buffered, Player},
    RpcSpec{"PlayerRay", "ShootRpc", "", All, Player},
    RpcSpec{"PlayerRay", "AxeHitRpc", "", All, Player},
    RpcSpec{"PlayerRay", "CloseRevolverRPC", "i", All, Player},
    RpcSpec{"PlayerRay", "CloseBandageRPC", "i", All, Player},
    RpcSpec{"PlayerRay", "CloseBulletRPC", "i", All, Player},
    RpcSpec{"PlayerRay", "DropItem", "sv", All, Player},
    RpcSpec{"PlayerRay", "DoorInteract", "i", All, Player},
    RpcSpec{"PlayerRay", "OpenSafeRPC", "", All, Player},
    RpcSpec{"PlayerRay", "ErorrSfxForSave", "", All, Player},
    RpcSpec{"PlayerRay", "AddKeySafeSfx", "", All, Player},
    RpcSpec{"PlayerRay", "SitChairRPC", "", All, Player},
    RpcSpec{"PlayerRay", "SitChairRPC2", "", All, Player},
    RpcSpec{"PlayerRay", "UpChairRPC", "", All, Player},
    RpcSpec{"PlayerRay", "UpChairRPC2", "", All, Player},
    RpcSpec{"PlayerRay", "DamageRPC", "ib", All, Player},
    RpcSpec{"PlayerRay", "ConvertToDollRPC", "", All, Player},
    RpcSpec{"PlayerRay", "loadgaragesceneRPC", "", All, Player},
    RpcSpec{"PlayerRay", "ChangeHideSituationRPC", "b", All, Player},
    RpcSpec{"PlayerRay", "YouAreWakingRPC", "s", All, Player},
    RpcSpec{"PlayerRay", "WakingCanceledRPC", "s", All, Player},
    RpcSpec{"PlayerRay", "WakingCompletedRPC", "s", All, Player},
    RpcSpec{"PlayerRay", "CarriedRPC", "", All, Player},
    RpcSpec{"PlayerRay", "DropPlayerRPC", "", All, Player},
    RpcSpec{"PlayerRay", "OpenComputerRPC", "", All, Player},
    RpcSpec{"PlayerRay", "OpenDatabaseRPC", "", All, Player},
    RpcSpec{"PlayerRay", "CloseDatabaseRPC", "", All, Player},
    RpcSpec{"PlayerRay", "OpenSchoolContentRPC", "", All, Player},
    // Player set-up and movement.
    RpcSpec{"PlayerSetup", "CharacterModelRpc", "i", Buffered, Player},
    RpcSpec{"PlayerSetup", "SetCharacterGender", "b", All, Player},
    RpcSpec{"FirstPersonController", "JumpAnim", "", All, Player},
    // Keypad.
    RpcSpec{"Keypad", "AddKeyRPC", "i", All, Scene},
    RpcSpec{"Keypad", "KeyCorrect", "", All, Scene},
    RpcSpec{"Keypad", "WrongKeyCode", "", All, Scene},
    // School computer.
    RpcSpec{"ComputerManager", "StartBellRPC", "", All, Scene},
    RpcSpec{"ComputerManager", "OpenAllDollsRPC", "", All, Scene},
    RpcSpec{"ComputerManager", "OpenDoYouWantPanel", "", All, Scene},
    RpcSpec{"ComputerManager", "OpenXXXPanelRPC", "", All, Scene},
    RpcSpec{"ComputerManager", "OpenMailPanelRPC", "", All, Scene},
    RpcSpec{"ComputerManager", "CloseMainPanelRPC", "", All, Scene},
    RpcSpec{"ComputerManager", "OpenMessagePanelRPC", "i", All, Scene},
    RpcSpec{"ComputerManager", "GenerateNewSerialkey", "si", All, Scene},
    RpcSpec{"ComputerManager", "OpenBlueScreenError", "", All, Scene},
    RpcSpec{"ComputerManager", "DropCDRPC", "", All, Scene},
    RpcSpec{"ComputerManager", "OpenCdRoomRPC", "", All, Scene},
    RpcSpec{"ComputerManager", "CloseCdRoomRPC", "", All, Scene},
    RpcSpec{"ComputerManager", "NextButtonSerialCorretRpc", "", All, Scene},
    RpcSpec{"ComputerManager", "NextButtonSerialWrongRpc", "s", All, Scene},
    // Garage laptop.
    RpcSpec{"LaptopManager", "OpenDllPanelRPC", "", All, Scene},
    RpcSpec{"LaptopManager", "CloseDllPanelRPC", "", All, Scene},
    // Granny.
    RpcSpec{"GrannyManager", "NewRandPosRPC", "iii", All, Scene},
    RpcSpec{"GrannyManager", "ChangeIdleCountRPC", "i", All, Scene},
    RpcSpec{"GrannyManager", "FollowPlayerRPC", "s", All, Scene},
    RpcSpec{"GrannyManager", "AttackGrannyRPC", "is", All, Scene},
    RpcSpec{"GrannyManager", "TriggerRPC", "", All, Scene},
    RpcSpec{"GrannyManager", "DieRPC", "", All, Scene},
    // Evil doll.
    RpcSpec{"EvilDollControllerManager", "EvilDollStartTimeRPC", "i", All, Scene},
    RpcSpec{"EvilDollControllerManager", "NewRandPosRPC", "iiii", All, Scene},
    RpcSpec{"EvilDollControllerManager", "FollowPlayerRPC", "s", All, Scene},
    RpcSpec{"EvilDollControllerManager", "FollowPlayerRPC2", "siii", All, Scene},
    RpcSpec{"EvilDollControllerManager", "EvillDollAttackRPC", "is", All, Scene},
    RpcSpec{"EvilDollControllerManager", "EvilDollDeadRPC", "i", All, Scene},
    RpcSpec{"EvilDollControllerManager", "EvilDollScreamRPC", "", All, Scene},
    RpcSpec{"EvilDollControllerManager", "EvillDollAgonyRPC", "", All, Scene},
    RpcSpec{"EvilDollControllerManager", "EvilDollHittedRPC", "", All, Scene},
    RpcSpec{"EvilDollControllerManager", "OpenEvilDollCanvasRPC", "", All, Scene},
    RpcSpec{"EvilDollControllerManager", "PlayerConnectedRPC", "", All, Scene},
    RpcSpec{"EvilDollControllerManager", "CallDollTricylePositionRPC", "", All, Scene},
    // Ballgag clown.
    RpcSpec{"BallgagClownManager", "NewRandPosRPC", "i", All, Scene},
    RpcSpec{"BallgagClownManager", "FollowPlayerRPC", "s", All, Scene},
    RpcSpec{"BallgagClownManager", "CarriedRPC", "", All, Scene},
    RpcSpec{"BallgagClownManager", "UpdateOpenDoorValueRPC", "f", All, Scene},
    RpcSpec{"BallgagClownManager", "OpenCageDoorRPC", "", All, Scene},
    RpcSpec{"BallgagClownManager", "SpawnClownRPC", "i", All, Scene},
    RpcSpec{"BallgagClownManager", "TriggerRPC", "", All, Scene},
    RpcSpec{"BallgagClownManager", "DieRPC", "", All, Scene},
    // Creature.
    RpcSpec{"CreatureManager", "NewRandPosRPC", "i", All, Scene},
    RpcSpec{"CreatureManager", "AttackRPC", "", All, Scene},
    RpcSpec{"CreatureManager", "TriggerRPC", "", All, Scene},
    RpcSpec{"CreatureManager", "DieRPC", "", All, Scene},
    // Rats and tricycle.
    RpcSpec{"RatManager", "StartWalkingRatRPC", "ii", All, Scene},
    RpcSpec{"RatManager", "KillRatRPC", "i", All, Scene},
    RpcSpec{"Tricycle", "TricycleStartRPC", "i", All, Scene},
    // Crawler woman.
    RpcSpec{"CrawlerWoman", "OpenDoorRPC", "", All, Scene},
    // Jumpscares and the computer's question button.
    RpcSpec{"CleanerJumpscare", "TriggedRPC", "", All, Scene},
    RpcSpec{"CleanerJumpscare", "TriggedRPCBasketball", "", All, Scene},
    RpcSpec{"CleanerJumpscare", "TriggedRPCClass", "", All, Scene},
    RpcSpec{"CleanerJumpscare", "TriggedWomanRPC", "", All, Scene},
    RpcSpec{"CleanerJumpscare", "TriggedCorpseRPC", "", All, Scene},
    RpcSpec{"CleanerJumpscare", "TriggedDeadManRPC", "", All, Scene},
    RpcSpec{"CreatureJumpscare", "TriggerRpc", "", All, Scene},
    RpcSpec{"ElevatorJumpscareManager", "JumpscareTimeRPC", "", All, Scene},
    RpcSpec{"ToiletJumpscare", "JumpscareTriggedRPC", "", All, Scene},
    RpcSpec{"YesButton", "OnPointerEnterRPC", "", All, Scene},
};

}  // namespace

// Translates one signature letter into a value type. The index must be below argCount(), as it is
// not tested here; the loops in Accepts and Describe keep to that. For AttackGrannyRPC, "is",
// index 0 gives Int and index 1 gives String.
ValueType RpcSpec::argType(size_t i) const {
  switch (signature[i]) {
    case 'i': return ValueType::Int;
    case 'f': return ValueType::Float;
    case 'b': return ValueType::Bool;
    case 's': return ValueType::String;
    // In the table only 'v' comes here. A new letter needs its own case above, or it would be read
    // as Vec3.
    default: return ValueType::Vec3;
  }
}

// Tells whether a list of argument types fits the signature exactly, in number, order and type.
// There is no conversion: UpdateOpenDoorValueRPC is "f", so a single Int is refused although it
// could be turned into a float.
bool RpcSpec::Accepts(std::span<const ValueType> types) const {
  // Comparing the counts first also keeps the index in the loop below inside the signature.
  if (types.size() != argCount()) return false;
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i] != argType(i)) return false;
  // With an empty signature and no types the loop does not run, and the call is accepted.
  return true;
}

// Builds the readable form of the call: the method name followed directly by its types in
// brackets. The class name is left out, so a caller that needs it must add it.
std::string RpcSpec::Describe() const {
  std::vector<ValueType> types;
  // Decoding goes through argType, so the text shows the same types that Accepts compares with.
  for (size_t i = 0; i < argCount(); ++i) types.push_back(argType(i));
  return std::string(method) + RpcCatalogue::TypesText(types);
}

// The span looks straight into the constant table, so nothing is copied and it stays valid for the
// whole run.
std::span<const RpcSpec> RpcCatalogue::All() { return kCatalogue; }

// Finds a row by class and method, or gives null when there is none. Both names are needed,
// because classes share method names with different arguments: NewRandPosRPC takes "iii" in
// GrannyManager, "iiii" in EvilDollControllerManager and "i" in CreatureManager.
const RpcSpec* RpcCatalogue::Find(std::string_view className, std::string_view method) {
  // A plain scan in table order; if a pair were listed twice, the first row would win. The
  // returned pointer refers to the table itself and needs no release.
  for (const RpcSpec& s : kCatalogue)
    if (s.className == className && s.method == method) return &s;
  return nullptr;
}

// Writes a list of types as text in brackets; an empty list gives "()".
std::string RpcCatalogue::TypesText(std::span<const ValueType> types) {
  std::string text = "(";
  for (size_t i = 0; i < types.size(); ++i) {
    // The separator goes before every type but the first, so none is left hanging at the end: two
    // types need one comma, one type needs none.
    if (i) text += ", ";
    text += TypeName(types[i]);
  }
  return text + ")";
}

}  // namespace hb::net
