#pragma once
// A top-down map of the school level drawn from its plan and placement table: both storeys side
// by side, rooms named, and every placed object marked (see the legend under the map).
#include <string>

namespace hb::sim {

/// Writes the map as a PNG; false with `error` when the file cannot be written.
bool WriteSchoolMap(const std::string& path, int pixelsPerCell, std::string* error);

}  // namespace hb::sim
