#pragma once
// Player property tables: lookup, merge and the size limits, shared by the room logic and the
// client so both sides apply an update the same way.
#include "net/protocol/Messages.h"

namespace hb::net {

const Value* FindProperty(const PropertyList& table, const std::string& key);
/// Sets or adds each entry of `update` (new keys go last; a key keeps its first position).
/// `changed`, when given, receives the entries whose value is new, each key once.
void MergeProperties(PropertyList& table, const PropertyList& update, PropertyList* changed = nullptr);
/// Why the table exceeds the limits of Messages.h, or null when it fits.
const char* PropertyTableProblem(const PropertyList& table);

}  // namespace hb::net
