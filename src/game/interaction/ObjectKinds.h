#pragma once
// What the interaction ray does with each kind of object: the key prompt shown while the player
// points at it and the action on "Interact". Rows are looked up by the object's `itemTag`; each
// world starts with the rows of the objects that exist everywhere (radio, laptop, players,
// notes, weapons and supplies), and a level adds its own rows with Add() (a row replaces any row
// of the same tag).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

class GameObject;
class ItemInfo;
class PlayerRay;
class World;

/// The object under the ray in the frame a row runs.
struct RayTarget {
  PlayerRay& ray;
  GameObject& object;
  ItemInfo& info;
};

struct ObjectKind {
  std::vector<std::string> tags;
  /// The English prompt (a row of the message table); empty closes the key prompt.
  std::function<std::string(const RayTarget&)> prompt;
  /// Runs in the frame in which "Interact" went down; may be empty.
  std::function<void(const RayTarget&)> interact;
  /// Runs every frame while the prompt is up, after `interact`; may be empty.
  std::function<void(const RayTarget&)> whileShown;
};

/// A prompt that does not depend on the object.
std::function<std::string(const RayTarget&)> FixedPrompt(std::string english);

class ObjectKindTable {
 public:
  ObjectKindTable();
  /// The world's table.
  static ObjectKindTable& Of(World& world);
  void Add(ObjectKind kind);
  const ObjectKind* Find(std::string_view tag) const;

 private:
  std::vector<ObjectKind> rows_;
};

/// The rows every scene has: "radio", "laptop", "player", the notes, and the weapons and supplies.
std::vector<ObjectKind> CommonObjectKinds();

}  // namespace hb
