#pragma once
// The marker on every object that the interaction ray or a weapon acts on: its kind and the name
// shown while it is pointed at.
#include <string>

#include "engine/core/Component.h"

namespace hb {

class ItemInfo : public Component {
  HB_COMPONENT(ItemInfo)
 public:
  /// The object kind ("door", "redkey", ...), or an enemy's hit tag.
  std::string itemTag;
  /// The name the interaction ray shows.
  std::string showedItemInfo;
};

}  // namespace hb
