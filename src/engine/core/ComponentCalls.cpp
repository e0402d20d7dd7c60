/*
 * Finds an operation by linear search; the first declared wins among duplicates.
 */
#include "engine/core/ComponentCalls.h"

namespace hb {

const TypedCall* ComponentCalls::FindOperation(std::string_view name) const {
  for (const TypedCall& op : operations_)
    if (op.name == name) return &op;
  return nullptr;
}

}  // namespace hb
