// User variables: the Store, Enter, Clear, Type and Clear All commands, the
// drop-down's order and selection, and "vars.dat".
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"
#include "entry/enter.h"
#include "test_support.h"
#include "vars/user_vars.h"
#include "vars/vars_file.h"

namespace quorvel::testing {
namespace {

using namespace std::string_literals;

// Equality compares the doubles exactly, so a test that sends values through text must pick ones
// that survive 15 digits or compare with the parsed text.
struct Var {
  std::string name;
  double value;
  bool operator==(const Var&) const = default;
};

// A started calculator whose window is widened so that the Variables frame
// can be clicked, with the start-up's own message boxes forgotten.
class VarsTest : public CalcTest {
 protected:
  // Start-up shows a box when vars.dat is absent, as it is in a new folder, so the boxes can be
  // cleared only after the base SetUp has run.
  void SetUp() override {
    CalcTest::SetUp();
    Widen();
  }
  void Widen() {
    calc.maincalc.width = 4600;
    fake.boxes.clear();
  }

  // Stops at UserVarCount, which leaves out the blank record that ends the table.
  std::vector<Var> Table() const {
    std::vector<Var> out;
    for (int i = 0; i < calc.UserVarCount; ++i)
      out.push_back({calc.UserVars[static_cast<std::size_t>(i)].Name,
                     calc.UserVars[static_cast<std::size_t>(i)].Value});
    return out;
  }
  const Control& Combo() { return calc.Main("cmbvars"); }
  void Select(const std::string& name) {
    ASSERT_TRUE(ChooseItemByText(calc, "cmbvars", name)) << name;
  }
  void Store(const std::string& entry) {
    Entry() = entry;
    ClickOn("btnstore");
  }
  std::string FileText() { return ReadAll(dir.File("vars.dat")); }
  // Binary mode keeps each "\r\n" and lone "\r" as given, and the stream closes on return, so the
  // bytes are written out before a load reads them.
  void WriteFile(const std::string& text) {
    std::ofstream out(dir.File("vars.dat"), std::ios::binary | std::ios::trunc);
    out << text;
  }

  // The table, its blank record and the drop-down agree: one blank record
  // after the stored ones, the drop-down holds exactly their names in its
  // own order, and its selection names one of its rows or nothing.
  ::testing::AssertionResult Consistent() {
    if (calc.UserVarCount < 0 || calc.UserVarCount > kMaxUserVars)
      return ::testing::AssertionFailure() << "count " << calc.UserVarCount;
    if (calc.UserVars.size() != static_cast<std::size_t>(calc.UserVarCount) + 1)
      return ::testing::AssertionFailure()
             << "table of " << calc.UserVars.size() << " for " << calc.UserVarCount;
    if (!calc.UserVars.back().Name.empty() || calc.UserVars.back().Value != 0)
      return ::testing::AssertionFailure() << "last record not blank";
    std::vector<std::string> names;
    for (const Var& v : Table()) names.push_back(v.name);
    std::vector<std::string> items = Combo().items;
    if (!std::is_sorted(items.begin(), items.end(), VarNameLess))
      return ::testing::AssertionFailure() << "drop-down out of order";
    // Sorting both copies the same way compares them as multisets, so a name stored twice must
    // also be listed twice. It has to follow the order check above, which it would spoil.
    std::sort(names.begin(), names.end());
    std::sort(items.begin(), items.end());
    if (names != items) return ::testing::AssertionFailure() << "drop-down names differ";
    const Control& c = Combo();
    if (c.listIndex < -1 || c.listIndex >= static_cast<int>(c.items.size()))
      return ::testing::AssertionFailure() << "selection " << c.listIndex;
    const std::string expected =
        c.listIndex < 0 ? "" : c.items[static_cast<std::size_t>(c.listIndex)];
    if (c.caption != expected) return ::testing::AssertionFailure() << "caption " << c.caption;
    return ::testing::AssertionSuccess();
  }
};

// Store runs ENTER on the entry line first, then takes level 1 as the value. A new name uses the
// value up: 7 with "rate" leaves an empty stack. Overwriting the selected variable with an empty
// entry stores the 9 and still leaves 9 on the stack, while typing 5 above it stores the 5 and
// leaves the 9. In "ab a" ENTER replaces ab by 7, and that 7 goes into a.
TEST_F(VarsTest, StoreCases) {
  // clang-format off
  struct Case {
    const char* what;
    std::vector<Var> before;
    std::vector<std::string> pushes;  // level 1 last
    const char* entry;
    const char* selected;  // "" for none
    const char* message;
    int beeps;  // ENTER's and Store's together
    std::vector<Var> after;
    std::vector<double> stack;  // level 1 first
    const char* entryAfter;
  } cases[] = {
      {"a new name alone", {}, {"7"}, "rate", "", "Stored variable rate.", 1, {{"rate", 7}}, {}, ""},
      {"a number with a variable selected", {{"a", 1}}, {"9"}, "5", "a", "Variable a Overwritten", 0,
       {{"a", 5}}, {9}, ""},
      {"empty entry with a variable selected", {{"a", 1}}, {"9"}, "", "a", "Variable a Overwritten", 0,
       {{"a", 9}}, {9}, ""},
      {"a number and a new name", {}, {"9"}, "5 rate", "", "Stored variable rate.", 1, {{"rate", 5}}, {9}, ""},
      {"an existing name alone, nothing selected", {{"a", 1}}, {}, "a", "",
       "Store error: No variable Name supplied!", 1, {{"a", 1}}, {1}, ""},
      {"a number, nothing selected", {}, {}, "4", "", "Store error: No variable Name supplied!", 1, {}, {4}, ""},
      {"empty stack and entry", {}, {}, "", "", "Store error: Not enough Arguments!", 2, {}, {}, ""},
      {"a name on an empty stack", {}, {}, "rate", "", "Store error: Not enough Arguments!", 2, {}, {}, "rate"},
      {"letter case makes a new name", {{"x", 1}}, {"2"}, "X", "", "Stored variable X.", 1,
       {{"x", 1}, {"X", 2}}, {}, ""},
      {"a name with a double quote", {}, {"2"}, "a\"b", "", "Invalid Variable Name!", 2, {}, {2}, "a\"b"},
      {"a typed name ENTER could not replace", {{"a", 5}, {"ab", 7}}, {}, "ab a", "",
       "Variable aOverwritten.", 1, {{"a", 7}, {"ab", 7}}, {}, ""},
      {"a name holding a comma", {}, {"2"}, "a,b", "", "Stored variable a,b.", 1, {{"a,b", 2}}, {}, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one calculator, so the table and stack are emptied here; the entry line
    // needs no reset because Store replaces it.
    ClearUserVars(calc);
    ClearStack(calc);
    for (const Var& v : c.before) AppendUserVar(calc, v.name, v.value);
    for (const std::string& p : c.pushes) Push(p);
    if (*c.selected) Select(c.selected);
    // The platform's beep count keeps growing, so each case is judged by the difference.
    const int beeps = fake.beeps;
    Store(c.entry);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(fake.beeps - beeps, c.beeps);
    EXPECT_EQ(Table(), c.after);
    EXPECT_EQ(Values(), c.stack);
    EXPECT_EQ(Entry(), c.entryAfter);
    EXPECT_EQ(calc.maincalc.focus, "btnenter");
    EXPECT_TRUE(Consistent());
  }
}

TEST_F(VarsTest, RefusedAndAcceptedNames) {
  for (const char* name : {"e", "E", "+", "-", "%"}) {
    SCOPED_TRACE(name);
    // A refusal leaves the 3 on the stack, so without this the second name would find two of them.
    ClearStack(calc);
    Push("3");
    Store(name);
    EXPECT_EQ(Message(), "Invalid Variable Name!");
    EXPECT_EQ(Values(), std::vector<double>{3});
    EXPECT_EQ(calc.UserVarCount, 0);
  }
  for (const char* name : {"EE", "ex", "%a"}) {
    SCOPED_TRACE(name);
    Push("3");
    Store(name);
    EXPECT_EQ(Message(), std::string("Stored variable ") + name + ".");
    // An index of 0 is a hit: "EE" is the first record of a table left empty by the refusals
    // above.
    EXPECT_GE(FindUserVar(calc, name), 0);
  }
}

TEST_F(VarsTest, LimitComesFirstAndOverwritingStillWorks) {
  // Each new name takes its value off the stack, so the 200 rounds leave it empty and the {1}
  // checked later is just the refused value.
  for (int i = 0; i < kMaxUserVars; ++i) {
    Push(std::to_string(i));
    Store(std::string("v").append(std::to_string(i)));  // "v" + ...: GCC 12 false -Wrestrict
  }
  ASSERT_EQ(calc.UserVarCount, kMaxUserVars);
  Push("1");
  Store("E");  // the limit is tested before the name is
  EXPECT_EQ(Message(), "Too many User Variables!  (Maximum 200 ).");
  // The name goes from the entry line here, whereas the one with a double quote in StoreCases
  // stays.
  EXPECT_EQ(Entry(), "");
  EXPECT_EQ(Values(), std::vector<double>{1});
  EXPECT_EQ(calc.UserVarCount, kMaxUserVars);
  Select("v7");
  // Overwriting needs no free record, so a full table does not stop it. Table index 7 is v7
  // because records keep storing order, and its value turns from 7 to the 1 on the stack.
  Store("");
  EXPECT_EQ(Message(), "Variable v7 Overwritten");
  EXPECT_EQ(calc.UserVars[7].Value, 1);
  EXPECT_TRUE(Consistent());
}

TEST_F(VarsTest, RecallPassesThroughTextAndLeavesFocus) {
  AppendUserVar(calc, "t", 1.0 / 3);
  ShowError(calc, "before", Sound::Silent);
  ClickOn("btnentervar1");  // nothing selected: nothing happens
  EXPECT_EQ(calc.stack.Depth(), 0);
  EXPECT_EQ(Message(), "before");
  Select("t");
  Entry() = "12";
  ClickOn("btnentervar1");
  // Recall formats the value to 15 digits and parses it again, so comparing with 1.0 / 3 itself
  // would fail.
  EXPECT_EQ(Values(), std::vector<double>{*ParseNumber("0.333333333333333")});
  EXPECT_EQ(Message(), "Variable Recalled");
  EXPECT_EQ(Entry(), "");
  EXPECT_EQ(calc.maincalc.focus, "btnentervar1");
}

TEST_F(VarsTest, ClearKeepsOrderAndDropsTheSelection) {
  for (const char* n : {"c", "a", "b"}) AppendUserVar(calc, n, 1);
  Select("a");
  ClickOn("btnclearvar1");
  EXPECT_EQ(Message(), "Variable Removed");
  // Removing "a" closes the gap in storing order, leaving "c" before "b", while the drop-down
  // shows "b" before "c".
  EXPECT_EQ(Table(), (std::vector<Var>{{"c", 1}, {"b", 1}}));
  EXPECT_EQ(Combo().items, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(Combo().caption, "");
  EXPECT_TRUE(Consistent());
  const int beeps = fake.beeps;
  // The first click dropped the selection, so this one has nothing to remove.
  ClickOn("btnclearvar1");
  EXPECT_EQ(Message(), "Remove: Variable not found");
  EXPECT_EQ(fake.beeps - beeps, 1);
  EXPECT_EQ(calc.UserVarCount, 2);
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
}

TEST_F(VarsTest, TypeThenEnterPushesTheValue) {
  AppendUserVar(calc, "r", 2);
  ClickOn("btntypevar1");  // nothing selected, an empty line stays empty
  EXPECT_EQ(Entry(), "");
  Entry() = "3";
  ClickOn("btntypevar1");  // nothing selected: only the space is typed
  EXPECT_EQ(Entry(), "3 ");
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
  Select("r");
  Entry() = "3";
  ClickOn("btntypevar1");
  EXPECT_EQ(Entry(), "3 r");
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
  EnterCommand(calc);
  // ENTER reads "3 r" from left to right: 3 goes on first, then r as 2, which ends at level 1.
  EXPECT_EQ(Values(), (std::vector<double>{2, 3}));
}

TEST_F(VarsTest, ClearAllThenTheOtherCommands) {
  for (const char* n : {"a", "b"}) AppendUserVar(calc, n, 1);
  Select("b");
  ClickOn("btnclear_all_vars");
  EXPECT_EQ(Message(), "All User Variables Cleared.");
  EXPECT_TRUE(Table().empty());
  EXPECT_TRUE(Combo().items.empty());
  EXPECT_TRUE(Consistent());
  // Cleared variables leave no selection, so recall pushes nothing and Type adds only its space.
  ClickOn("btnentervar1");
  Entry() = "3";
  ClickOn("btntypevar1");
  EXPECT_EQ(calc.stack.Depth(), 0);
  EXPECT_EQ(Entry(), "3 ");
  ClickOn("btnclearvar1");
  EXPECT_EQ(Message(), "Remove: Variable not found");
}

TEST_F(VarsTest, DropDownOrderAndSelectionFollowTheName) {
  AppendUserVar(calc, "b", 1);
  // Chosen while it is the sole row. The inserts below move it to row 4, and removing "_x" moves
  // it back to row 3, so listIndex has to be adjusted each time.
  Select("b");
  // A shorter name comes first whatever the case of the longer one's
  // letters: "b" before "B2".
  for (const char* n : {"A", "c", "B2", "a", "B", "_x", "b2"}) AppendUserVar(calc, n, 1);
  EXPECT_EQ(Combo().items, (std::vector<std::string>{"_x", "A", "a", "B", "b", "B2", "b2", "c"}));
  EXPECT_EQ(Combo().caption, "b");
  EXPECT_EQ(Combo().items[static_cast<std::size_t>(Combo().listIndex)], "b");
  ASSERT_TRUE(RemoveVariable(calc, "_x"));  // the row above the chosen one goes
  EXPECT_EQ(Combo().items[static_cast<std::size_t>(Combo().listIndex)], "b");
  EXPECT_EQ(Combo().caption, "b");
  // Table order is storing order, untouched by the drop-down's order.
  EXPECT_EQ(Table().front().name, "b");
  ASSERT_TRUE(RemoveVariable(calc, "b"));  // the chosen one goes
  EXPECT_EQ(Combo().listIndex, -1);
  EXPECT_EQ(Combo().caption, "");
  EXPECT_EQ(Combo().items, (std::vector<std::string>{"A", "a", "B", "B2", "b2", "c"}));
}

TEST_F(VarsTest, TheChoiceAmongEqualNamesStaysOnItsRow) {
  for (const char* n : {"z", "z"}) AppendUserVar(calc, n, 1);
  // Picks the second "z", row 1. Inserting "a" above pushes it to row 2; looking the name up again
  // would land on the first "z" at row 1.
  ChooseItem(calc, "cmbvars", 1);
  AppendUserVar(calc, "a", 1);
  EXPECT_EQ(Combo().items, (std::vector<std::string>{"a", "z", "z"}));
  EXPECT_EQ(Combo().listIndex, 2);
  ClickOn("btnclearvar1");  // the first "z" of the table goes, and the choice with it
  EXPECT_EQ(Combo().items, (std::vector<std::string>{"a", "z"}));
  EXPECT_EQ(Combo().listIndex, -1);
  EXPECT_TRUE(Consistent());
}

// ---- the variables file ---------------------------------------------------

TEST_F(VarsTest, FileFormatIsExact) {
  // An empty table still writes its count line, so a later load finds a file and shows no error.
  ClickOn("btnsavevars");
  EXPECT_EQ(FileText(), "0\r\n");
  for (const Var& v :
       std::vector<Var>{{"a", 2}, {"b", -3}, {"x,y", 1e20}, {"q", -0.25}, {"t", 1.0 / 3}})
    AppendUserVar(calc, v.name, v.value);
  ClickOn("btnsavevars");
  // Whole values carry no decimal point, 1e20 gets a capital E with a signed exponent, and the
  // comma in "x,y" stays inside its quotes.
  EXPECT_EQ(
      FileText(),
      "5\r\n\"a\",2\r\n\"b\",-3\r\n\"x,y\",1E+20\r\n\"q\",-0.25\r\n\"t\",0.333333333333333\r\n");
  EXPECT_EQ(Message(), "Ready");
  EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(VarsTest, SaveThenLoadGivesTheSameTable) {
  // The repeated "zeta" shows that loading does not merge equal names. The values have at most 15
  // significant digits, so they come back exactly; 1.0 / 3 would not.
  const std::vector<Var> vars{{"zeta", 1e20}, {"a,b", -0.25}, {"\xCF\x80", 3.14159265358979},
                              {"Z", 0},       {"zeta", 7},    {"n", -1.5e-7}};
  for (const Var& v : vars) AppendUserVar(calc, v.name, v.value);
  ASSERT_TRUE(SaveVarsFile(calc, calc.UserVarCount));
  const std::string first = FileText();
  ASSERT_TRUE(SaveVarsFile(calc, calc.UserVarCount));
  EXPECT_EQ(FileText(), first);  // replaced, never appended to
  ClickOn("btnclear_all_vars");
  ClickOn("btnloadvars");
  EXPECT_EQ(Table(), vars);
  EXPECT_EQ(Combo().items, (std::vector<std::string>{"a,b", "n", "Z", "zeta", "zeta", "\xCF\x80"}));
  EXPECT_TRUE(fake.boxes.empty());
  EXPECT_TRUE(Consistent());
}

TEST_F(VarsTest, ReaderFieldRules) {
  // Spaces may stand around fields, a lone "\n" ends a line, a name may lack quotes, and a number
  // may start with a point or a plus. The count of 4 ends the reading, so the trailing text is not
  // taken for damage.
  WriteFile(
      "  4\r\n \"a\" , .25\r\n\"b\",1e5\n\"c\",  -2.5E-3 \r\nd,+7\r\ntrailing text is not read");
  EXPECT_TRUE(LoadVarsFile(calc, dir.File("vars.dat")));
  EXPECT_EQ(Table(), (std::vector<Var>{{"a", 0.25}, {"b", 1e5}, {"c", -2.5e-3}, {"d", 7}}));
  EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(VarsTest, AByteOrderMarkAndCarriageReturnsAloneRead) {
  // The byte order mark is its own literal because a "2" directly after \xBF would be read as
  // another hex digit of the escape. The last text also ends without a line break.
  for (const char* text : {"\xEF\xBB\xBF"
                           "2\r\n\"a\",1\r\n\"b\",2\r\n",
                           "2\r\"a\",1\r\"b\",2\r",
                           "\xEF\xBB\xBF"
                           "2\r\"a\",1\r\"b\",2"}) {
    WriteFile(text);
    ClickOn("btnloadvars");
    EXPECT_EQ(Table(), (std::vector<Var>{{"a", 1}, {"b", 2}})) << text;
    EXPECT_TRUE(fake.boxes.empty()) << text;
  }
}

TEST_F(VarsTest, ATableTooLargeToReadBackIsNotWritten) {
  AppendUserVar(calc, "a", 2);
  ASSERT_TRUE(SaveVarsFile(calc, calc.UserVarCount));
  const std::string old = FileText();
  // This name alone is 1,048,576 bytes. It goes into the table; the refusal comes at the save,
  // which must leave the earlier file as it was.
  AppendUserVar(calc, std::string(1 << 20, 'n'), 3);
  EXPECT_FALSE(SaveVarsFile(calc, calc.UserVarCount));
  EXPECT_EQ(FileText(), old);
  // A name of a few thousand characters still goes through.
  ClickOn("btnclear_all_vars");
  AppendUserVar(calc, std::string(5000, 'n'), 3);
  EXPECT_TRUE(SaveVarsFile(calc, calc.UserVarCount));
  ClickOn("btnloadvars");
  EXPECT_EQ(Table(), (std::vector<Var>{{std::string(5000, 'n'), 3}}));
}

TEST_F(VarsTest, LoadAppendsAndStartUpLoads) {
  WriteFile("1\r\n\"s\",4\r\n");
  AppendUserVar(calc, "r", 1);
  EXPECT_TRUE(LoadVarsFile(calc, dir.File("vars.dat")));
  EXPECT_EQ(Table(), (std::vector<Var>{{"r", 1}, {"s", 4}}));
  ClickOn("btnloadvars");  // replaces rather than appends
  EXPECT_EQ(Table(), (std::vector<Var>{{"s", 4}}));

  // A second platform on the same folder finds the same vars.dat, as a restarted program would.
  FakePlatform other(dir.str());
  Calc second = MakeCalculator(other);
  Startup(second);
  ASSERT_EQ(second.UserVarCount, 1);
  EXPECT_EQ(second.UserVars[0].Name, "s");
  EXPECT_EQ(second.Main("cmbvars").items, std::vector<std::string>{"s"});
  EXPECT_TRUE(other.boxes.empty());
}

TEST_F(VarsTest, MissingFile) {
  AppendUserVar(calc, "r", 1);
  ClickOn("btnloadvars");
  // The button clears the table before the load is tried, so "r" is gone even though nothing was
  // loaded.
  EXPECT_TRUE(Table().empty());
  ASSERT_EQ(fake.boxes.size(), 1u);
  const MessageBoxRequest& box = fake.boxes[0];
  EXPECT_EQ(box.text, "Import Error: Cannot Find Data File: " + dir.File("vars.dat"));
  EXPECT_EQ(box.title, kAppTitle);
  EXPECT_EQ(box.buttons, MsgButtons::OKCancel);
  EXPECT_EQ(box.icon, MsgIcon::Stop);
  EXPECT_TRUE(Consistent());
}

TEST_F(VarsTest, StartUpWithoutTheFileShowsTheErrorOnce) {
  // The fixture's own start-up ran in this folder without creating the file, so a later start
  // still misses it.
  FakePlatform other(dir.str());
  Calc second = MakeCalculator(other);
  Startup(second);
  ASSERT_EQ(other.boxes.size(), 1u);
  EXPECT_EQ(other.boxes[0].text, "Import Error: Cannot Find Data File: " + dir.File("vars.dat"));
  EXPECT_EQ(second.UserVarCount, 0);
}

TEST_F(VarsTest, AFileThatFillsTheTableExactlyLoadsWhole) {
  std::string text = std::to_string(kMaxUserVars) + "\r\n";
  // Records v0 to v199 use every place, which must count as fitting: 201 is refused, not 200.
  for (int i = 0; i < kMaxUserVars; ++i)
    text += "\"v" + std::to_string(i) + "\"," + std::to_string(i) + "\r\n";
  WriteFile(text);
  ClickOn("btnloadvars");
  ASSERT_EQ(calc.UserVarCount, kMaxUserVars);
  EXPECT_EQ(Table().back(), (Var{"v" + std::to_string(kMaxUserVars - 1), kMaxUserVars - 1.0}));
  EXPECT_TRUE(fake.boxes.empty());
  EXPECT_TRUE(Consistent());

  // Beside stored variables, a file that fills the rest loads too.
  ClickOn("btnclear_all_vars");
  // With 199 stored there is room for one. LoadVarsFile is called directly because the button
  // would clear them.
  for (int i = 0; i < kMaxUserVars - 1; ++i)
    AppendUserVar(calc, std::string("w").append(std::to_string(i)), 1);
  WriteFile("1\r\n\"last\",2\r\n");
  EXPECT_TRUE(LoadVarsFile(calc, dir.File("vars.dat")));
  EXPECT_EQ(calc.UserVarCount, kMaxUserVars);
  EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(VarsTest, TooManyRecordsAreRefusedWhole) {
  // One record over the limit refuses the whole file: the first 200 are not taken, and the message
  // names the excess, 201 - 200 = 1.
  std::string text = "201\r\n";
  for (int i = 0; i < 201; ++i) text += "\"v" + std::to_string(i) + "\",1\r\n";
  WriteFile(text);
  AppendUserVar(calc, "r", 1);
  ClickOn("btnloadvars");
  EXPECT_TRUE(Table().empty());
  ASSERT_EQ(fake.boxes.size(), 1u);
  EXPECT_EQ(fake.boxes[0].text,
            "Too Many Variables. Remove at least  1 user variables to import this file.");
  EXPECT_EQ(fake.boxes[0].buttons, MsgButtons::OK);
  EXPECT_EQ(fake.boxes[0].icon, MsgIcon::None);
  EXPECT_EQ(fake.boxes[0].title, kAppTitle);

  // Loading beside stored variables counts them against the limit.
  WriteFile("11\r\n");
  // append, not "w" + ...: GCC 12 warns falsely (-Wrestrict) on a literal + string.
  for (int i = 0; i < 190; ++i) AppendUserVar(calc, std::string("w").append(std::to_string(i)), 1);
  // 190 stored plus 11 announced makes 201, one too many. No records follow the count in this
  // file, so the refusal must come from the count alone, before a missing record could be reported
  // as damage.
  EXPECT_FALSE(LoadVarsFile(calc, dir.File("vars.dat")));
  EXPECT_EQ(fake.boxes.back().text,
            "Too Many Variables. Remove at least  1 user variables to import this file.");
  EXPECT_EQ(calc.UserVarCount, 190);
  EXPECT_TRUE(Consistent());
}

TEST_F(VarsTest, FailedSaveLeavesTheOldFile) {
  AppendUserVar(calc, "a", 2);
  ASSERT_TRUE(SaveVarsFile(calc, calc.UserVarCount));
  const std::string old = FileText();
  AppendUserVar(calc, "b", 3);
  // Breaks the write off five bytes in, so the old text survives only if it is not overwritten in
  // place.
  fake.failWriteAfterBytes = 5;
  EXPECT_FALSE(SaveVarsFile(calc, calc.UserVarCount));
  EXPECT_EQ(FileText(), old);
  // The next refusals must come from the count, not from the write. A count of 3 would take in the
  // blank record after the two stored ones.
  fake.failWriteAfterBytes.reset();
  // A count the table cannot hold is refused without touching the file.
  EXPECT_FALSE(SaveVarsFile(calc, static_cast<std::int16_t>(calc.UserVarCount + 1)));
  EXPECT_FALSE(SaveVarsFile(calc, -1));
  EXPECT_EQ(FileText(), old);
  EXPECT_EQ(calc.UserVarCount, 2);
}

TEST_F(VarsTest, DamagedFiles) {
  const std::string path = dir.File("vars.dat");
  // A usable count adds the tally of records taken. A bad count leaves the bare text, and so does
  // the oversized file, whose first record would otherwise parse.
  const std::string damaged = "Import Error: Damaged Data File: " + path;
  // clang-format off
  struct Case {
    const char* what;
    // A std::string, because one case has a zero byte inside; its s suffix keeps the bytes after
    // it, where a C string would end.
    std::string text;
    std::vector<Var> kept;
    std::string box;
  } cases[] = {
      {"fewer records than announced", "3\r\n\"a\",1\r\n\"b\",2\r\n", {{"a", 1}, {"b", 2}},
       damaged + "  (Imported 2 of 3 variables.)"},
      {"negative count", "-1\r\n\"a\",1\r\n", {}, damaged},
      {"non-numeric count", "two\r\n\"a\",1\r\n", {}, damaged},
      {"count beyond 16 bits", "70000\r\n", {}, damaged},
      {"empty file", "", {}, damaged},
      {"a value that is no number", "3\r\n\"a\",1\r\n\"b\",x1\r\n\"c\",3\r\n", {{"a", 1}},
       damaged + "  (Imported 1 of 3 variables.)"},
      {"a missing value", "2\r\n\"a\",1\r\n\"b\"\r\n", {{"a", 1}}, damaged + "  (Imported 1 of 2 variables.)"},
      {"an unclosed quote", "2\r\n\"a\",1\r\n\"b,2\r\n", {{"a", 1}}, damaged + "  (Imported 1 of 2 variables.)"},
      {"text after a closing quote", "1\r\n\"a\"b,1\r\n", {}, damaged + "  (Imported 0 of 1 variables.)"},
      {"an empty name", "1\r\n\"\",1\r\n", {}, damaged + "  (Imported 0 of 1 variables.)"},
      {"a name Store refuses", "1\r\n\"E\",1\r\n", {}, damaged + "  (Imported 0 of 1 variables.)"},
      {"bytes that are not text", "2\r\n\"a\",1\r\n\"b\0\x01\",2\r\n"s, {{"a", 1}},
       damaged + "  (Imported 1 of 2 variables.)"},
      {"larger than any file the program writes",
       "2\r\n\"a\",1\r\n" + std::string(1 << 20, '7') + "x\r\n", {}, damaged},
      {"an overflowing value", "1\r\n\"a\",1E+999\r\n", {}, damaged + "  (Imported 0 of 1 variables.)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake.boxes.clear();
    WriteFile(c.text);
    ClickOn("btnloadvars");
    EXPECT_EQ(Table(), c.kept);
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].text, c.box);
    EXPECT_EQ(fake.boxes[0].buttons, MsgButtons::OK);
    EXPECT_EQ(fake.boxes[0].icon, MsgIcon::Stop);
    EXPECT_TRUE(Consistent());
  }
}

TEST_F(VarsTest, TruncatedAtEveryByte) {
  const std::vector<Var> vars{{"alpha", -0.25}, {"b,c", 1e20}, {"d", 12345}};
  for (const Var& v : vars) AppendUserVar(calc, v.name, v.value);
  ASSERT_TRUE(SaveVarsFile(calc, calc.UserVarCount));
  const std::string good = FileText();
  for (std::size_t cut = 0; cut <= good.size(); ++cut) {
    SCOPED_TRACE(cut);
    WriteFile(good.substr(0, cut));
    ClickOn("btnloadvars");
    ASSERT_TRUE(Consistent());
    // What is taken is a leading part of the table, names whole; only the
    // value of the last record taken may have lost trailing digits.
    const std::vector<Var> got = Table();
    ASSERT_LE(got.size(), vars.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, vars[i].name);
      // A cut inside the last number can still parse: 12345 cut after two digits loads d as 12. So
      // with two records taken, "alpha" is compared in full and "b,c" by name only.
      if (i + 1 < got.size()) {
        EXPECT_EQ(got[i].value, vars[i].value);
      }
    }
  }
  WriteFile(good);
  // The cuts have piled up boxes; clearing them lets the last check speak for the intact file
  // alone.
  fake.boxes.clear();
  ClickOn("btnloadvars");
  EXPECT_EQ(Table(), vars);
  EXPECT_TRUE(fake.boxes.empty());
}

}  // namespace
}  // namespace quorvel::testing
