/*
 * Builds the rows that tell the interaction ray what to show and do for each object tag, and keeps
 * them in one table per world. A row is a list of tags with functions that receive the ray, the
 * object and its ItemInfo at the moment they run. The table's constructor puts the common rows in
 * through Add, so a row added later takes over the tags it shares with them.
 */
#include "game/interaction/ObjectKinds.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/interaction/DocumentPanels.h"
#include "game/interaction/ItemInfo.h"
#include "game/interaction/Paper.h"
#include "game/interaction/PlayerRay.h"
#include "game/lobby/LaptopManager.h"
#include "game/weapons/WeaponKinds.h"
#include "net/NetworkView.h"

namespace hb {

namespace {

constexpr float kRadioOnVolume = 0.3f;

ObjectKind Radio() {
  return {{"radio"}, FixedPrompt("Press to interact to radio"), [](const RayTarget& t) {
            auto* source = t.object.GetComponent<AudioSource>();
            // A missing source reads as volume 0 and so sends true; a source at 0.3 sends false.
            float volume = source ? source->volume : 0.0f;
            // Exactly the "on" volume turns it off; anything else (silent or not) turns it on.
            net::Rpc(t.ray, &PlayerRay::ChangeGarageRadio, volume != kRadioOnVolume);
            t.ray.PlaySound(t.ray.radiosfx, 1);
          }};
}

ObjectKind Laptop() {
  return {{"laptop"}, FixedPrompt("Press to use the computer"), [](const RayTarget& t) {
            LaptopManager* laptop = t.object.GetComponent<LaptopManager>();
            if (!laptop) return;
            // SitChairRPC sets this flag on each peer, so a seat taken by another player is
            // refused here once that call has arrived.
            if (!laptop->laptopisUsed) t.ray.TakeLaptopSeat(*laptop);
            else t.ray.ShowWarning("The laptop is currently in use.");
          }};
}

// Only a player who is down (and not yet in doll form) can be helped, by holding the key; any
// other player shows the name alone.
ObjectKind Player() {
  return {{"player"},
          [](const RayTarget& t) -> std::string {
            auto* other = t.object.GetComponent<PlayerRay>();
            return other && other->die && !other->realdie ? "Hold the key to help" : "";
          },
          {},
          [](const RayTarget& t) {
            // The ray runs this only while the prompt above is not empty, so pointing at a player
            // who is up never gets here.
            if (auto* other = t.object.GetComponent<PlayerRay>()) t.ray.HoldToHelp(*other);
          }};
}

ObjectKind Note(std::vector<std::string> tags, std::string prompt) {
  return {std::move(tags), FixedPrompt(std::move(prompt)), [](const RayTarget& t) {
            DocumentPanels* docs = DocumentPanels::Instance();
            // One row serves several tags, and the object's own tag picks the panel. Without a
            // DocumentPanels in the scene or a panel for the tag, the key press does nothing.
            GameObject* panel = docs ? docs->PanelFor(t.info.itemTag) : nullptr;
            if (panel) t.ray.OpenDocumentPanel(*panel, t.object.GetComponent<Paper>());
          }};
}

}  // namespace

std::function<std::string(const RayTarget&)> FixedPrompt(std::string english) {
  return [english = std::move(english)](const RayTarget&) { return english; };
}

std::vector<ObjectKind> CommonObjectKinds() {
  std::vector<ObjectKind> kinds = {
      Radio(), Laptop(), Player(), Note({"ritualpaper"}, "Press to view ritual notes"),
      Note({"ratpaper", "serialpaper", "computerpaper", "bluekeyinfo", "redkeyinfo", "rituelcandleinfo", "evildollinfo",
            "suicideinfo"},
           "Press to view notes")};
  for (ObjectKind& k : WeaponObjectKinds()) kinds.push_back(std::move(k));
  return kinds;
}

ObjectKindTable::ObjectKindTable() {
  for (ObjectKind& k : CommonObjectKinds()) Add(std::move(k));
}

ObjectKindTable& ObjectKindTable::Of(World& world) { return world.Asset<ObjectKindTable>(); }

void ObjectKindTable::Add(ObjectKind kind) {
  // A tag belongs to one row: the new row takes it from any older one.
  for (ObjectKind& row : rows_)
    std::erase_if(row.tags, [&](const std::string& t) {
      return std::find(kind.tags.begin(), kind.tags.end(), t) != kind.tags.end();
    });
  // A row left without tags could never be found again, so it goes. Adding a row for "ratpaper"
  // alone keeps the old notes row with its other seven tags.
  std::erase_if(rows_, [](const ObjectKind& row) { return row.tags.empty(); });
  rows_.push_back(std::move(kind));
}

// The result points into the row vector, so it must not be kept across an Add, which may move or
// erase rows.
const ObjectKind* ObjectKindTable::Find(std::string_view tag) const {
  for (const ObjectKind& row : rows_)
    if (std::find(row.tags.begin(), row.tags.end(), tag) != row.tags.end()) return &row;
  return nullptr;
}

}  // namespace hb
