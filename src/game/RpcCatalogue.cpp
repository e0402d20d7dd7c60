/*
 * Holds the fixed list of remote calls and checks declared calls against it. The table is a
 * compile-time array whose rows give a class, a method, one letter per argument, a target and a
 * view kind; nothing here sends a call. Find picks a row by class and method, the RpcEntry methods
 * turn its letters into ValueTypes for comparing or printing, and Compare combines them to
 * describe the first mismatch with a DeclaredRpc. There is no mutable state, so the functions can
 * be called in any order.
 */
#include "game/RpcCatalogue.h"

#include <array>
#include <vector>

namespace hb {
namespace {

constexpr net::RpcTarget All = net::RpcTarget::All;
// Used by four rows, each on the player's view: UpdateConnectedPlayerCount, TakeRevolverRPC,
// TakeAxeRPC and CharacterModelRpc.
constexpr net::RpcTarget Buffered = net::RpcTarget::AllBuffered;
// Calls that several peers may send at the same moment: every peer runs them in the relay's order.
constexpr net::RpcTarget Relayed = net::RpcTarget::AllViaServer;
// The rows of PlayerRay, PlayerSetup and FirstPersonController use Player; every other class in
// the table uses Scene.
constexpr net::ViewKind Scene = net::ViewKind::Scene;
constexpr net::ViewKind Player = net::ViewKind::PlayerObject;

// The array's length follows from its rows. Find returns the first match, so a class and method
// pair must appear only once; a second row for it would never be reached. Names are matched letter
// for letter, odd spellings included, so renaming a method here but not in its declaration makes
// Compare report it as not in the table. Signatures are positional: "siii" is a string followed by
// three ints. Target and view are compared too, so changing either needs the same change where the
// call is declared.
constexpr std::array kCatalogue = {
    // Main menu.
    RpcEntry{"MenuNetworkManager", "LoadingScenePanelRPC", "", All, Scene},
    // Garage.
    RpcEntry{"GarageManager", "OpenHardcoreModeRPC", "", Relayed, Scene},
    RpcEntry{"GarageManager", "CloseHardcoreModeRPC", "", Relayed, Scene},
    // Objectives panel.
    RpcEntry{"QuestPanel", "OpenObjectiveRPC", "i", All, Scene},
    RpcEntry{"QuestPanel", "ObjectiveCompletedRPC", "i", All, Scene},
    // Player interaction, on the player object's view.
    RpcEntry{"PlayerRay", "UpdateConnectedPlayerCount", "", Buffered, Player},
    RpcEntry{"PlayerRay", "GenerateSafeCode", "i", All, Player},
    RpcEntry{"PlayerRay", "TakeRitualItem", "s", All, Player},
    RpcEntry{"PlayerRay", "PutRitualObjectRPC", "s", All, Player},
    RpcEntry{"PlayerRay", "TakeKey", "s", All, Player},
    RpcEntry{"PlayerRay", "OpenLock", "s", All, Player},
    RpcEntry{"PlayerRay", "LoadGarageSceneMethodRPC", "", All, Player},
    RpcEntry{"PlayerRay", "OpenRainEffectRPC", "", All, Player},
    RpcEntry{"PlayerRay", "CloseRainEffectRPC", "", All, Player},
    RpcEntry{"PlayerRay", "WeirdSfxTime", "ii", All, Player},
    RpcEntry{"PlayerRay", "StartSchoolOperationRPC", "", All, Player},
    RpcEntry{"PlayerRay", "ChangeGarageRadio", "b", All, Player},
    RpcEntry{"PlayerRay", "CharacterLightController", "b", All, Player},
    RpcEntry{"PlayerRay", "TakeRevolverRPC", "", Buffered, Player},
    RpcEntry{"PlayerRay", "TakeAxeRPC", "", Buffered, Player},
    RpcEntry{"PlayerRay", "ShootRpc", "", All, Player},
    RpcEntry{"PlayerRay", "AxeHitRpc", "", All, Player},
    RpcEntry{"PlayerRay", "CloseRevolverRPC", "i", All, Player},
    RpcEntry{"PlayerRay", "CloseBandageRPC", "i", All, Player},
    RpcEntry{"PlayerRay", "CloseBulletRPC", "i", All, Player},
    RpcEntry{"PlayerRay", "DropItem", "sv", All, Player},
    RpcEntry{"PlayerRay", "DoorInteract", "i", All, Player},
    RpcEntry{"PlayerRay", "OpenSafeRPC", "", All, Player},
    RpcEntry{"PlayerRay", "ErorrSfxForSave", "", All, Player},
    RpcEntry{"PlayerRay", "AddKeySafeSfx", "", All, Player},
    RpcEntry{"PlayerRay", "SitChairRPC", "", All, Player},
    RpcEntry{"PlayerRay", "SitChairRPC2", "", All, Player},
    RpcEntry{"PlayerRay", "UpChairRPC", "", All, Player},
    RpcEntry{"PlayerRay", "UpChairRPC2", "", All, Player},
    RpcEntry{"PlayerRay", "DamageRPC", "ib", All, Player},
    RpcEntry{"PlayerRay", "ConvertToDollRPC", "", All, Player},
    RpcEntry{"PlayerRay", "loadgaragesceneRPC", "", All, Player},
    RpcEntry{"PlayerRay", "ChangeHideSituationRPC", "b", All, Player},
    RpcEntry{"PlayerRay", "YouAreWakingRPC", "s", All, Player},
    RpcEntry{"PlayerRay", "WakingCanceledRPC", "s", All, Player},
    RpcEntry{"PlayerRay", "WakingCompletedRPC", "s", All, Player},
    RpcEntry{"PlayerRay", "CarriedRPC", "", All, Player},
    RpcEntry{"PlayerRay", "DropPlayerRPC", "", All, Player},
    RpcEntry{"PlayerRay", "OpenComputerRPC", "", All, Player},
    RpcEntry{"PlayerRay", "OpenDatabaseRPC", "", All, Player},
    RpcEntry{"PlayerRay", "CloseDatabaseRPC", "", All, Player},
    RpcEntry{"PlayerRay", "OpenSchoolContentRPC", "", All, Player},
    // Player set-up and movement.
    RpcEntry{"PlayerSetup", "CharacterModelRpc", "i", Buffered, Player},
    RpcEntry{"PlayerSetup", "SetCharacterGender", "b", All, Player},
    RpcEntry{"FirstPersonController", "JumpAnim", "", All, Player},
    // Keypad.
    RpcEntry{"Keypad", "AddKeyRPC", "i", Relayed, Scene},
    RpcEntry{"Keypad", "KeyCorrect", "", All, Scene},
    RpcEntry{"Keypad", "WrongKeyCode", "", All, Scene},
    // School computer.
    RpcEntry{"ComputerManager", "StartBellRPC", "", All, Scene},
    RpcEntry{"ComputerManager", "OpenAllDollsRPC", "", All, Scene},
    RpcEntry{"ComputerManager", "OpenDoYouWantPanel", "", All, Scene},
    RpcEntry{"ComputerManager", "OpenXXXPanelRPC", "", All, Scene},
    RpcEntry{"ComputerManager", "OpenMailPanelRPC", "", All, Scene},
    RpcEntry{"ComputerManager", "CloseMainPanelRPC", "", All, Scene},
    RpcEntry{"ComputerManager", "OpenMessagePanelRPC", "i", All, Scene},
    RpcEntry{"ComputerManager", "GenerateNewSerialkey", "si", All, Scene},
    RpcEntry{"ComputerManager", "OpenBlueScreenError", "", All, Scene},
    RpcEntry{"ComputerManager", "DropCDRPC", "", All, Scene},
    RpcEntry{"ComputerManager", "OpenCdRoomRPC", "", All, Scene},
    RpcEntry{"ComputerManager", "CloseCdRoomRPC", "", All, Scene},
    RpcEntry{"ComputerManager", "NextButtonSerialCorretRpc", "", All, Scene},
    RpcEntry{"ComputerManager", "NextButtonSerialWrongRpc", "s", All, Scene},
    // Garage laptop.
    RpcEntry{"LaptopManager", "OpenDllPanelRPC", "", All, Scene},
    RpcEntry{"LaptopManager", "CloseDllPanelRPC", "", All, Scene},
    // Granny.
    RpcEntry{"GrannyManager", "NewRandPosRPC", "iii", All, Scene},
    RpcEntry{"GrannyManager", "ChangeIdleCountRPC", "i", All, Scene},
    RpcEntry{"GrannyManager", "FollowPlayerRPC", "s", Relayed, Scene},
    RpcEntry{"GrannyManager", "AttackGrannyRPC", "is", Relayed, Scene},
    RpcEntry{"GrannyManager", "TriggerRPC", "", All, Scene},
    RpcEntry{"GrannyManager", "DieRPC", "", Relayed, Scene},
    RpcEntry{"GrannyManager", "CorrectPositionRPC", "vv", All, Scene},
    // Evil doll.
    RpcEntry{"EvilDollControllerManager", "EvilDollStartTimeRPC", "i", All, Scene},
    RpcEntry{"EvilDollControllerManager", "NewRandPosRPC", "iiii", Relayed, Scene},
    RpcEntry{"EvilDollControllerManager", "FollowPlayerRPC", "s", Relayed, Scene},
    RpcEntry{"EvilDollControllerManager", "FollowPlayerRPC2", "siii", Relayed, Scene},
    RpcEntry{"EvilDollControllerManager", "EvillDollAttackRPC", "is", Relayed, Scene},
    RpcEntry{"EvilDollControllerManager", "EvilDollDeadRPC", "i", Relayed, Scene},
    RpcEntry{"EvilDollControllerManager", "EvilDollScreamRPC", "", Relayed, Scene},
    RpcEntry{"EvilDollControllerManager", "EvillDollAgonyRPC", "", Relayed, Scene},
    RpcEntry{"EvilDollControllerManager", "EvilDollHittedRPC", "", Relayed, Scene},
    RpcEntry{"EvilDollControllerManager", "OpenEvilDollCanvasRPC", "", All, Scene},
    RpcEntry{"EvilDollControllerManager", "PlayerConnectedRPC", "", All, Scene},
    RpcEntry{"EvilDollControllerManager", "CallDollTricylePositionRPC", "", Relayed, Scene},
    RpcEntry{"EvilDollControllerManager", "CorrectPositionRPC", "vv", All, Scene},
    // Ballgag clown.
    RpcEntry{"BallgagClownManager", "NewRandPosRPC", "i", All, Scene},
    RpcEntry{"BallgagClownManager", "FollowPlayerRPC", "s", Relayed, Scene},
    RpcEntry{"BallgagClownManager", "CarriedRPC", "", Relayed, Scene},
    RpcEntry{"BallgagClownManager", "UpdateOpenDoorValueRPC", "f", Relayed, Scene},
    RpcEntry{"BallgagClownManager", "OpenCageDoorRPC", "", All, Scene},
    RpcEntry{"BallgagClownManager", "SpawnClownRPC", "i", All, Scene},
    RpcEntry{"BallgagClownManager", "TriggerRPC", "", All, Scene},
    RpcEntry{"BallgagClownManager", "DieRPC", "", Relayed, Scene},
    // Creature.
    RpcEntry{"CreatureManager", "NewRandPosRPC", "i", All, Scene},
    RpcEntry{"CreatureManager", "AttackRPC", "", All, Scene},
    RpcEntry{"CreatureManager", "TriggerRPC", "", All, Scene},
    RpcEntry{"CreatureManager", "DieRPC", "", Relayed, Scene},
    // Rats and tricycle.
    RpcEntry{"RatManager", "StartWalkingRatRPC", "ii", All, Scene},
    RpcEntry{"RatManager", "KillRatRPC", "i", Relayed, Scene},
    RpcEntry{"Tricycle", "TricycleStartRPC", "i", All, Scene},
    // Crawler woman.
    RpcEntry{"CrawlerWoman", "OpenDoorRPC", "", All, Scene},
    // Jumpscares and the computer's question button.
    RpcEntry{"CleanerJumpscare", "TriggedRPC", "", All, Scene},
    RpcEntry{"CleanerJumpscare", "TriggedRPCBasketball", "", All, Scene},
    RpcEntry{"CleanerJumpscare", "TriggedRPCClass", "", All, Scene},
    RpcEntry{"CleanerJumpscare", "TriggedWomanRPC", "", All, Scene},
    RpcEntry{"CleanerJumpscare", "TriggedCorpseRPC", "", All, Scene},
    RpcEntry{"CleanerJumpscare", "TriggedDeadManRPC", "", All, Scene},
    RpcEntry{"CreatureJumpscare", "TriggerRpc", "", All, Scene},
    RpcEntry{"ElevatorJumpscareManager", "JumpscareTimeRPC", "", All, Scene},
    RpcEntry{"ToiletJumpscare", "JumpscareTriggedRPC", "", All, Scene},
    RpcEntry{"YesButton", "OnPointerEnterRPC", "", All, Scene},
};

}  // namespace

// Reads one letter of the signature as a type. The index must be below argCount(), since indexing
// a string_view does no range check; Accepts and Describe both keep to that bound. For "sv", index
// 0 gives String and index 1 gives Vec3.
ValueType RpcEntry::argType(size_t i) const {
  switch (signature[i]) {
    case 'i': return ValueType::Int;
    case 'f': return ValueType::Float;
    case 'b': return ValueType::Bool;
    case 's': return ValueType::String;
    // Takes 'v' and also any letter not listed above, so a new argument type needs its own case
    // here or it will read as a vector.
    default: return ValueType::Vec3;
  }
}

// Types must agree in number, order and kind, with no conversion: "ib" takes {Int, Bool} but
// neither {Bool, Int} nor {Int}, and "f" refuses an Int. An empty signature accepts only an empty
// list.
bool RpcEntry::Accepts(std::span<const ValueType> types) const {
  // Comes first because the loop indexes the signature by the caller's count, which could
  // otherwise run past its end.
  if (types.size() != argCount()) return false;
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i] != argType(i)) return false;
  return true;
}

// Expands the letters to types and lets TypesText format them, so GenerateNewSerialkey with "si"
// ends in "(string, int)". The class name is left out; Compare puts it in front of the declared
// call itself.
std::string RpcEntry::Describe() const {
  std::vector<ValueType> types;
  for (size_t i = 0; i < argCount(); ++i) types.push_back(argType(i));
  return std::string(method) + TypesText(types);
}

std::span<const RpcEntry> RpcCatalogue::All() { return kCatalogue; }

// Scans the table from the top and gives a pointer into it, or null when no row matches. Both
// names are needed: NewRandPosRPC appears under four classes, with the signatures "iii", "iiii"
// and "i". Case counts as well, as GrannyManager has TriggerRPC while CreatureJumpscare has
// TriggerRpc.
const RpcEntry* RpcCatalogue::Find(std::string_view className, std::string_view method) {
  // Bound by reference so that &s is the table's own row; the address of a loop copy would dangle
  // after the return.
  for (const RpcEntry& s : kCatalogue)
    if (s.className == className && s.method == method) return &s;
  return nullptr;
}

// The checks run from presence to argument types, target and view, and stop at the first
// difference, so a call that differs in two ways shows the second only once the first is settled.
// If Keypad declared AddKeyRPC(int) with target All, the row is found and the types fit, but its
// target is AllViaServer, so the result is "Keypad.AddKeyRPC(int): the table sends it to another
// target".
std::string RpcCatalogue::Compare(std::string_view className, const net::DeclaredRpc& declared) {
  std::string where = std::string(className) + "." + declared.call.Describe();
  const RpcEntry* entry = Find(className, declared.call.name);
  if (!entry) return where + ": not in the table";
  if (!entry->Accepts(declared.call.types)) return where + ": the table has " + entry->Describe();
  if (entry->target != declared.target) return where + ": the table sends it to another target";
  if (entry->view != declared.view) return where + ": the table carries it on another kind of view";
  return "";
}

}  // namespace hb
