#include "app/sim/BotTeam.h"

#include <algorithm>
#include <functional>
#include <map>

#include "app/sim/BotLevel.h"
#include "app/sim/BotOrders.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/Door.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/PlayerSetup.h"

namespace hb::sim {

namespace {

struct Objective {
  std::string name;
  /// Where it is done, to tell whether the way there is open.
  std::string place;
  std::function<std::unique_ptr<BotOrder>()> make;
  /// Taken before everything else, whatever the bot's place among the players.
  bool urgent = false;
};

class Team final : public BotOrder {
 public:
  Team() : BotOrder("team", "") {}
  std::optional<BotOutcome> Tick(BotBody& body) override {
    World& w = body.world();
    if (w.scenes().activeName() == "Garage" && sawSchool_) return BotOutcome{"finished", {{"objectives", done_}}};
    if (w.scenes().activeName() != "SchoolSun" || !body.Self()) return std::nullopt;
    sawSchool_ = true;
    if (body.Held()) return std::nullopt;  // frozen at the start, or down: nothing to do yet
    if (part_) {
      std::optional<BotOutcome> o = part_->Tick(body);
      if (!o) return std::nullopt;
      nlohmann::ordered_json line{{"what", o->what}, {"order", part_->kind()}, {"object", part_->object()}};
      for (auto& [k, v] : o->extra.items()) line[k] = v;
      body.Report(line);
      if (o->what == "done" || o->what == "arrived") ++done_;
      else ++failures_[current_];
      part_.reset();
      body.Stop();
      chooseIn_ = 0;
      return std::nullopt;
    }
    // With nothing to do, look again now and then, as the others' progress opens new ways.
    if ((chooseIn_ -= w.time().deltaTime) > 0) return std::nullopt;
    chooseIn_ = kIdleLook;
    Choose(body);
    return std::nullopt;
  }

 private:
  void Choose(BotBody& body) {
    std::vector<Objective> open;
    for (Objective& o : Open(body))
      if (failures_[o.name] < kTries && Reachable(body, o.place)) open.push_back(std::move(o));
    if (open.empty()) {
      if (!idle_) body.Report({{"what", "idle"}, {"order", kind()}, {"object", ""}});
      idle_ = true;
      return;
    }
    idle_ = false;
    const Objective& pick = open.front().urgent ? open.front() : open[Rank(body) % open.size()];
    body.Report({{"what", "objective"}, {"order", kind()}, {"object", pick.name}});
    current_ = pick.name;
    part_ = pick.make();
  }

  static bool Reachable(BotBody& body, const std::string& place) {
    GameObject* g = body.Find(place);
    if (!g) return false;
    return body.BlockerTowards(g->transform().position()).empty();
  }

  // This bot's place among the players in the level, by name: the same on every peer.
  static size_t Rank(BotBody& body) {
    std::vector<std::string> names;
    for (PlayerSetup* p : body.world().FindObjectsOfType<PlayerSetup>()) names.push_back(p->playerName);
    std::sort(names.begin(), names.end());
    PlayerSetup* self = body.Self();
    auto it = std::find(names.begin(), names.end(), self ? self->playerName : "");
    return static_cast<size_t>(it - names.begin());
  }

  // The open objectives in the order a team that knows the level takes them.
  static std::vector<Objective> Open(BotBody& body) {
    World& w = body.world();
    std::vector<Objective> out;
    PlayerSetup* self = body.Self();
    // Caged: break out from inside; a team-mate caged: break them out from outside.
    if (PlayerRay* own = self ? self->playerRay.get() : nullptr; own && own->jail)
      out.push_back({"escape_cage", "unlockCage", [] { return MakePlayDial("escape_cage", "unlockCage"); }, true});
    for (PlayerSetup* p : w.FindObjectsOfType<PlayerSetup>()) {
      PlayerRay* r = p->gameObject().GetComponent<PlayerRay>();
      if (p != self && r && r->jail)
        out.push_back({"free " + p->playerName, "unlockCageOutside",
                       [] { return MakePlayDial("escape_cage", "unlockCageOutside"); }, true});
    }
    for (PlayerSetup* p : w.FindObjectsOfType<PlayerSetup>()) {
      PlayerRay* r = p->gameObject().GetComponent<PlayerRay>();
      if (p == self || !r || !r->die || r->realdie || r->jail) continue;
      std::string name = p->playerName;
      out.push_back({"wake " + name, "player:" + name, [name] { return MakeWake(name); }, true});
    }
    // An enemy on this player's heels is fought first when the player holds a weapon.
    PlayerRay* own = self ? self->playerRay.get() : nullptr;
    bool armed = own && (level::HoldsAxe(*own) || level::HoldsRevolver(*own));
    if (armed)
      for (const std::string& enemy : level::EnemiesAfter(w, self->gameObject()))
        out.push_back({"fight " + enemy, enemy, [enemy] { return MakeFight(enemy); }, true});
    for (std::string colour : {"red", "blue", "yellow"}) {
      std::string key = colour == "yellow" ? "yellowkeyObj" : colour + "KeyObj";
      if (w.Find(key)) out.push_back({"fetch " + key, key, [key] { return MakeFetch(key); }});
      else if (level::HasKey(w, colour) && level::LockClosed(w, colour))
        out.push_back({"use " + colour + "Lock", colour + "Padlock", [colour] { return MakeUse(colour + "Lock"); }});
    }
    for (const std::string& item : level::RitualItemsInLevel(w))
      out.push_back({"fetch " + item, item, [item] { return MakeFetch(item); }});
    if (!level::CarriedRitualItems(w).empty())
      out.push_back({"place_ritual", "_satanTriggerZone", [] { return MakePlaceRitual(); }});
    AddDevices(w, out);
    if (!armed)
      for (const char* weapon : {"horrorAxe", "revolver"})
        if (w.Find(weapon)) out.push_back({std::string("fetch ") + weapon, weapon, [weapon] { return MakeFetch(weapon); }});
    if (w.Find("endGameTrigger")) out.push_back({"goto_end", "endGameTrigger", [] { return MakeGotoEnd(); }});
    return out;
  }

  // The safe by its written code, then the CD inside; the keypad by the lab's code.
  static void AddDevices(World& w, std::vector<Objective>& out) {
    GameObject* safeDoor = w.FindIncludingInactive("safeDoor");
    Door* safe = safeDoor ? safeDoor->GetComponent<Door>() : nullptr;
    if (w.Find("formatCdObj")) {
      if (safe && safe->doorLocked && !level::WrittenDigits(w, "horroSafetxt").empty())
        out.push_back({"use safe", "safeKey0", [] { return MakeUse("safe"); }});
      else if (safe && !safe->doorLocked && !(safe->anim && safe->anim->GetBool("open")))
        out.push_back({"use safeDoor", "safeDoor", [] { return MakeUse("safeDoor"); }});
      else if (!safe || (safe->anim && safe->anim->GetBool("open")))
        out.push_back({"fetch formatCdObj", "formatCdObj", [] { return MakeFetch("formatCdObj"); }});
    }
    if (level::HasFormatCd() && w.Find("computerCase") && !w.Find("computerFixedText"))
      out.push_back({"use computer", "computer", [] { return MakeUse("computer"); }});
    GameObject* keyTxt = w.FindIncludingInactive("keypadKeyTxt");
    if (!keyTxt) keyTxt = w.FindIncludingInactive("keyTxt");
    Text* shown = keyTxt ? keyTxt->GetComponent<Text>() : nullptr;
    if (level::WrittenDigits(w, "labkeyCodeTxt").size() == 6 && shown && shown->text != "OPENED")
      out.push_back({"use keypad", "keypadKey0", [] { return MakeUse("keypad"); }});
  }

  // An objective that keeps failing is left to the others.
  static constexpr int kTries = 3;
  static constexpr float kIdleLook = 1;
  float chooseIn_ = 0;
  std::map<std::string, int> failures_;
  std::string current_;
  std::unique_ptr<BotOrder> part_;
  bool sawSchool_ = false;
  bool idle_ = false;
  int done_ = 0;
};

}  // namespace

std::unique_ptr<BotOrder> MakeTeam() { return std::make_unique<Team>(); }

}  // namespace hb::sim
