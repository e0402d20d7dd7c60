// The headless runner's contract: malformed scenarios are reported with their position, a step
// that cannot run names its index, a failed expectation exits 1, and traces carry the fields
// other tools read.
#include <gtest/gtest.h>

#include <sstream>

#include "app/sim/Runner.h"

namespace hb::sim {
namespace {

// Runs small scenarios in memory and checks how each run ends and what it traced. Tests of a run
// put their steps into the one-peer template with WithSteps and pass the text to RunScenario,
// which parses it, runs it to its end and splits the trace into one JSON value per line. They then
// look at the result, the lines or both. Malformed texts go straight to ParseScenario instead,
// which has to refuse them with an error that says where the fault is.
struct Outcome {
  RunResult result;
  std::vector<nlohmann::json> lines;
};

Outcome RunScenario(const std::string& text) {
  std::string error;
  auto sc = ParseScenario(text, error);
  EXPECT_TRUE(sc) << error;
  std::ostringstream out;
  Trace trace(out);
  Runner runner(std::move(*sc), trace);
  // Run has to finish before the stream is read back, since the trace is written as the run goes.
  // Each line must be JSON by itself, or parse throws and the test fails.
  Outcome o{runner.Run(), {}};
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) o.lines.push_back(nlohmann::json::parse(line));
  return o;
}

// The bare word STEPS is a placeholder, so this is not JSON until WithSteps has filled it in. The
// run lasts 2 s in ticks of 0.02 s, long enough for the latest step used here, at 1.5 s.
const char* kOnePeer = R"({"seed": 2, "dt": 0.02, "duration": 2.0,
  "peers": [{"id": "a", "settings": {"playernickname": "Ann"}}], "steps": [STEPS]})";

std::string WithSteps(const std::string& steps) {
  std::string s = kOnePeer;
  // The search is case-sensitive, so it passes over the key "steps" and finds the placeholder; 5
  // is the placeholder's length. The square brackets around it stay in the template.
  s.replace(s.find("STEPS"), 5, steps);
  return s;
}

TEST(SimScenario, MalformedFilesNameTheirPositionOrStep) {
  struct Case { std::string text; std::string mentions; };
  const std::vector<Case> cases = {
      {"{\"seed\": 1,\n  \"peers\": [\n  {\"id\": }]}", "line 3"},
      {R"({"peers": []})", "one to eight peers"},
      {R"({"peers": [{"id": "1"}, {"id": "2"}, {"id": "3"}, {"id": "4"}, {"id": "5"}, {"id": "6"}, {"id": "7"},
                     {"id": "8"}, {"id": "9"}]})", "one to eight peers"},
      {R"({"peers": [{"id": "a"}], "steps": [{"at": 1, "dump": "players"}, {"at": 2, "dump": "players"},
                                             {"at": 1.5, "dump": "players"}]})", "step 2: \"at\" 1.5 is earlier than the 2 of step 1"},
      {R"({"peers": [{"id": "a"}], "steps": [{"at": 1, "expect": {"peer": "a", "ev": "ui", "none": 1}}]})", "step 0: \"none\""},
      {R"({"peers": [{"id": "a"}, {"id": "a"}]})", "used twice"},
      {R"({"peers": [{"id": "a"}], "steps": [{"at": 1, "peer": "z", "op": "X.Y"}]})", "step 0: unknown peer"},
      {R"({"peers": [{"id": "a"}], "steps": [{"at": 1, "peer": "a"}, {"at": 2}]})", "step 0"},
      {R"({"peers": [{"id": "a"}], "network": {"mode": "carrier pigeon"}})", "network.mode"},
      {R"({"peers": [{"id": "a"}], "dt": 0})", "\"dt\""},
      // Bot orders are checked before the run, so a fault deep in a long game is found at once.
      {R"({"peers": [{"id": "a"}], "steps": [{"at": 1, "peer": "a", "bot": {"fly_to": "Roof"}}]})",
       "step 0: unknown bot order \"fly_to\""},
      {R"({"peers": [{"id": "a"}], "steps": [{"at": 1, "peer": "a", "bot": {"goto": "Yard"}},
                                             {"at": 2, "peer": "a", "bot": {"fetch": 3}}]})", "step 1: \"fetch\" needs an object name"},
      {R"({"peers": [{"id": "a"}], "steps": [{"at": 1, "peer": "a", "bot": {"fetch": "a", "use": "b"}}]})", "step 0: a bot order has exactly one"},
      {R"({"peers": [{"id": "a"}], "steps": [{"at": 1, "peer": "a", "bot": {"goto": [1, 2]}}]})", "step 0: \"goto\" takes"},
      {R"({"peers": [{"id": "a"}], "steps": [{"at": 1, "peer": "a", "bot": {"explore": [1]}}]})", "step 0: \"explore\" lists room names"},
      {R"({"peers": [{"id": "a"}], "steps": [{"at": 1, "peer": "a", "bot": {"team": "yes"}}]})", "step 0: \"team\" takes true"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScenario(c.text, error)) << c.text;
    // Looking for the fragment shows that the text was refused for the intended reason and not for
    // some other fault in it.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  // The accepted side of two limits from the table: eight peers pass where nine did not, and a
  // step at the same time as the one before it is in order, where 1.5 after 2 was not.
  std::string error;
  EXPECT_TRUE(ParseScenario(R"({"peers": [{"id": "1"}, {"id": "2"}, {"id": "3"}, {"id": "4"}, {"id": "5"}, {"id": "6"},
                                          {"id": "7"}, {"id": "8"}],
                                "steps": [{"at": 1, "dump": "players"}, {"at": 1, "dump": "players"}]})", error))
      << "eight peers, and two steps at one time: " << error;
}

TEST(SimScenario, AStepThatCannotRunStopsTheRunNamingItsIndex) {
  // The step is well formed and names a known peer, so parsing accepts it; the fault comes out
  // when the step is carried out at 0.1 s.
  Outcome o = RunScenario(WithSteps(R"({"at": 0.1, "peer": "a", "op": "Nothing.There"})"));
  EXPECT_EQ(o.result, RunResult::Malformed);
  // Must be an ASSERT, because back() on an empty vector is undefined. The error is expected as
  // the last line, since the run stops there.
  ASSERT_FALSE(o.lines.empty());
  EXPECT_EQ(o.lines.back()["ev"], "error");
  EXPECT_EQ(o.lines.back()["step"], 0);
  Outcome text = RunScenario(WithSteps(R"({"at": 0.1, "peer": "a", "text": {"widget": "noSuchInput", "value": "1"}})"));
  EXPECT_EQ(text.result, RunResult::Malformed);
}

TEST(SimScenario, ExpectationsPassOnlyForEventsThatHappenedByThen) {
  Outcome ok = RunScenario(WithSteps(R"({"at": 1.0, "expect": {"peer": "a", "ev": "scene", "name": "MainMenu", "phase": "loaded"}})"));
  EXPECT_EQ(ok.result, RunResult::Passed);
  Outcome early = RunScenario(WithSteps(R"({"at": 0.0, "expect": {"peer": "a", "ev": "scene", "phase": "loaded"}})"));
  EXPECT_EQ(early.result, RunResult::ExpectFailed) << "nothing has loaded at time 0";
  bool reported = false;
  // A line without "step" is no trouble: the right side of && is read just for expect_failed
  // lines, and the |= keeps a match found on an earlier line.
  for (auto& l : early.lines) reported |= l["ev"] == "expect_failed" && l["step"] == 0;
  EXPECT_TRUE(reported);
  // The menu has loaded well before 1.5 s, so it is the scene name alone that makes this
  // expectation fail.
  Outcome wrong = RunScenario(WithSteps(R"({"at": 1.5, "expect": {"peer": "a", "ev": "scene", "name": "Garage"}})"));
  EXPECT_EQ(wrong.result, RunResult::ExpectFailed);
  // The menu loaded at 0.6 s: "since" before that still sees it, "since" after it does not.
  Outcome since = RunScenario(WithSteps(R"({"at": 1.0, "expect": {"peer": "a", "ev": "scene", "phase": "loaded", "since": 0.5}})"));
  EXPECT_EQ(since.result, RunResult::Passed);
  Outcome late = RunScenario(WithSteps(R"({"at": 1.0, "expect": {"peer": "a", "ev": "scene", "phase": "loaded", "since": 0.7}})"));
  EXPECT_EQ(late.result, RunResult::ExpectFailed);
}

TEST(SimScenario, ANoneExpectationHoldsOnlyWhileNoSuchEventHappened) {
  struct Case {
    const char* expect;
    RunResult result;
  };
  // With the menu loaded at 0.6 s and the check at 1.0 s: no Garage scene came, so "none" holds; a
  // load did come, so it fails; "since" 0.7 leaves that load out, so it holds again. "none": false
  // is an ordinary expectation and passes because of the load.
  const Case cases[] = {
      {R"({"peer": "a", "ev": "scene", "name": "Garage", "none": true})", RunResult::Passed},
      {R"({"peer": "a", "ev": "scene", "phase": "loaded", "none": true})", RunResult::ExpectFailed},
      {R"({"peer": "a", "ev": "scene", "phase": "loaded", "since": 0.7, "none": true})", RunResult::Passed},
      {R"({"peer": "a", "ev": "scene", "phase": "loaded", "none": false})", RunResult::Passed},
  };
  for (const Case& c : cases) {
    Outcome o = RunScenario(WithSteps(std::string(R"({"at": 1.0, "expect": )") + c.expect + "}"));
    EXPECT_EQ(o.result, c.result) << c.expect;
  }
  // Later events do not count: at 0.0 nothing has loaded yet.
  EXPECT_EQ(RunScenario(WithSteps(R"({"at": 0.0, "expect": {"peer": "a", "ev": "scene", "phase": "loaded", "none": true}})")).result,
            RunResult::Passed);
}

TEST(SimScenario, EveryLineHasTimePeerAndKindAndDumpsDescribeObjects) {
  Outcome o = RunScenario(WithSteps(R"({"at": 1.0, "dump": {"object": "enterKeyInput"}})"));
  ASSERT_EQ(o.result, RunResult::Passed);
  bool dumped = false;
  for (auto& l : o.lines) {
    // Checked before the fields are read, because operator[] on a non-const JSON object adds a
    // missing key as null instead of reporting it.
    ASSERT_TRUE(l.contains("t") && l.contains("peer") && l.contains("ev")) << l.dump();
    if (l["ev"] == "dump") {
      dumped = true;
      EXPECT_EQ(l["object"], "enterKeyInput");
      EXPECT_EQ(l["found"], true);
      EXPECT_DOUBLE_EQ(l["t"].get<double>(), 1.0);
    }
  }
  // Without this the test would pass on a trace that has no dump line, as the checks inside the
  // loop would not run.
  EXPECT_TRUE(dumped);
}

TEST(SimScenario, PeerSeedsDifferByIdAndRepeatForTheSameSeed) {
  // The seed depends on both arguments and on nothing that changes between calls, so a scenario
  // can be repeated while its peers still draw different numbers.
  EXPECT_EQ(PeerSeed(1, "a"), PeerSeed(1, "a"));
  EXPECT_NE(PeerSeed(1, "a"), PeerSeed(1, "b"));
  EXPECT_NE(PeerSeed(1, "a"), PeerSeed(2, "a"));
}

}  // namespace
}  // namespace hb::sim
