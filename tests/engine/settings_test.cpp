// The persistent settings store: typed keys, atomic writes, recovery from a corrupt file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/settings/Settings.h"
#include "scratch_dir.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// Writes settings to a scratch directory and opens them again with a second store, so what is
// compared has been through the disk. Slurp reads a file's raw text, which lets the corruption
// test compare the set-aside copy byte for byte; a file that cannot be opened reads as empty.
// Changes reach the disk through Flush, so each test calls it before looking at the file.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Settings, TypedValuesSurviveAReopen) {
  ScratchDir dir;
  ASSERT_TRUE(dir.made());
  // The test does not create "sub" itself, so opening or flushing has to cope with a missing
  // parent directory.
  std::string file = (dir.path / "sub" / "settings.json").string();
  {
    Settings s;
    s.Open(file);
    s.SetString("language", "russian");
    s.SetInt("boysselectednumber", 5);
    s.SetFloat("volume", 0.25f);
    s.SetInt("gone", 1);
    s.DeleteKey("gone");
    ASSERT_TRUE(s.Flush());
  }
  Settings s;
  s.Open(file);
  EXPECT_EQ(s.GetString("language"), "russian");
  EXPECT_EQ(s.GetInt("boysselectednumber"), 5);
  EXPECT_FLOAT_EQ(s.GetFloat("volume"), 0.25f);
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_EQ(s.GetInt("language", -1), -1) << "a key of another type reads as the fallback";
  EXPECT_EQ(s.GetString("missing", "x"), "x");
  EXPECT_FALSE(fs::exists(file + ".tmp")) << "the temporary file is renamed into place";
}

TEST(Settings, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  ScratchDir dir;
  ASSERT_TRUE(dir.made());
  std::string file = (dir.path / "settings.json").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before Open
  // reads it.
  std::ofstream(file) << "{\"language\": \"eng";  // cut off mid-write
  std::vector<LogLevel> log;
  Settings s;
  s.Open(file, [&](LogLevel level, const std::string&) { log.push_back(level); });
  EXPECT_TRUE(s.entries().empty());
  EXPECT_EQ(log, std::vector<LogLevel>{LogLevel::Warning});
  EXPECT_EQ(Slurp(file + ".corrupt"), "{\"language\": \"eng");
  s.SetString("language", "english");
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(Slurp(file + ".corrupt"), "{\"language\": \"eng") << "the damaged copy is never overwritten";
  // A second corruption keeps both copies.
  std::ofstream(file, std::ios::trunc) << "[1, 2";
  // The name ending in .corrupt is taken by the first copy, so this one gets a numbered suffix.
  Settings again;
  again.Open(file);
  EXPECT_TRUE(fs::exists(file + ".corrupt.1"));
}

TEST(Settings, MissingFileIsEmptyAndUntouchedUntilSomethingChanges) {
  ScratchDir dir;
  ASSERT_TRUE(dir.made());
  std::string file = (dir.path / "settings.json").string();
  Settings s;
  s.Open(file);
  // With nothing changed, Flush reports success and creates no file.
  EXPECT_TRUE(s.Flush());
  EXPECT_FALSE(fs::exists(file));
  s.SetInt("a", 1);
  EXPECT_TRUE(s.Flush());
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace hb
