// Runs every script under tests/scenarios/ through the quorvel-script engine.
// A line "#=> {...}" right after a `dump` holds the fields that dump must
// show; fields not named are not compared, and objects are compared the
// same way, key by key.  A line "#!> text" right after a command holds the
// notice that command must print on stderr; a notice that no such line
// expects fails, and so does a script line the engine does not understand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "tools/script_engine.h"

namespace quorvel::testing {
namespace {

using nlohmann::json;

// Makes one parameterized test out of each .qs script below QUORVEL_SCENARIO_DIR and adds one test
// of RunScript on text streams. The sorted file list is read while the tests are being registered,
// and each relative path is both a test's parameter and, through TestName, the source of its name.
// A scenario test feeds its lines in order to one engine in a temporary folder and carries the
// last dump and the pending notice from line to line, so an expectation must come after the
// command it checks.
std::vector<std::string> ScenarioFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QUORVEL_SCENARIO_DIR)) {
    if (entry.is_regular_file() && entry.path().extension() == ".qs")
      files.push_back(std::filesystem::relative(entry.path(), QUORVEL_SCENARIO_DIR).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Explains the first difference between `expected` and `actual`, or "".
std::string Mismatch(const json& expected, const json& actual, const std::string& path) {
  if (expected.is_object()) {
    if (!actual.is_object()) return path + ": expected an object, got " + actual.dump();
    // Walks only the expected keys, so extra ones in `actual` pass. The path grows with each
    // level: {"a":{"b":1}} against {"a":{"b":2}} gives "dump.a.b: expected 1, got 2".
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      if (!actual.contains(it.key())) return path + "." + it.key() + ": missing";
      std::string m = Mismatch(it.value(), actual[it.key()], path + "." + it.key());
      if (!m.empty()) return m;
    }
    return "";
  }
  if (expected.is_array()) {
    // Unlike objects, arrays must agree in length, which also keeps actual[i] in range below.
    if (!actual.is_array() || actual.size() != expected.size())
      return path + ": expected " + expected.dump() + ", got " + actual.dump();
    for (std::size_t i = 0; i < expected.size(); ++i) {
      std::string m = Mismatch(expected[i], actual[i], path + "[" + std::to_string(i) + "]");
      if (!m.empty()) return m;
    }
    return "";
  }
  // Compares the values as doubles and without a tolerance, so 5 matches 5.0 but 0.1 does not
  // match 0.10000001.
  if (expected.is_number() && actual.is_number()) {
    if (expected.get<double>() == actual.get<double>()) return "";
    return path + ": expected " + expected.dump() + ", got " + actual.dump();
  }
  if (expected != actual) return path + ": expected " + expected.dump() + ", got " + actual.dump();
  return "";
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, MatchesItsExpectations) {
  const std::string path = std::string(QUORVEL_SCENARIO_DIR) + "/" + GetParam();
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  TempDir dir;
  ScriptEngine engine(dir.str());
  std::string line, lastDump, notice;
  int number = 0, expectations = 0, noticeLine = 0;
  bool dumped = false;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("#!>", 0) == 0) {
      // Skips one space after the mark if there is one; a bare "#!>" expects the empty text, and
      // the size check guards line[3].
      EXPECT_EQ(notice, line.substr(line.size() > 3 && line[3] == ' ' ? 4 : 3))
          << GetParam() << ":" << number;
      notice.clear();
      ++expectations;
      continue;
    }
    // Runs for "#=>" lines too, so a "#!>" line has to stand directly below its command.
    EXPECT_EQ(notice, "") << GetParam() << ":" << noticeLine << ": a notice no line expects";
    notice.clear();
    if (line.rfind("#=>", 0) == 0) {
      ASSERT_TRUE(dumped) << GetParam() << ":" << number
                          << ": an expectation needs a dump before it";
      json expected = json::parse(line.substr(3));
      json actual = json::parse(lastDump);
      std::string m = Mismatch(expected, actual, "dump");
      EXPECT_EQ(m, "") << GetParam() << ":" << number;
      ++expectations;
      continue;
    }
    std::string error, output;
    ASSERT_TRUE(engine.RunLine(line, error, output))
        << GetParam() << ":" << number << ": " << error;
    notice = engine.notice;
    noticeLine = number;
    // A command without output leaves the last dump in place, so several expectations can check
    // the same dump.
    if (!output.empty()) {
      lastDump = output;
      dumped = true;
    }
  }
  EXPECT_EQ(notice, "") << GetParam() << ":" << noticeLine << ": a notice no line expects";
  EXPECT_GT(expectations, 0) << GetParam() << " has no expectation";
}

// Replaces what a test name may not contain: "a/b-c.qs" becomes "a_b_c_qs". Paths that differ only
// in such characters would share a name, and GoogleTest needs unique ones.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(ScenarioFiles()), TestName);

// The refused click leaves the stack alone and the result stays 0. All of `out` must parse as one
// JSON document, so the notice may appear only in `err`.
TEST(ScriptRun, AClickOutOfReachIsOneLineOnStderrAndTheRunGoesOn) {
  TempDir dir;
  std::istringstream in("push 4\nclick btnstore\npush 5\ndump\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunScript(in, out, err, dir.str()), 0);
  EXPECT_EQ(err.str(),
            "line 2: click btnstore does nothing: the Variables panel is not in view (the window "
            "is narrow)\n");
  EXPECT_EQ(json::parse(out.str())["values"], json::array({5, 4}));
}

}  // namespace
}  // namespace quorvel::testing
