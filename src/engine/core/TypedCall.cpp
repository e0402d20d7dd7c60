/*
 * Describes and checks the argument types of a call; they must agree in number and position,
 * without conversion, so an int does not match a float.
 */
#include "engine/core/TypedCall.h"

namespace hb {

std::string TypesText(std::span<const ValueType> types) {
  std::string text = "(";
  for (size_t i = 0; i < types.size(); ++i) {
    if (i) text += ", ";
    text += TypeName(types[i]);
  }
  return text + ")";
}

bool ArgsMatch(std::span<const ValueType> types, const Args& args) {
  if (args.size() != types.size()) return false;
  for (size_t i = 0; i < args.size(); ++i)
    if (TypeOf(args[i]) != types[i]) return false;
  return true;
}

}  // namespace hb
