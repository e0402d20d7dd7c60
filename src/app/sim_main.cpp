// hollowbell-sim: runs two to four peers headless from a scenario file and prints what each peer
// did and saw as JSON lines.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "app/sim/Runner.h"
#include "app/sim/SchoolMap.h"

namespace {

void Usage() {
  std::printf(
      "usage: hollowbell-sim SCENARIO.json [--trace KINDS] [--settings-dir DIR] [--stats]\n"
      "       hollowbell-sim --school-map OUT.png [--map-scale PIXELS_PER_METRE]\n"
      "Runs the scenario's peers headless and prints one JSON object per line.\n"
      "  --trace KINDS      only these event kinds, comma separated (rpc,net,scene,log,ui,sound,dump,...)\n"
      "  --settings-dir DIR keep each peer's settings in DIR/<peer>.json\n"
      "  --stats            print simulated frames per second per peer on standard error\n"
      "  --school-map OUT   write a top-down map of the school level (rooms, objects, legend) as PNG\n"
      "Exit status: 0 every step ran and every expectation held, 1 an expectation failed,\n"
      "2 the scenario is malformed or a step could not run.\n");
}

// Empty pieces are dropped, so "rpc,,net" gives two kinds. An empty string gives an empty set,
// which Trace::SetFilter treats as printing everything.
std::set<std::string> SplitKinds(const std::string& s) {
  std::set<std::string> out;
  std::stringstream in(s);
  for (std::string k; std::getline(in, k, ',');)
    if (!k.empty()) out.insert(k);
  return out;
}

}  // namespace

// Reads the arguments, then either writes the map or parses and runs a scenario. Bad arguments,
// unreadable files and malformed scenarios all return 2, apart from the status the runner reports.
int main(int argc, char** argv) {
  std::string path, settingsDir, kinds, mapPath;
  int mapScale = 12;
  bool stats = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (a == "--trace" && i + 1 < argc) {
      // The argc test in the condition makes this ++i valid. An option given last without its
      // value ends up in the unknown-argument branch.
      kinds = argv[++i];
    } else if (a == "--settings-dir" && i + 1 < argc) {
      settingsDir = argv[++i];
    } else if (a == "--school-map" && i + 1 < argc) {
      mapPath = argv[++i];
    } else if (a == "--map-scale" && i + 1 < argc) {
      // Text that is not a number gives 0, which WriteSchoolMap raises to its minimum of 4.
      mapScale = std::atoi(argv[++i]);
    } else if (a == "--stats") {
      stats = true;
    } else if (!a.empty() && a[0] != '-' && path.empty()) {
      // Only the first bare word is the scenario; a second one is rejected below.
      path = a;
    } else {
      std::fprintf(stderr, "hollowbell-sim: unknown argument %s\n", a.c_str());
      Usage();
      return 2;
    }
  }
  // Map mode takes precedence: a scenario named on the same command line is not opened.
  if (!mapPath.empty()) {
    std::string error;
    if (hb::sim::WriteSchoolMap(mapPath, mapScale, &error)) return 0;
    std::fprintf(stderr, "hollowbell-sim: %s\n", error.c_str());
    return 2;
  }
  if (path.empty()) {
    Usage();
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "hollowbell-sim: cannot read %s\n", path.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  hb::sim::Trace trace(std::cout);
  trace.SetFilter(SplitKinds(kinds));
  std::string error;
  auto scenario = hb::sim::ParseScenario(text.str(), error);
  if (!scenario) {
    // Emit applies the --trace filter, so this line is missing from the output when "error" is not
    // among the chosen kinds. The message therefore goes to standard error as well.
    trace.Emit("", "error", {{"message", path + ": " + error}});
    std::fprintf(stderr, "hollowbell-sim: %s: %s\n", path.c_str(), error.c_str());
    return 2;
  }
  hb::sim::Runner runner(std::move(*scenario), trace, {settingsDir, stats});
  auto result = runner.Run();
  std::cout.flush();
  // The runner's result value is itself the exit status.
  return static_cast<int>(result);
}
