// The level map that hollowbell-sim draws from the school's plan.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/sim/SchoolMap.h"
#include "content/school/SchoolPlan.h"

namespace hb::sim {
namespace {

// Writes a map PNG to the temporary directory and compares the width and height in its header with
// the school plan at scale 8, then expects a failed write to return false with an error text.
// BigEndian reads the header's numbers, most significant byte first.
uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

TEST(SchoolMap, ShowsBothStoreysSideBySideAtTheAskedScale) {
  std::string path = ::testing::TempDir() + "school-map.png";
  std::string error;
  ASSERT_TRUE(WriteSchoolMap(path, 8, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The signature (8 bytes) and IHDR chunk (25) fill 33 bytes, so the reads below, up to byte 23,
  // stay in bounds.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  const auto& plan = content::school::FloorPlan::School();
  EXPECT_GT(BigEndian(bytes, 16), static_cast<uint32_t>(2 * plan.width() * 8));
  EXPECT_GT(BigEndian(bytes, 20), static_cast<uint32_t>(plan.rows(0) * 8));
  std::remove(path.c_str());
}

TEST(SchoolMap, AnUnwritablePathIsAnError) {
  std::string error;
  EXPECT_FALSE(WriteSchoolMap("/nonexistent-dir/map.png", 8, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace hb::sim
