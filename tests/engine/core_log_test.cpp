// The log's severities survive the buffer dropping its oldest lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace hb {
namespace {

TEST(Log, SeveritiesStayWithTheirLinesWhenTheBufferIsTrimmed) {
  Log log;
  log.SetEcho(false);
  log.SetCapacity(4);
  std::vector<std::string> heard;
  log.SetListener([&](const std::string& l) { heard.push_back(l); });
  log.Write("i0");
  log.Warn("w1");
  log.Write("i2");
  log.Error("e3");
  log.Warn("w4");  // the buffer is full: the two oldest lines go
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"i2", "e3", "w4"}));
  EXPECT_EQ(log.LinesAtLeast(LogLevel::Warning), (std::vector<std::string>{"e3", "w4"}));
  EXPECT_EQ(log.LinesAtLeast(LogLevel::Error), (std::vector<std::string>{"e3"}));
  EXPECT_EQ(log.CountAtLeast(LogLevel::Info), 3u);
  EXPECT_EQ(heard.size(), 5u) << "the listener hears every line, whatever its level";
}

}  // namespace
}  // namespace hb
