#pragma once
// A directory of the test's own under the system's temporary folder, removed with the object.
// Test processes of this run, and of other checkouts' runs on the same machine, work at the same
// time, so a fixed name there could be another test's file.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace hb {

struct ScratchDir {
  std::filesystem::path path;

  ScratchDir() {
    std::string name = (std::filesystem::temp_directory_path() / "hb-test-XXXXXX").string();
    if (::mkdtemp(name.data())) path = name;
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  bool made() const { return !path.empty(); }
  std::string File(const std::string& name) const { return (path / name).string(); }
};

}  // namespace hb
