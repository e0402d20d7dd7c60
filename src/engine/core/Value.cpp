/*
 * Turns value types and values into readable text, choosing the form by the type tag.
 */
#include "engine/core/Value.h"

#include <cstdio>

namespace hb {

const char* TypeName(ValueType t) {
  switch (t) {
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::Bool: return "bool";
    case ValueType::String: return "string";
    case ValueType::Vec3: return "vector3";
  }
  return "?";
}

static std::string FloatText(float f) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros: 5.0f prints as "5", just like an
  // int, and 1234567 as "1.23457e+06", so the text may not restore the exact value.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}

std::string ToString(const Value& v) {
  switch (TypeOf(v)) {
    case ValueType::Int: return std::to_string(std::get<int32_t>(v));
    case ValueType::Float: return FloatText(std::get<float>(v));
    case ValueType::Bool: return std::get<bool>(v) ? "true" : "false";
    case ValueType::String: {
      // Built by appending: g++ 12 warns wrongly about overlap on a chain of + here.
      std::string out(1, '"');
      // Quotes inside the string are copied unescaped.
      out += std::get<std::string>(v);
      out += '"';
      return out;
    }
    case ValueType::Vec3: {
      const Vec3& p = std::get<Vec3>(v);
      return "(" + FloatText(p.x) + ", " + FloatText(p.y) + ", " + FloatText(p.z) + ")";
    }
  }
  return "?";
}

}  // namespace hb
