/*
 * Builds the rows that tie an object's tag to a prompt and to a call on the ray. Door-like tags
 * share one builder and differ in their texts, while the two key devices read the button's number
 * and pass it to different calls.
 */
#include "game/doors/DoorObjectKinds.h"

#include "engine/core/GameObject.h"
#include "game/interaction/Door.h"
#include "game/interaction/PlayerRay.h"
#include "game/interaction/SafeNumber.h"

namespace hb {

namespace {

ObjectKind DoorRow(std::string tag, std::string prompt, std::string lockedWarning) {
  // The warning is captured by value because the row outlives this call.
  return {{std::move(tag)}, FixedPrompt(std::move(prompt)), [lockedWarning](const RayTarget& t) {
            if (Door* door = t.object.GetComponent<Door>()) t.ray.InteractDoor(*door, lockedWarning);
          }};
}

int KeyOf(const RayTarget& t) {
  SafeNumber* n = t.object.GetComponent<SafeNumber>();
  // Callers drop -1 with their key >= 0 test, so key 0 still counts as a button.
  return n ? n->key : -1;
}

}  // namespace

std::vector<ObjectKind> DoorObjectKinds() {
  return {
      DoorRow("door", "Press to interact the door", "The door is locked"),
      DoorRow("cabinetdoor", "Press to interact the cabinet", "The door is locked"),
      DoorRow("safe", "Press to interact the safe", "The safe is locked"),
      {{"safenumber"}, FixedPrompt("Press key"),
       [](const RayTarget& t) {
         if (int key = KeyOf(t); key >= 0) t.ray.InteractSafeNumber(key);
       }},
      {{"keypad"}, FixedPrompt("Press key"),
       [](const RayTarget& t) {
         if (int key = KeyOf(t); key >= 0) t.ray.InteractKeypad(key);
       }},
  };
}

}  // namespace hb
