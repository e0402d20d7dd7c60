#include "app/sim/BotOrders.h"

#include <algorithm>
#include <cmath>

#include "app/sim/BotDial.h"
#include "app/sim/BotLevel.h"
#include "engine/animation/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Widgets.h"
#include "game/interaction/Door.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/PlayerRay.h"
#include "game/player/PlayerSetup.h"

namespace hb::sim {

namespace {

using Outcome = std::optional<BotOutcome>;

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
float Dt(BotBody& b) { return b.world().time().deltaTime; }

BotOutcome Walked(BotBody& body, BotBody::Walk w) {
  if (w == BotBody::Walk::Blocked) return {"blocked", {{"by", body.blocker()}}};
  return {w == BotBody::Walk::Stuck ? "stuck" : "arrived"};
}

// The object an interaction aims at: the named one, or the first part of it that the ray knows
// ("Door 3" is a hinge and a leaf; the leaf carries the door's kind).
GameObject* Aimable(BotBody& body, const std::string& name) {
  GameObject* g = body.Find(name);
  if (!g || g->GetComponent<ItemInfo>()) return g;
  for (ItemInfo* info : g->GetComponentsInChildren<ItemInfo>()) return &info->gameObject();
  return g;
}

class Goto final : public BotOrder {
 public:
  Goto(std::string kind, std::string place, float within)
      : BotOrder(std::move(kind), std::move(place)), within_(within) {
    room_ = level::RoomCentre(object(), point_);  // a room of the level by name, else an object
  }
  Goto(Vec3 point) : BotOrder("goto", ""), point_(point), fixed_(true) {}
  Outcome Tick(BotBody& body) override {
    Vec3 goal = point_;
    if (!fixed_ && !room_) {
      if (!target_ || !target_->activeInHierarchy()) target_ = body.Find(object());
      if (!target_) return BotOutcome{body.Self() ? "no_object" : "no_player"};
      goal = target_->transform().position();
    }
    // "walk_to" walks up to whatever bars the way, as a player trying it would.
    BotBody::Walk w = body.WalkTowards(goal, within_, kind() != "walk_to");
    if (w == BotBody::Walk::Going) return std::nullopt;
    return Walked(body, w);
  }

 private:
  Vec3 point_{};
  bool fixed_ = false, room_ = false;
  Ref<GameObject> target_;
  float within_ = 1.0f;
};

class LookAt final : public BotOrder {
 public:
  explicit LookAt(std::string object) : BotOrder("look_at", std::move(object)) {}
  Outcome Tick(BotBody& body) override {
    GameObject* g = body.Find(object());
    if (!g || !body.Self()) return BotOutcome{!g ? "no_object" : "no_player"};
    if (body.LookTowards(g->transform().position(), true) < 2.0f) return BotOutcome{"done"};
    return std::nullopt;
  }
};

// Within reach a player stops, looks at the object and presses "Interact" once the ray shows it;
// one that cannot get it under the ray in a few seconds gives up.
class Interact final : public BotOrder {
 public:
  static constexpr float kReach = 1.3f;
  static constexpr float kAimSeconds = 3;
  Interact(std::string kind, std::string object, bool hold) : BotOrder(std::move(kind), std::move(object)), hold_(hold) {}
  Outcome Tick(BotBody& body) override {
    if (!target_ || !target_->activeInHierarchy()) target_ = Aimable(body, object());
    GameObject* target = target_.get();
    if (!body.Self() || !target) return BotOutcome{!target ? "no_object" : "no_player"};
    Vec3 goal = target->transform().position();
    if (!aiming_) {
      // The nearest the floor comes to the object is as far as walking gets.
      NavMeshHit hit;
      Vec3 stand = NavMesh::SamplePosition(goal, hit, 2.0f) ? hit.position : goal;
      Vec3 at = body.Position();
      bool near = Flat(at, goal) < kReach || (Flat(at, stand) < 0.35f && Flat(at, goal) < 1.9f);
      if (!near) {
        BotBody::Walk w = body.WalkTowards(stand, 0.3f);
        if (w == BotBody::Walk::Going) return std::nullopt;
        // At the nearest floor and still too far: the object is out of a player's reach.
        return w == BotBody::Walk::Arrived ? BotOutcome{"out_of_reach"} : Walked(body, w);
      }
      body.Stop();
      aiming_ = true;
    }
    body.LookTowards(goal, true);
    if ((aimedFor_ += Dt(body)) > kAimSeconds) return BotOutcome{"out_of_reach"};
    if (body.Held() || !body.Shows(*target)) return std::nullopt;
    if (hold_) body.Hold("Interact");  // held until the order that gave it lets go
    else body.Tap("Interact");
    return BotOutcome{"done"};
  }

 private:
  bool hold_;
  Ref<GameObject> target_;
  bool aiming_ = false;
  float aimedFor_ = 0;
};

// Orders that run parts one after the other; a part that ends in anything but success ends them.
class Steps : public BotOrder {
 public:
  using BotOrder::BotOrder;

 protected:
  /// Runs `part` to its end: nothing while it goes on, then its outcome (the part is dropped).
  Outcome RunPart(BotBody& body) {
    if (!part_) return BotOutcome{"done"};
    Outcome o = part_->Tick(body);
    if (o) part_.reset();
    return o;
  }
  static bool Succeeded(const BotOutcome& o) { return o.what == "done" || o.what == "arrived"; }
  std::unique_ptr<BotOrder> part_;
};

// Presses at a pick-up until it is gone from the level (the take travels to every peer and back).
class Fetch final : public Steps {
 public:
  static constexpr float kSettle = 2.5f;
  static constexpr int kTries = 3;
  explicit Fetch(std::string object) : Steps("fetch", std::move(object)) {}
  Outcome Tick(BotBody& body) override {
    if (!target_) {
      target_ = body.world().Find(object());
      if (!target_) return BotOutcome{body.world().FindIncludingInactive(object()) ? "gone" : "no_object"};
    }
    // Gone before this player pressed: someone else took it.
    if (!target_->activeInHierarchy()) return BotOutcome{waiting_ > 0 || tries_ > 0 ? "done" : "gone"};
    if (waiting_ > 0) {
      if ((waiting_ -= Dt(body)) > 0) return std::nullopt;
      if (++tries_ >= kTries) return BotOutcome{"not_taken"};
    }
    if (!part_) part_ = MakeInteract("interact", object(), false);
    Outcome o = RunPart(body);
    if (!o) return std::nullopt;
    if (!Succeeded(*o)) return o;
    waiting_ = kSettle;
    return std::nullopt;
  }

 private:
  Ref<GameObject> target_;
  float waiting_ = 0;
  int tries_ = 0;
};

class Wake final : public Steps {
 public:
  static constexpr float kGiveUp = 14;
  explicit Wake(std::string player) : Steps("wake", std::move(player)) {}
  Outcome Tick(BotBody& body) override {
    PlayerSetup* other = body.PlayerNamed(object());
    PlayerRay* ray = other ? other->gameObject().GetComponent<PlayerRay>() : nullptr;
    if (!ray) return Let(body, "no_object");
    bool down = ray->die && !ray->realdie;
    if (!holding_) {
      if (!down) return BotOutcome{"not_down"};
      if (!part_) part_ = MakeInteract("interact", "player:" + object(), true);
      Outcome o = RunPart(body);
      if (!o) return std::nullopt;
      if (!Succeeded(*o)) return o;
      holding_ = true;
    }
    if (!ray->die) return Let(body, "done");
    // The press crouches the rescuer: the view is held still, as turning it to follow the lower
    // eye could slip the ray off the body and cancel the help.
    body.Stop();
    if ((heldFor_ += Dt(body)) > kGiveUp) return Let(body, "not_woken");
    return std::nullopt;
  }

 private:
  Outcome Let(BotBody& body, const char* what) {
    if (holding_) body.Let("Interact");
    return BotOutcome{what};
  }
  bool holding_ = false;
  float heldFor_ = 0;
};

// Walks to the nearest room not yet seen that the way leads to, marking each room it enters.
class Explore final : public BotOrder {
 public:
  explicit Explore(std::vector<std::string> rooms)
      : BotOrder("explore", ""), wanted_(rooms.empty() ? level::RoomNames() : std::move(rooms)) {}
  Outcome Tick(BotBody& body) override {
    if (!body.Self()) return BotOutcome{"no_player"};
    Mark(body, level::RoomAt(body.Position()));
    if (body.Held()) return std::nullopt;
    if (goal_.empty() && !Choose(body)) return BotOutcome{"done", {{"seen", seen_}}};
    Vec3 centre;
    level::RoomCentre(goal_, centre);
    NavMeshHit hit;
    if (NavMesh::SamplePosition(centre, hit, 4.0f)) centre = hit.position;
    BotBody::Walk w = body.WalkTowards(centre, 1.5f);
    if (w == BotBody::Walk::Going) return std::nullopt;
    if (w == BotBody::Walk::Arrived) Mark(body, goal_);
    else skipped_.push_back(goal_);  // stuck or barred on the way: not this time
    goal_.clear();
    return std::nullopt;
  }

 private:
  bool Known(const std::string& room) const {
    return std::find(seen_.begin(), seen_.end(), room) != seen_.end() ||
           std::find(skipped_.begin(), skipped_.end(), room) != skipped_.end();
  }
  void Mark(BotBody& body, const std::string& room) {
    if (room.empty() || std::find(seen_.begin(), seen_.end(), room) != seen_.end()) return;
    if (std::find(wanted_.begin(), wanted_.end(), room) == wanted_.end()) return;
    seen_.push_back(room);
    body.Report({{"what", "seen"}, {"order", kind()}, {"object", room}});
    if (room == goal_) goal_.clear();
  }
  bool Choose(BotBody& body) {
    float best = 1e9f;
    for (const std::string& room : wanted_) {
      Vec3 centre;
      if (Known(room) || !level::RoomCentre(room, centre)) continue;
      NavMeshHit hit;
      if (NavMesh::SamplePosition(centre, hit, 4.0f)) centre = hit.position;
      float length = body.WayLength(centre);
      if (length < 0) {
        skipped_.push_back(room);
        continue;
      }
      if (length < best) best = length, goal_ = room;
    }
    return !goal_.empty();
  }
  std::vector<std::string> wanted_, seen_, skipped_;
  std::string goal_;
};

// A sequence of presses at named buttons, each through the ray (the safe's and keypad's keys).
class Presses final : public Steps {
 public:
  Presses(std::string kind, std::string object, std::vector<std::string> buttons)
      : Steps(std::move(kind), std::move(object)), buttons_(std::move(buttons)) {}
  Outcome Tick(BotBody& body) override {
    if (!part_) {
      if (next_ == buttons_.size()) return BotOutcome{"done"};
      part_ = MakeInteract("interact", buttons_[next_++], false);
    }
    Outcome o = RunPart(body);
    if (o && !Succeeded(*o)) return o;
    return std::nullopt;
  }

 private:
  std::vector<std::string> buttons_;
  size_t next_ = 0;
};

// The computer's repair as a player does it: start it at its case, put the format CD in the
// drive, take the seat, type the serial key written in the level, press "NEXT" and watch the
// formatting to its end, then leave the seat.
class RepairComputer final : public Steps {
 public:
  static constexpr float kTrayWait = 1.5f;
  static constexpr float kScreenWait = 90;
  RepairComputer() : Steps("use", "computer") {}
  Outcome Tick(BotBody& body) override {
    World& w = body.world();
    if (part_) {
      Outcome o = RunPart(body);
      if (!o) return std::nullopt;
      if (!Succeeded(*o)) return o;
      wait_ = stage_ == Stage::Tray ? kTrayWait : 1.0f;
    }
    if ((wait_ -= Dt(body)) > 0) return std::nullopt;
    switch (stage_) {
      case Stage::Case:
        if (Shown(w, "computerFixedText")) return BotOutcome{"already_fixed"};
        stage_ = Stage::Tray;
        part_ = MakeInteract("interact", "computerCase", false);
        return std::nullopt;
      case Stage::Tray: {
        GameObject* cd = w.FindIncludingInactive("cdInDrive");
        GameObject* rom = w.Find("cdRom");
        Animator* tray = rom ? rom->GetComponent<Animator>() : nullptr;
        bool inserted = cd && cd->activeSelf() && tray && !tray->GetBool("open");
        if (inserted) return Next(Stage::Seat, MakeInteract("interact", "computer", false));
        if (++trayPresses_ > 4) return BotOutcome{"no_cd"};
        part_ = MakeInteract("interact", "cdRom", false);
        return std::nullopt;
      }
      case Stage::Seat:
        if (!Shown(w, "serialInputfield")) return Waited(body, "no_serial_screen");
        return Type(body);
      case Stage::Formatting:
        if (!Shown(w, "computerFixedText")) return Waited(body, "not_fixed");
        body.Tap("exitcomputer");
        return BotOutcome{"done"};
    }
    return std::nullopt;
  }

 private:
  enum class Stage { Case, Tray, Seat, Formatting };
  static bool Shown(World& w, const char* name) { return w.Find(name) != nullptr; }
  Outcome Next(Stage s, std::unique_ptr<BotOrder> part) {
    stage_ = s;
    part_ = std::move(part);
    waited_ = 0;
    return std::nullopt;
  }
  Outcome Waited(BotBody& body, const char* why) {
    if ((waited_ += Dt(body)) > kScreenWait) return BotOutcome{why};
    return std::nullopt;
  }
  // Types what the serial key note shows into the screen's field and presses its "NEXT" button.
  Outcome Type(BotBody& body) {
    World& w = body.world();
    GameObject* note = w.FindIncludingInactive("serialKey1Txt");
    Text* key = note ? note->GetComponent<Text>() : nullptr;
    GameObject* field = w.Find("serialInputfield");
    GameObject* next = w.Find("serialNext");
    InputField* input = field ? field->GetComponent<InputField>() : nullptr;
    Button* button = next ? next->GetComponent<Button>() : nullptr;
    if (!key || key->text.empty() || !input || !button) return BotOutcome{"no_serial_key"};
    input->SetText(key->text);
    input->onEndEdit.Invoke(key->text);
    button->OnPointerClick();
    stage_ = Stage::Formatting;
    waited_ = 0;
    return std::nullopt;
  }
  Stage stage_ = Stage::Case;
  float wait_ = 0, waited_ = 0;
  int trayPresses_ = 0;
};

// Operates a device and waits for what a player would see it do.
class Use final : public Steps {
 public:
  static constexpr float kSettle = 2.5f;
  explicit Use(std::string object) : Steps("use", std::move(object)) {}
  Outcome Tick(BotBody& body) override {
    if (!started_) {
      started_ = true;
      if (std::string why = Plan(body); !why.empty()) return BotOutcome{why};
    }
    if (part_) {
      Outcome o = RunPart(body);
      if (!o) return std::nullopt;
      if (!Succeeded(*o)) return o;
    }
    if (Worked(body)) return BotOutcome{"done", extra_};
    if ((settle_ += Dt(body)) > kSettle) return BotOutcome{"no_effect", extra_};
    return std::nullopt;
  }

 private:
  std::string Plan(BotBody& body) {
    World& w = body.world();
    colour_ = level::LockColour(object());
    if (!colour_.empty()) {
      if (!level::LockClosed(w, colour_)) return "already_open";
      if (!level::HasKey(w, colour_)) return "no_key";
      part_ = MakeInteract("interact", colour_ + "Padlock", false);
      return "";
    }
    if (object() == "computer") {
      part_ = std::make_unique<RepairComputer>();
      return "";
    }
    if (object() == "safe" || object() == "keypad") {
      bool safe = object() == "safe";
      std::string code = level::WrittenDigits(w, safe ? "horroSafetxt" : "labkeyCodeTxt");
      if (code.empty()) return "no_code";
      extra_["code"] = code;
      std::vector<std::string> keys;
      for (char c : code) keys.push_back((safe ? "safeKey" : "keypadKey") + std::string(1, c));
      if (!safe) keys.push_back("keypadKey10");  // enter
      part_ = std::make_unique<Presses>("use", object(), std::move(keys));
      return "";
    }
    GameObject* target = Aimable(body, object());
    if (!target) return "no_object";
    if (Door* d = target->GetComponent<Door>()) doorWasOpen_ = d->anim && d->anim->GetBool("open");
    part_ = MakeInteract("interact", object(), false);
    return "";
  }
  bool Worked(BotBody& body) {
    World& w = body.world();
    if (!colour_.empty()) return !level::LockClosed(w, colour_);
    if (object() == "computer") return true;  // the repair watched its own end
    if (object() == "keypad") {
      GameObject* g = w.FindIncludingInactive("keypadKeyTxt");
      if (!g) g = w.FindIncludingInactive("keyTxt");
      Text* t = g ? g->GetComponent<Text>() : nullptr;
      return t && t->text == "OPENED";
    }
    if (object() == "safe") {
      GameObject* g = w.FindIncludingInactive("safeDoor");
      Door* d = g ? g->GetComponent<Door>() : nullptr;
      return d && !d->doorLocked;
    }
    GameObject* target = Aimable(body, object());
    Door* d = target ? target->GetComponent<Door>() : nullptr;
    if (!d) return true;  // a plain interaction: the press was the use
    return d->anim && d->anim->GetBool("open") != doorWasOpen_;
  }
  bool started_ = false;
  std::string colour_;
  bool doorWasOpen_ = false;
  float settle_ = 0;
  nlohmann::ordered_json extra_ = nlohmann::ordered_json::object();
};

class PlaceRitual final : public Steps {
 public:
  static constexpr float kSettle = 2.5f;
  PlaceRitual() : Steps("place_ritual", "_satanTriggerZone") {}
  Outcome Tick(BotBody& body) override {
    size_t carried = level::CarriedRitualItems(body.world()).size();
    if (!pressed_) {
      if (carried == 0) return BotOutcome{"nothing_to_place"};
      placing_ = carried;
      if (!part_) part_ = MakeInteract("interact", object(), false);
      Outcome o = RunPart(body);
      if (!o) return std::nullopt;
      if (!Succeeded(*o)) return o;
      pressed_ = true;
    }
    if (carried == 0)
      return BotOutcome{"done", {{"placed", placing_}, {"complete", level::RitualComplete(body.world())}}};
    if ((settle_ += Dt(body)) > kSettle) return BotOutcome{"not_placed"};
    return std::nullopt;
  }

 private:
  bool pressed_ = false;
  size_t placing_ = 0;
  float settle_ = 0;
};

// Fights with the weapon in hand, or first takes the nearest one that can harm this enemy.
class Fight final : public Steps {
 public:
  static constexpr float kAxeReach = 1.4f;
  static constexpr float kShotRange = 15;
  static constexpr float kGiveUp = 60;
  explicit Fight(std::string enemy) : Steps("fight", std::move(enemy)) {}
  Outcome Tick(BotBody& body) override {
    GameObject* enemy = body.world().FindIncludingInactive(object());
    PlayerRay* ray = body.Ray();
    if (!enemy || !ray) return BotOutcome{!enemy ? "no_object" : "no_player"};
    if (level::EnemyDown(*enemy)) return BotOutcome{"done"};
    if ((foughtFor_ += Dt(body)) > kGiveUp) return BotOutcome{"gave_up"};
    if (part_) {
      Outcome o = RunPart(body);
      if (o && !Succeeded(*o)) return o;
      return std::nullopt;
    }
    bool axe = level::HoldsAxe(*ray);
    bool revolver = level::HoldsRevolver(*ray);
    if (!axe && !revolver) {
      std::string weapon = NearestWeapon(body);
      if (weapon.empty()) return BotOutcome{"no_weapon"};
      part_ = MakeFetch(weapon);
      return std::nullopt;
    }
    Vec3 aim = enemy->transform().position() + Vec3{0, 1.0f, 0};
    float range = axe ? kAxeReach : kShotRange;
    if (Flat(body.Position(), aim) > range) {
      // Up to whatever stands between: an enemy behind a door comes out in the end.
      if (body.WalkTowards(enemy->transform().position(), range * 0.8f, false) == BotBody::Walk::Stuck) body.Stop();
      return std::nullopt;
    }
    body.Stop();
    if (body.LookTowards(aim, true) < 4.0f && !body.Held()) body.Tap("hit");
    return std::nullopt;
  }

 private:
  // The axe cannot harm the creature and the revolver cannot harm the old woman.
  std::string NearestWeapon(BotBody& body) {
    std::string best;
    float bestLength = 1e9f;
    for (const char* name : {"horrorAxe", "revolver"}) {
      if ((object() == "Granny" && std::string(name) == "revolver") || (object() == "Creature" && std::string(name) == "horrorAxe"))
        continue;
      GameObject* g = body.world().Find(name);
      float length = g ? body.WayLength(g->transform().position()) : -1;
      if (length >= 0 && length < bestLength) bestLength = length, best = name;
    }
    return best;
  }
  float foughtFor_ = 0;
};

// The cage lock's dial: the bot points at the lock, presses "Interact" to bring up the dial and
// plays it until the panel closes (the cage is open, or the player is out).
class PlayDialAt final : public Steps {
 public:
  PlayDialAt(std::string kind, std::string lock) : Steps(std::move(kind), std::move(lock)) {}
  Outcome Tick(BotBody& body) override {
    if (!dialing_) {
      if (!part_) part_ = MakeInteract("interact", object(), false);
      Outcome o = RunPart(body);
      if (!o) return std::nullopt;
      if (!Succeeded(*o)) return o;
      dialing_ = true;
      return std::nullopt;
    }
    if (!PlayDial(body.world())) return BotOutcome{"done"};
    return std::nullopt;
  }

 private:
  bool dialing_ = false;
};

class GotoEnd final : public Steps {
 public:
  static constexpr float kWaitForGarage = 15;
  GotoEnd() : Steps("goto_end", "endGameTrigger") {}
  Outcome Tick(BotBody& body) override {
    if (body.world().scenes().activeName() == "Garage") return BotOutcome{"done"};
    if (!inside_) {
      if (!body.world().Find(object())) return BotOutcome{"closed"};
      if (!part_) part_ = MakeGoto("goto", object(), 0.8f);
      Outcome o = RunPart(body);
      if (!o) return std::nullopt;
      if (!Succeeded(*o)) return o;
      inside_ = true;
    }
    if ((waited_ += Dt(body)) > kWaitForGarage) return BotOutcome{"no_garage"};
    return std::nullopt;
  }

 private:
  bool inside_ = false;
  float waited_ = 0;
};

}  // namespace

std::unique_ptr<BotOrder> MakeGoto(std::string kind, std::string place, float within) {
  return std::make_unique<Goto>(std::move(kind), std::move(place), within);
}
std::unique_ptr<BotOrder> MakeGotoPoint(Vec3 point) { return std::make_unique<Goto>(point); }
std::unique_ptr<BotOrder> MakeLookAt(std::string object) { return std::make_unique<LookAt>(std::move(object)); }
std::unique_ptr<BotOrder> MakeInteract(std::string kind, std::string object, bool hold) {
  return std::make_unique<Interact>(std::move(kind), std::move(object), hold);
}
std::unique_ptr<BotOrder> MakeFetch(std::string object) { return std::make_unique<Fetch>(std::move(object)); }
std::unique_ptr<BotOrder> MakeWake(std::string player) { return std::make_unique<Wake>(std::move(player)); }
std::unique_ptr<BotOrder> MakeExplore(std::vector<std::string> rooms) { return std::make_unique<Explore>(std::move(rooms)); }
std::unique_ptr<BotOrder> MakeUse(std::string object) { return std::make_unique<Use>(std::move(object)); }
std::unique_ptr<BotOrder> MakePlaceRitual() { return std::make_unique<PlaceRitual>(); }
std::unique_ptr<BotOrder> MakeFight(std::string enemy) { return std::make_unique<Fight>(std::move(enemy)); }
std::unique_ptr<BotOrder> MakeGotoEnd() { return std::make_unique<GotoEnd>(); }
std::unique_ptr<BotOrder> MakePlayDial(std::string kind, std::string lock) {
  return std::make_unique<PlayDialAt>(std::move(kind), std::move(lock));
}

}  // namespace hb::sim
