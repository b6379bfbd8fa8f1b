// The Exit command: the confirmation, what it saves and that it always ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/events.h"
#include "core/stack_store.h"
#include "test_support.h"

namespace quorvel::testing {
namespace {

// Runs the Exit command against a fake platform and checks what it asks, what it writes and that
// both the calculator and the platform are marked as ended. A test sets the save flags on calc,
// queues an answer in fake.answers where a prompt is due, fires the exit, then compares message
// boxes, settings and data files. The fixture clears the boxes and copies the settings after
// start-up, so the comparisons cover what came later. Tests that need another folder or a second
// start build their own ScriptEngine on a TempDir.
class ExitTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    fake.boxes.clear();
    // Taken after the base set-up, so whatever start-up stored belongs to the baseline. Comparing
    // the whole map also catches a key that should not have been written.
    storeAtStart = fake.settings;
  }
  int BoxesSaying(const std::string& text) const {
    int n = 0;
    for (const MessageBoxRequest& b : fake.boxes) n += b.text == text ? 1 : 0;
    return n;
  }
  std::string StackFile() { return dir.File("stack.dat"); }
  std::string VarsFile() { return dir.File("vars.dat"); }

  std::map<std::string, std::string> storeAtStart;
};

TEST_F(ExitTest, WithoutPromptSavesAndEnds) {
  calc.SaveOnExit = true;
  calc.FixDigits = 4;
  ClickOn("btnexit");
  EXPECT_TRUE(fake.boxes.empty());
  EXPECT_EQ(fake.settings["FixDigits"], "4");
  EXPECT_EQ(fake.settings["SaveOnExit"], "True");
  // The file begins with the number of variables, so an empty table is a zero line and not an
  // empty file.
  EXPECT_EQ(ReadAll(VarsFile()), "0\r\n");  // no variables, saved all the same
  EXPECT_TRUE(calc.ended);
  EXPECT_TRUE(fake.ended);
  // Once ended, no further event runs.
  EXPECT_FALSE(Click(calc, "btnexit"));
}

TEST_F(ExitTest, PromptAnsweredNoChangesNothing) {
  calc.PromptOnExit = true;
  calc.SaveOnExit = true;
  calc.SaveStackonExit = true;
  calc.FixDigits = 4;
  Push("7");
  ShowError(calc, "Some message", Sound::Silent);
  // Row 5 is the bottom one of the six and shows level 1, the 7. Selection, message and value are
  // set up here so that a refused exit can be seen to leave them alone.
  SelectRows(calc, {5}, 5);
  // The answer has to be queued before the click, because the command runs to its end inside
  // ClickOn.
  fake.answers.push_back(MsgAnswer::No);
  ClickOn("btnexit");
  ASSERT_EQ(fake.boxes.size(), 1u);
  const MessageBoxRequest& box = fake.boxes[0];
  EXPECT_EQ(box.text, "Exit Quorvel? (So soon)");
  EXPECT_EQ(box.title, "Confirmation");
  EXPECT_EQ(box.buttons, MsgButtons::YesNo);
  EXPECT_EQ(box.icon, MsgIcon::Question);
  EXPECT_EQ(box.defaultButton, 0);
  EXPECT_FALSE(calc.ended);
  EXPECT_FALSE(fake.ended);
  EXPECT_EQ(fake.settings, storeAtStart);
  EXPECT_FALSE(fake.FileExists(StackFile()));
  EXPECT_FALSE(fake.FileExists(VarsFile()));
  EXPECT_EQ(Message(), "Some message");
  EXPECT_EQ(Values(), std::vector<double>{7});
  EXPECT_TRUE(calc.lststack.Selected(5));
}

TEST_F(ExitTest, PromptAnsweredYesEnds) {
  calc.PromptOnExit = true;
  fake.answers.push_back(MsgAnswer::Yes);
  ClickOn("btnexit");
  EXPECT_TRUE(calc.ended);
  EXPECT_TRUE(fake.ended);
}

TEST_F(ExitTest, UntickedSaveSettingsStoresOnlyTheExitChoices) {
  // The store starts with the opposite value, so the "False" expected below proves a write and not
  // just a default left in place.
  fake.settings["SaveOnExit"] = "True";
  calc.SaveOnExit = false;
  calc.PromptOnExit = true;
  fake.answers.push_back(MsgAnswer::Yes);
  calc.SaveStackonExit = true;
  calc.SaveVarsOnExit = false;
  // These three settings differ from the start but must stay out of the store, since saving
  // settings is off.
  calc.FixDigits = 9;
  calc.Showmenus = false;
  calc.RadiansMode = 1;
  ClickOn("btnexit");
  // Built from the snapshot plus the four exit choices, so a stored FixDigits, menu or angle
  // change would break the equality.
  std::map<std::string, std::string> expected = storeAtStart;
  expected["SaveOnExit"] = "False";
  expected["PromptOnExit"] = "True";
  expected["SaveStackonExit"] = "True";
  expected["SaveVarsOnExit"] = "False";
  EXPECT_EQ(fake.settings, expected);
  EXPECT_TRUE(fake.boxes.size() == 1 && fake.boxes[0].title == "Confirmation");
  EXPECT_TRUE(calc.ended);
}

TEST_F(ExitTest, SaveStackValuesSticksWithoutSaveSettings) {
  // The first run's defaults: "Save Settings" unticked.  The user ticks
  // "Save Stack Values" in the dialog and leaves; the next start loads the
  // stack, and the settings the user did not ask to keep are as before.
  TempDir folder;
  // Declared outside the inner block because it carries the settings from the first engine,
  // destroyed at the end of that block, to the second.
  std::map<std::string, std::string> store;
  {
    ScriptEngine first(folder.str());
    first.EnsureStarted();
    Calc& c = first.calc;
    ASSERT_FALSE(c.SaveOnExit);
    c.Run("btnoptions");
    ASSERT_TRUE(Click(c, "frmoptions.chksavestack"));
    ASSERT_TRUE(Click(c, "frmoptions.btnok"));
    PushEntry(c, "12.5");
    PushEntry(c, "3");
    // The command takes the 3 from level 1 as the number of digits, which leaves 12.5 as the one
    // value for the stack file.
    c.Run("btnfix");
    ASSERT_EQ(c.FixDigits, 3);
    Click(c, "btnexit");
    ASSERT_TRUE(c.ended);
    store = first.fake.settings;
  }
  ScriptEngine next(folder.str());
  next.fake.settings = store;
  next.fake.settingsKeyExists = true;
  next.EnsureStarted();
  EXPECT_TRUE(next.calc.SaveStackonExit);
  EXPECT_FALSE(next.calc.SaveOnExit);
  // The 3 chosen in the first run was not stored, because "Save Settings" stayed unticked.
  EXPECT_EQ(next.calc.FixDigits, 0);
  EXPECT_EQ(next.calc.stack.Depth(), 1);
  EXPECT_EQ(next.calc.stack.Values()[0], 12.5);
}

TEST_F(ExitTest, StackFileOnlyWhenAsked) {
  // This content differs from what saving the levels 4 and 3 would give, so an unwanted write
  // would show.
  std::ofstream(StackFile(), std::ios::binary) << "1\r\n5\r\n";
  Push("3");
  Push("4");
  ClickOn("btnexit");
  EXPECT_EQ(ReadAll(StackFile()), "1\r\n5\r\n");

  TempDir other;
  ScriptEngine run(other.str());
  run.EnsureStarted();
  Calc& c = run.calc;
  c.SaveStackonExit = true;
  PushEntry(c, "3");
  PushEntry(c, "4");
  Click(c, "btnexit");
  // The count comes first, then the values from level 1 upwards: 4 was pushed last and is written
  // before 3.
  EXPECT_EQ(ReadAll(other.File("stack.dat")), "2\r\n4\r\n3\r\n");
  EXPECT_TRUE(c.ended);
}

TEST_F(ExitTest, VariablesFileAndItsFailure) {
  // How the write of vars.dat goes: it works, a folder stands where the file
  // should be, or the data folder has gone.
  enum class Write { Works, FolderInTheWay, NoDataFolder };
  struct Case {
    bool saveVars;
    Write write;
    int errorBoxes;
  } cases[] = {{true, Write::Works, 0},
               {true, Write::FolderInTheWay, 1},
               {true, Write::NoDataFolder, 1},
               {false, Write::Works, 0},
               {false, Write::FolderInTheWay, 0}};
  for (const Case& k : cases) {
    TempDir other;
    ScriptEngine run(other.str());
    run.EnsureStarted();
    Calc& c = run.calc;
    FakePlatform& f = run.fake;
    const std::string vars = other.File("vars.dat");
    if (k.write == Write::FolderInTheWay) std::filesystem::create_directory(vars);
    // The subfolder "gone" is not created, so the write has no folder to go to.
    if (k.write == Write::NoDataFolder) f.dataFolder = other.File("gone");
    c.SaveVarsOnExit = k.saveVars;
    c.UserVarCount = 0;
    f.boxes.clear();
    Click(c, "mnufileexit");
    int boxes = 0;
    for (const MessageBoxRequest& b : f.boxes) boxes += b.text == "export vars error" ? 1 : 0;
    EXPECT_EQ(boxes, k.errorBoxes);
    // The file type is tested first, so ReadAll is not called when a folder or nothing at all
    // stands at the path.
    const bool saved = std::filesystem::is_regular_file(vars) && ReadAll(vars) == "0\r\n";
    // True for the first case alone; with saving off no file may appear, even though the write
    // would work.
    EXPECT_EQ(saved, k.saveVars && k.write == Write::Works);
    EXPECT_TRUE(c.ended);
    EXPECT_TRUE(f.ended);
  }
}

TEST_F(ExitTest, EndsWhateverFailedBefore) {
  calc.SaveOnExit = true;
  calc.SaveStackonExit = true;
  fake.settingsUnavailable = true;
  fake.failWriteAfterBytes = 1;  // the variables file fails on the full disk too
  Push("1");
  ClickOn("btnexit");
  EXPECT_EQ(BoxesSaying(
                "Quorvel Couldn't save it's settings.  Make sure you have access to the registry"),
            1);
  EXPECT_EQ(BoxesSaying("export vars error"), 1);
  // One byte would have fitted, yet a failed save must not leave a partial stack file behind.
  EXPECT_FALSE(fake.FileExists(StackFile()));
  EXPECT_TRUE(calc.ended);
  EXPECT_TRUE(fake.ended);
}

TEST_F(ExitTest, EveryWayOutIsTheSameCommand) {
  // The main window's close request asks like the button, and a refusal
  // keeps the window open.
  calc.PromptOnExit = true;
  fake.answers.push_back(MsgAnswer::No);
  CloseForm(calc, "maincalc");
  EXPECT_EQ(fake.boxes.size(), 1u);
  EXPECT_FALSE(calc.ended);
  // Each way gets a fresh engine and folder, because a calculator that has ended runs no further
  // events.
  for (const char* way : {"btnexit", "mnufileexit", "close"}) {
    TempDir other;
    ScriptEngine run(other.str());
    run.EnsureStarted();
    Calc& c = run.calc;
    FakePlatform& f = run.fake;
    c.SaveOnExit = true;
    c.SaveStackonExit = true;
    c.FixDigits = 3;
    PushEntry(c, "12.5");
    if (std::string(way) == "close")
      CloseForm(c, "maincalc");
    else
      c.Run(way);
    EXPECT_TRUE(c.ended) << way;
    EXPECT_EQ(f.settings["FixDigits"], "3") << way;
    EXPECT_EQ(ReadAll(other.File("stack.dat")), "1\r\n12.5\r\n") << way;
  }
}

}  // namespace
}  // namespace quorvel::testing
