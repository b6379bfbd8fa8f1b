// The shell on a bare calculator: finding and opening the help document,
// and the exit's saves and ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/calc.h"
#include "settings/settings_store.h"
#include "settings/settings_table.h"
#include "shell/exit.h"
#include "shell/help.h"
#include "tests/layer_support/stub_platform.h"

namespace quorvel::testing {
namespace {

// Runs the help lookup, the help command and the exit command against a stub platform, then reads
// the stub's files, settings, boxes and flags to see what happened. The lookup is checked by
// itself over a table of present files and asked names. The command tests use the calculator from
// BareCalcTest, with settings loaded first for the exit tests. Stub state carries over from step
// to step inside a test, so later box counts build on earlier ones.
constexpr const char* kBeside = "/program/quorvel-help.html";
// The ".." stays unresolved, because files are keyed and results compared by this exact text.
constexpr const char* kShared = "/program/../share/quorvel/quorvel-help.html";

// Case and folder in the asked name make no difference: "D:\apps\quorvel.hlp" still gives the
// document beside the program. An unknown name gives an empty path even when the document is
// there.
TEST(Help, TheDocumentIsFoundBesideTheProgramElseInItsShareFolder) {
  struct Case {
    std::vector<std::string> present;
    const char* asked;
    const char* found;
  } cases[] = {
      {{kBeside, kShared}, "quorvel.hlp", kBeside},
      {{kShared}, "quorvel.hlp", kShared},
      {{kBeside}, "QUORVEL.HLP", kBeside},
      {{kBeside}, "D:\\apps\\quorvel.hlp", kBeside},
      {{kBeside}, "quorvel-help.html", kBeside},
      {{kBeside}, "other.hlp", ""},
      {{}, "quorvel.hlp", ""},
  };
  for (const Case& c : cases) {
    StubPlatform p;
    for (const std::string& path : c.present) p.files[path] = "<html>";
    EXPECT_EQ(HelpDocumentPath(p, c.asked), c.found) << c.asked;
  }
}

class HelpCommandTest : public BareCalcTest {};

TEST_F(HelpCommandTest, OpensTheDocumentInTheViewerOrSaysWhyNot) {
  HelpCommand(calc);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            "Help Error: Cannot Find Help File: /program/quorvel-help.html");
  EXPECT_TRUE(platform.started.empty());

  platform.files[kShared] = "<html>";
  HelpCommand(calc);
  EXPECT_EQ(platform.started, (std::vector<std::vector<std::string>>{{"xdg-open", kShared}}));
  EXPECT_EQ(platform.boxes.size(), 1u);

  // The document from the step before is still present, so this failure can come from starting the
  // viewer alone.
  platform.startFails = true;
  HelpCommand(calc);
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[1].text, "Help Error: Cannot Start the Help Viewer: xdg-open");
}

// A calculator whose settings were loaded, as start-up leaves it.
class ExitCommandTest : public BareCalcTest {
 protected:
  void SetUp() override {
    LoadSettings(calc);
    // Empties the stored settings after loading, so that whatever a test finds there was written
    // by the exit.
    platform.settings.clear();
  }
};

TEST_F(ExitCommandTest, WithoutSaveSettingsOnlyTheExitChoicesAreStored) {
  calc.FixDigits = 4;  // not an exit choice: not stored
  ExitCommand(calc);
  std::vector<std::string> stored, choices;
  for (const auto& [name, text] : platform.settings) stored.push_back(name);
  for (const Setting& s : AllSettings())
    if (s.exitChoice) choices.emplace_back(s.name);
  // The stored names are not sorted here, so the comparison relies on the platform's settings
  // being walked in name order.
  std::sort(choices.begin(), choices.end());
  EXPECT_EQ(stored, choices);
  // Comparing the whole map also shows that no other file, such as one for the stack, was written.
  EXPECT_EQ(platform.files, (std::map<std::string, std::string>{{"/data/vars.dat", "0\r\n"}}));
  EXPECT_TRUE(calc.ended);
  EXPECT_TRUE(platform.ended);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ExitCommandTest, TheQuestionAnsweredNoKeepsTheCalculatorRunning) {
  calc.PromptOnExit = true;
  // One answer for each exit attempt below: the first is refused, the second goes through.
  platform.answers = {MsgAnswer::No, MsgAnswer::Yes};
  ExitCommand(calc);
  EXPECT_FALSE(calc.ended);
  EXPECT_FALSE(platform.ended);
  // Nothing was stored or written, so the question has to come before the saves.
  EXPECT_TRUE(platform.settings.empty());
  EXPECT_TRUE(platform.files.empty());
  ExitCommand(calc);
  EXPECT_TRUE(platform.ended);
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[1].text, "Exit Quorvel? (So soon)");
  EXPECT_EQ(platform.boxes[1].buttons, MsgButtons::YesNo);
}

TEST_F(ExitCommandTest, FailedSavesAreSaidAndTheProgramStillEndsOnce) {
  calc.SaveOnExit = true;
  calc.SaveStackonExit = true;
  platform.writesFail = true;
  platform.settingsUnavailable = true;
  ExitCommand(calc);
  EXPECT_TRUE(platform.ended);
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ(platform.boxes.back().text, "export vars error");
  const std::size_t boxes = platform.boxes.size();
  // Resets the platform's flag but not the calculator's, so a second ending would show up here.
  platform.ended = false;
  ExitCommand(calc);  // an ended calculator does not end again
  EXPECT_FALSE(platform.ended);
  EXPECT_EQ(platform.boxes.size(), boxes);
}

}  // namespace
}  // namespace quorvel::testing
