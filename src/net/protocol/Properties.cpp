/*
 * Looks up, merges and measures property tables held as plain lists. Searches are linear, and
 * merging does not enforce the limits, so a caller checks the table with PropertyTableProblem
 * separately.
 */
#include "net/protocol/Properties.h"

namespace hb::net {
namespace {

Property* FindEntry(PropertyList& table, const std::string& key) {
  for (Property& p : table)
    if (p.key == key) return &p;
  return nullptr;
}

// Size charged against the byte budget, not the encoded size: a 5-byte key with a Vec3 value
// counts as 17.
size_t ValueBytes(const Value& v) {
  switch (TypeOf(v)) {
    case ValueType::String: return std::get<std::string>(v).size();
    case ValueType::Vec3: return 12;
    default: return 4;
  }
}

}  // namespace

const Value* FindProperty(const PropertyList& table, const std::string& key) {
  for (const Property& p : table)
    if (p.key == key) return &p.value;
  return nullptr;
}

void MergeProperties(PropertyList& table, const PropertyList& update, PropertyList* changed) {
  for (const Property& p : update) {
    Property* existing = FindEntry(table, p.key);
    // Equal values are skipped so that `changed` lists only real changes.
    if (existing && existing->value == p.value) continue;
    if (existing)
      existing->value = p.value;
    else
      table.push_back(p);
    if (!changed) continue;
    // An update may repeat a key: a=1 then a=2 on an empty table leaves one entry in `changed`,
    // a=2.
    if (Property* again = FindEntry(*changed, p.key))
      again->value = p.value;
    else
      changed->push_back(p);
  }
}

const char* PropertyTableProblem(const PropertyList& table) {
  if (table.size() > limits::kMaxProperties) return "too many player properties";
  size_t bytes = 0;
  for (const Property& p : table) bytes += p.key.size() + ValueBytes(p.value);
  if (bytes > limits::kMaxPropertyBytesPerPlayer) return "player properties too large";
  return nullptr;
}

}  // namespace hb::net
