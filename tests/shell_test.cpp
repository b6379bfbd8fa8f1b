// The clipboard commands, the menu bar, Help and the About window.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/menu_bar.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "entry/enter.h"
#include "shell/clipboard.h"
#include "shell/help.h"
#include "test_support.h"

namespace quorvel::testing {
namespace {

// The calculator with its ENTER command, for tests that push what they
// composed.
class ShellTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    calc.Register("btnenter", EnterCommand);
  }
};

class ClipboardTest : public ShellTest {
 protected:
  // Level 1 is the bottom row. With ten values in ten rows, level 1 is row 9 and level 10 is row
  // 0.
  int RowOfLevel(int level) { return calc.lststack.Count() - level; }
  // The last level given also supplies SelectRows' final argument, so the list must not be empty.
  void SelectLevels(const std::vector<int>& levels) {
    std::vector<int> rows;
    for (int level : levels) rows.push_back(RowOfLevel(level));
    SelectRows(calc, rows, rows.back());
  }
  // Stands in for "<--" so that Cut's own work can be seen apart from it.
  void RecordBack() {
    calc.Register("btnback", [this](Calc&) { ++backs; });
  }
  int backs = 0;
};

// The clipboard gets the text as displayed, not the stored value: with two digits 1.237 is copied
// as "1.24" and 3 as "3.".
TEST_F(ClipboardTest, CopyTakesTheShownTextsTopRowFirstAndDeselects) {
  Stack({"1.237", "2.5", "3"});
  calc.FixDigits = 2;
  // The values were stacked before FixDigits changed, so the rows need redrawing to show two
  // digits.
  RefreshStack(calc);
  SelectLevels({3, 2, 1});
  // Puts the focus elsewhere first, so that finding it on btnenter afterwards proves that Copy
  // moved it.
  calc.Focus("btnundo");
  ClickOn("mnueditcopy");
  EXPECT_EQ(fake.clipboard, "1.24 2.5 3.");
  EXPECT_EQ(Message(), "Copied  3 Items to the Clipboard");
  EXPECT_EQ(calc.lststack.SelectedCount(), 0);
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
  EXPECT_EQ(fake.beeps, 0);
  EXPECT_EQ(calc.stack.Depth(), 3) << "copy leaves the stack alone";
}

TEST_F(ClipboardTest, CopyWithNothingSelectedLeavesTheClipboard) {
  Stack({"1"});
  fake.SetClipboardText("before");
  ClickOn("mnueditcopy");
  EXPECT_EQ(fake.clipboard, "before");
  EXPECT_EQ(Message(), "Clipboard not Modified");
}

// Row 0 is blank and level 1 holds 9, so the result is an empty item, the separator and "9",
// counted as two items.
TEST_F(ClipboardTest, BlankRowsCountAsEmptyItemsWithEverySeparator) {
  for (const char* sep : {" ", "\r", "\t", ","}) {
    // Traces the character code, since a carriage return or tab would not be readable in a failure
    // message.
    SCOPED_TRACE(static_cast<int>(sep[0]));
    calc.PasteDelimeter = sep;
    ClearStack(calc);
    Stack({"8", "9"});
    SelectRows(calc, {0, RowOfLevel(1)}, 0);
    EXPECT_EQ(CopySelection(calc, calc.PasteDelimeter), 2);
    EXPECT_EQ(fake.clipboard, std::string(sep) + "9");
  }
}

TEST_F(ClipboardTest, DeepStackRowsAreAllReachable) {
  for (int i = 1; i <= 10; ++i) Push(std::to_string(i));
  ASSERT_EQ(calc.lststack.Count(), 10);
  SelectLevels({10, 1});
  ClickOn("mnueditcopy");
  EXPECT_EQ(fake.clipboard, "1 10");
  EXPECT_EQ(Message(), "Copied  2 Items to the Clipboard");
}

// Six empty items have five separators between them, hence the five spaces. Select All leaves the
// focus where it was, unlike Copy.
TEST_F(ClipboardTest, SelectAllOnAnEmptyStackCopiesSixEmptyItems) {
  calc.Focus("btnundo");
  ClickOn("mnueditselall");
  EXPECT_EQ(calc.lststack.SelectedCount(), 6);
  EXPECT_EQ(Message(), "Ready");
  EXPECT_EQ(calc.maincalc.focus, "btnundo");
  ClickOn("mnueditcopy");
  EXPECT_EQ(fake.clipboard, "     ");
  EXPECT_EQ(Message(), "Copied  6 Items to the Clipboard");
}

// Cut writes the separator after each item, the last included, where Copy puts it between items.
// The selected blank row adds neither text nor count, so three selected rows give "Cut  2 Items.",
// and btnback runs once for the whole cut.
TEST_F(ClipboardTest, CutKeepsTheTrailingSeparatorAndRunsBackspace) {
  RecordBack();
  calc.PasteDelimeter = "\r";
  Stack({"7", "1.5", "2"});
  SelectRows(calc, {0, RowOfLevel(2), RowOfLevel(1)}, RowOfLevel(1));  // row 0 is blank
  ClickOn("mnueditcut");
  EXPECT_EQ(fake.clipboard, "1.5\r2\r") << "blank rows are not looked at";
  EXPECT_EQ(Message(), "Cut  2 Items.");
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(fake.beeps, 0);
}

// Unlike Copy, Cut with no selection still overwrites the clipboard, and it still runs btnback
// once.
TEST_F(ClipboardTest, CutWithNothingSelectedEmptiesTheClipboard) {
  RecordBack();
  Stack({"3"});
  fake.SetClipboardText("old");
  ClickOn("mnueditcut");
  EXPECT_EQ(fake.ClipboardText(), "");
  EXPECT_EQ(Message(), "Cut  0 Items.");
  EXPECT_EQ(backs, 1);
}

// Trimming comes before the line breaks are turned into spaces, and a space joins the text to an
// entry that is not empty. For "12" and " \r9", the leading space goes, "\r9" becomes " 9", and
// the joining space makes "12  9". Each break character becomes its own space, so "\r\n" leaves
// two.
TEST_F(ClipboardTest, PasteTrimsTurnsLineBreaksIntoSpacesAndAppends) {
  struct Case {
    const char* entry;
    const char* clip;
    const char* result;
  } cases[] = {
      {"", "1.5\r\n2.5", "1.5  2.5"}, {"7", "1\n2", "7 1 2"},    {"7", "", "7 "},
      {"", "  3 4  ", "3 4"},         {"", "\t1,2\r", "\t1,2 "},  // only spaces are trimmed
      {"12", " \r9", "12  9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    Entry() = c.entry;
    ShowReady(calc);
    fake.SetClipboardText(c.clip);
    ClickOn("mnueditpaste");
    EXPECT_EQ(Entry(), c.result);
    EXPECT_EQ(Message(), "Pasted Clipboard Contents");
  }
  EXPECT_EQ(fake.beeps, 0);
  EXPECT_EQ(calc.stack.Depth(), 0) << "paste pushes nothing";
}

// The double space left by "\r\n" must not push an extra value. 1.5 goes in first, so 2.5 ends up
// ahead of it in Values().
TEST_F(ClipboardTest, PastedLinesPushInOrderOnEnter) {
  fake.SetClipboardText("1.5\r\n2.5");
  ClickOn("mnueditpaste");
  ClickOn("btnenter");
  EXPECT_EQ(Values(), (std::vector<double>{2.5, 1.5}));
}

TEST_F(ClipboardTest, MegabytePasteIsConvertedWhole) {
  std::string big;
  for (int i = 0; i < 350000; ++i) big += "12\r\n";
  fake.SetClipboardText(big);
  Entry() = "5";
  PasteCommand(calc);
  const std::string& e = Entry();
  // Conversion replaces characters one for one, so 350000 lines of 4 characters stay 1400000 long.
  // The 2 is the "5" already entered plus the joining space. The final "\r\n" counts too, as it is
  // not a space when trimming happens.
  ASSERT_EQ(e.size(), 2 + big.size());
  EXPECT_EQ(e.substr(0, 8), "5 12  12");
  EXPECT_EQ(e.find_first_of("\r\n"), std::string::npos);
}

class MenuBarTest : public CalcTest {};

// Each state is applied twice, because the 240 twips must be added or taken off once per change:
// 6135 to 5895 and back, with no drift on a repeated call.
TEST_F(MenuBarTest, HeightChangesOnlyWhenTheBarsVisibilityDoes) {
  // First run shows the bar over the designed 5895 twips.
  EXPECT_EQ(calc.maincalc.height, 5895 + 240);
  const Form before = calc.maincalc;
  calc.Showmenus = false;
  ShowMenuBar(calc);
  ShowMenuBar(calc);
  EXPECT_EQ(calc.maincalc.height, 5895);
  for (const char* menu : {"mnufile", "mnuedit", "mnutools"})
    EXPECT_FALSE(calc.Main(menu).visible) << menu;
  calc.Showmenus = true;
  ShowMenuBar(calc);
  ShowMenuBar(calc);
  EXPECT_EQ(calc.maincalc.height, 5895 + 240);
  for (const char* menu : {"mnufile", "mnuedit", "mnutools"})
    EXPECT_TRUE(calc.Main(menu).visible) << menu;
  EXPECT_EQ(calc.maincalc.left, before.left);
  EXPECT_EQ(calc.maincalc.top, before.top);
  EXPECT_EQ(calc.maincalc.width, before.width);
}

// The setting has to be in place before Startup reads it, so this test builds its own platform and
// calculator instead of using the fixture.
TEST(MenuBarStartTest, HiddenBarSettingKeepsTheDesignedHeight) {
  TempDir dir;
  FakePlatform fake(dir.str());
  fake.settings["Showmenus"] = "False";
  fake.settingsKeyExists = true;
  Calc calc = MakeCalculator(fake);
  Startup(calc);
  EXPECT_FALSE(calc.Main("mnufile").visible);
  EXPECT_EQ(calc.maincalc.height, 5895);
}

class HelpTest : public ShellTest {
 protected:
  void WriteDoc(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "quorvel-help.html") << "<html></html>";
  }
};

TEST_F(HelpTest, OpensTheDocumentBesideTheProgramInTheViewer) {
  WriteDoc(dir.str());
  // The count is taken as a baseline, so the test checks that Help adds no box, not that there are
  // none.
  const std::size_t boxes = fake.boxes.size();  // start-up may report a missing data file
  ClickOn("mnuhelp");
  ASSERT_EQ(fake.launched.size(), 1u);
  EXPECT_EQ(fake.launched[0],
            (std::vector<std::string>{fake.HelpViewer(), dir.File("quorvel-help.html")}));
  EXPECT_EQ(fake.boxes.size(), boxes);
}

TEST_F(HelpTest, BothHelpFileNamesFindTheOneDocumentWithOrWithoutAFolder) {
  WriteDoc(dir.str());
  const std::string doc = dir.File("quorvel-help.html");
  EXPECT_EQ(HelpDocumentPath(fake, "quorvel.hlp"), doc);
  EXPECT_EQ(HelpDocumentPath(fake, "Quorvel.hlp"), doc);
  EXPECT_EQ(HelpDocumentPath(fake, dir.File("Quorvel.hlp")), doc);
}

TEST_F(HelpTest, AnInstalledProgramFindsItInItsShareFolder) {
  fake.folder = dir.File("bin");
  // The bin folder has to exist, since a path that climbs out of it with ".." may not resolve
  // otherwise.
  std::filesystem::create_directories(fake.folder);
  WriteDoc(std::filesystem::path(dir.str()) / "share" / "quorvel");
  Key("F1");
  ASSERT_EQ(fake.launched.size(), 1u);
  // Compares the files themselves and not their path texts, which may differ when one goes through
  // "..".
  EXPECT_TRUE(std::filesystem::equivalent(fake.launched[0].at(1),
                                          dir.File("share/quorvel/quorvel-help.html")));
}

TEST_F(HelpTest, MissingDocumentOrViewerIsReportedAndTheCalculatorGoesOn) {
  fake.boxes.clear();  // start-up may report a missing data file
  ClickOn("mnuhelp");
  EXPECT_TRUE(fake.launched.empty());
  ASSERT_EQ(fake.boxes.size(), 1u);
  EXPECT_NE(fake.boxes[0].text.find("quorvel-help.html"), std::string::npos);
  EXPECT_EQ(fake.boxes[0].title, kAppTitle);

  // With the document now in place, the second report can only be about the viewer, and its text
  // has to name it.
  WriteDoc(dir.str());
  fake.startProgramFails = true;
  ClickOn("mnuhelp");
  ASSERT_EQ(fake.boxes.size(), 2u);
  EXPECT_NE(fake.boxes[1].text.find(fake.HelpViewer()), std::string::npos);

  // Entering a value after both failures shows that the main window still takes keys.
  Type("4");
  Key("Enter");
  EXPECT_EQ(Values(), std::vector<double>{4});
}

class AboutTest : public ShellTest {};

// Both openers must behave alike. While the window is open, a click on the main window is refused
// and a typed digit does not reach the entry; Space then presses the focused btnok, which hides
// and unloads the window.
TEST_F(AboutTest, OpensModalAndClosesBackToEnter) {
  for (const char* opener : {"btnabout", "mnuabout"}) {
    SCOPED_TRACE(opener);
    calc.frmabout.caption = "stale";  // loaded afresh at each opening
    ASSERT_TRUE(Click(calc, opener));
    EXPECT_TRUE(calc.frmabout.loaded);
    EXPECT_TRUE(calc.frmabout.visible);
    EXPECT_EQ(calc.frmabout.caption, "About Quorvel");
    EXPECT_EQ(calc.frmabout.focus, "btnok");
    EXPECT_FALSE(Click(calc, "btnenter")) << "the main window takes no input while it is open";
    Type("9");
    EXPECT_EQ(Entry(), "");
    Key("Space");
    EXPECT_FALSE(calc.frmabout.visible);
    EXPECT_FALSE(calc.frmabout.loaded);
    EXPECT_EQ(calc.maincalc.focus, "btnenter");
  }
  // The window manager's close (title bar, Alt+F4) and Esc close it as
  // its button does, back to ENTER.
  Click(calc, "mnuabout");
  CloseForm(calc, "frmabout");
  EXPECT_FALSE(calc.frmabout.visible);
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
  Click(calc, "mnuabout");
  Key("Esc");
  EXPECT_FALSE(calc.frmabout.visible);
  // The earlier "9" was dropped and this 6 is pushed alone, so input is back with the main window
  // and nothing typed under the dialog was kept.
  Type("6");
  Key("Enter");
  EXPECT_EQ(Values(), std::vector<double>{6});
}

TEST_F(AboutTest, F8OpensItAndEnterOnItsButtonClosesIt) {
  Key("F8");
  ASSERT_TRUE(calc.frmabout.visible);
  Key("Enter");
  EXPECT_FALSE(calc.frmabout.visible);
  EXPECT_EQ(calc.stack.Depth(), 0) << "the Enter that closed it does not reach ENTER";
}

// Whichever dialog the model makes modal takes the keys and the clicks the
// same way: the options dialog made modal here, with OK and Cancel.
TEST_F(AboutTest, AnyModalDialogTakesTheKeysAndClicks) {
  // Set before the dialog is opened, so that the same key and click routing as for the About
  // window applies to it.
  calc.frmoptions.modal = true;
  for (const char* key : {"Esc", "Enter"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(Click(calc, "mnuoptions"));
    ASSERT_TRUE(calc.frmoptions.visible);
    EXPECT_FALSE(Click(calc, "btnnumber(7)")) << "the main window takes no click under it";
    // The digit must be swallowed by the dialog, not held back for the main window's entry.
    Type("9");
    EXPECT_EQ(Entry(), "");
    Key(key);
    EXPECT_FALSE(calc.frmoptions.visible) << "Esc presses Cancel, Enter the focused or default OK";
  }
  ASSERT_TRUE(Click(calc, "mnuoptions"));
  CloseForm(calc, "frmoptions");
  EXPECT_FALSE(calc.frmoptions.visible) << "the title bar's close does what Esc does";
}

}  // namespace
}  // namespace quorvel::testing
