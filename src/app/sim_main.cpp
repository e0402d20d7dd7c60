// hollowbell-sim: runs two to four peers headless from a scenario file and prints what each peer
// did and saw as JSON lines.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "app/sim/Runner.h"

namespace {

void Usage() {
  std::printf(
      "usage: hollowbell-sim SCENARIO.json [--trace KINDS] [--settings-dir DIR] [--stats]\n"
      "Runs the scenario's peers headless and prints one JSON object per line.\n"
      "  --trace KINDS      only these event kinds, comma separated (rpc,net,scene,log,ui,sound,dump,...)\n"
      "  --settings-dir DIR keep each peer's settings in DIR/<peer>.json\n"
      "  --stats            print simulated frames per second per peer on standard error\n"
      "Exit status: 0 every step ran and every expectation held, 1 an expectation failed,\n"
      "2 the scenario is malformed or a step could not run.\n");
}

std::set<std::string> SplitKinds(const std::string& s) {
  std::set<std::string> out;
  std::stringstream in(s);
  for (std::string k; std::getline(in, k, ',');)
    if (!k.empty()) out.insert(k);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path, settingsDir, kinds;
  bool stats = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (a == "--trace" && i + 1 < argc) {
      kinds = argv[++i];
    } else if (a == "--settings-dir" && i + 1 < argc) {
      settingsDir = argv[++i];
    } else if (a == "--stats") {
      stats = true;
    } else if (!a.empty() && a[0] != '-' && path.empty()) {
      path = a;
    } else {
      std::fprintf(stderr, "hollowbell-sim: unknown argument %s\n", a.c_str());
      Usage();
      return 2;
    }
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
    trace.Emit("", "error", {{"message", path + ": " + error}});
    std::fprintf(stderr, "hollowbell-sim: %s: %s\n", path.c_str(), error.c_str());
    return 2;
  }
  hb::sim::Runner runner(std::move(*scenario), trace, {settingsDir, stats});
  auto result = runner.Run();
  std::cout.flush();
  return static_cast<int>(result);
}
