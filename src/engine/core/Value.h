#pragma once
// A small tagged value: the argument type of named operations, RPCs and animation parameters.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Vec.h"

namespace hb {

enum class ValueType : uint8_t { Int = 0, Float = 1, Bool = 2, String = 3, Vec3 = 4 };

using Value = std::variant<int32_t, float, bool, std::string, Vec3>;
using Args = std::vector<Value>;

inline ValueType TypeOf(const Value& v) { return static_cast<ValueType>(v.index()); }
const char* TypeName(ValueType t);
/// Readable form for logs and traces: 5, 0.5, true, "text", (1, 2, 3).
std::string ToString(const Value& v);

}  // namespace hb
