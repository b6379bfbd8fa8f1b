// The keyboard map, seen through whole key strokes.  The commands a key
// runs belong to other parts of the program, so most tests put recording
// stand-ins in their place and check which one ran.

#include "entry/keyboard.h"

#include <string>
#include <vector>

#include "core/events.h"
#include "core/stack_store.h"
#include "test_support.h"

namespace quorvel::testing {
namespace {

class KeyboardTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    for (auto table : {KeyDownCommands(), KeyPressCommands()})
      for (const KeyCommand& k : table) Record(k.command);
    Record("2ndfunction");
    Record("btnenter");
  }
  void Record(const std::string& name) {
    calc.Register(name, [this, name](Calc&) { ran.push_back(name); });
  }
  void Down(int code, bool shift = false, bool ctrl = false) {
    KeyStroke(calc, {code, shift, ctrl, 0});
  }
  void Press(int character) { KeyStroke(calc, {0, false, false, character}); }

  std::vector<std::string> ran;
};

using Ran = std::vector<std::string>;

// The key tables name commands that the calculator has: a misspelt name
// would leave its key doing nothing.
using KeyTableTest = CalcTest;

TEST_F(KeyTableTest, EveryKeyNamesACommandTheCalculatorHas) {
  for (auto table : {KeyDownCommands(), KeyPressCommands()})
    for (const KeyCommand& k : table) EXPECT_EQ(calc.commands.count(k.command), 1u) << k.command;
}

TEST_F(KeyboardTest, NavigationAndFunctionKeysRunTheirCommandWhateverTheModifiers) {
  ASSERT_FALSE(KeyDownCommands().empty());
  for (const KeyCommand& c : KeyDownCommands()) {
    SCOPED_TRACE(c.command + std::string(" from key ") + std::to_string(c.code));
    ran.clear();
    Down(c.code);
    EXPECT_EQ(ran, Ran{c.command});
    ran.clear();
    Down(c.code, false, true);
    EXPECT_EQ(ran, Ran{c.command});
    ran.clear();
    Down(c.code, true, false);  // Shift adds the panel toggle after the command
    EXPECT_EQ(ran, (Ran{c.command, "2ndfunction"}));
  }
  EXPECT_EQ(Entry(), "");
}

TEST_F(KeyboardTest, CommandCharactersRunTheirCommandAndNeverReachTheEntryLine) {
  ASSERT_FALSE(KeyPressCommands().empty());
  for (const KeyCommand& c : KeyPressCommands()) {
    SCOPED_TRACE(c.command);
    ran.clear();
    Press(c.code);
    EXPECT_EQ(ran, Ran{c.command});
    EXPECT_EQ(Entry(), "");
  }
}

TEST_F(KeyboardTest, LettersDigitsAndSomeSymbolsAppendAndEverythingElseIsConsumed) {
  ShowError(calc, "Overflow!", Sound::Silent);
  const std::string appended = "AZaz09!\"#$%&'(),";
  for (char c : appended) Press(static_cast<unsigned char>(c));
  EXPECT_EQ(Entry(), appended);
  EXPECT_EQ(Message(), "Overflow!") << "appending leaves the message line alone";

  for (int c : {1, 3, 9, 10, 13, 22, 27, 127, 128, 200, 255}) Press(c);
  for (char c : std::string(":;<>?@[\\]^_`{|}~")) Press(c);
  EXPECT_EQ(Entry(), appended);
  EXPECT_TRUE(ran.empty());
}

// 65 and 48 are the key codes of A and 0. Without a character they type nothing, since text enters
// through the character and not through the key code.
TEST_F(KeyboardTest, OtherKeyDownsDoNothing) {
  for (int code : {vk::Tab, vk::Escape, vk::Control, 65, 48, vk::F9, vk::F11, vk::F12}) Down(code);
  Down(65, false, true);  // Ctrl+A
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(Entry(), "");
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
}

TEST_F(KeyboardTest, ShiftTogglesThePanelOncePerKeySoAShiftedLetterTogglesTwice) {
  Key("Shift");
  EXPECT_EQ(ran, Ran{"2ndfunction"});
  ran.clear();
  Key("A");  // Shift goes down, then the letter with Shift held
  EXPECT_EQ(ran, (Ran{"2ndfunction", "2ndfunction"}));
  EXPECT_EQ(Entry(), "A");
  ran.clear();
  Down(vk::Shift, true, true);  // Ctrl does not stop it
  EXPECT_EQ(ran, Ran{"2ndfunction"});
}

TEST_F(KeyboardTest, EnterRunsTheFocusedButtonButNeverExit) {
  Key("Enter");
  EXPECT_EQ(ran, Ran{"btnenter"});
  ran.clear();
  calc.Focus("btnexit");
  Key("Enter");
  Key("ctrl+Enter");
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(fake.ended);
}

TEST_F(KeyboardTest, CtrlCWithNothingSelectedCancelsTheKeyShiftIncluded) {
  fake.SetClipboardText("kept");
  // Ctrl+Shift+C: key code 67 together with character 3, the control character that Ctrl+C
  // produces.
  KeyStroke(calc, {67, true, true, 3});
  EXPECT_EQ(Message(), "Clipboard not Modified");
  EXPECT_EQ(fake.clipboard, "kept");
  EXPECT_TRUE(ran.empty()) << "a cancelled key must not toggle the panel";
  EXPECT_EQ(fake.beeps, 0);
}

TEST_F(KeyboardTest, CtrlCCopiesTheSelectionAndShiftStillToggles) {
  Push("4");
  Push("5");
  // Two values fill the bottom two of six rows: row 4 shows the 4 and row 5, level 1, shows the 5.
  // The copy reads from top to bottom, hence "4 5".
  SelectRows(calc, {4, 5}, 5);
  KeyStroke(calc, {67, true, true, 3});
  EXPECT_EQ(fake.clipboard, "4 5");
  EXPECT_EQ(Message(), "Copied  2 Items to the Clipboard");
  EXPECT_EQ(ran, Ran{"2ndfunction"});
}

// The line break inside the clipboard text becomes a space, and one more space parts the paste
// from the 7 already typed.
TEST_F(KeyboardTest, CtrlVAppendsTheClipboardWithOneSpace) {
  Press('7');
  fake.SetClipboardText("1\n2");
  Key("ctrl+v");
  EXPECT_EQ(Entry(), "7 1 2");
  EXPECT_EQ(Message(), "Pasted Clipboard Contents");
  EXPECT_TRUE(ran.empty());
}

// Hiding the menus takes 240 off the window height and showing them adds it again, so two presses
// must end at the starting height. Each step looks at a different menu, so the toggle has to reach
// more than one of them.
TEST_F(KeyboardTest, F6TogglesTheMenuBarAndGivesTheHeightBack) {
  const int height = calc.maincalc.height;
  ASSERT_TRUE(calc.Showmenus);
  ASSERT_TRUE(calc.Main("mnufile").visible);
  Key("F6");
  EXPECT_FALSE(calc.Showmenus);
  EXPECT_FALSE(calc.Main("mnuedit").visible);
  EXPECT_EQ(calc.maincalc.height, height - 240);
  Key("F6");
  EXPECT_TRUE(calc.Showmenus);
  EXPECT_TRUE(calc.Main("mnutools").visible);
  EXPECT_EQ(calc.maincalc.height, height);
}

// The list gives up 180 on its left for the labels and its right edge stays put: 60 + 2772 and 240
// + 2592 both make 2832. A change to one number needs the matching change to the other.
TEST_F(KeyboardTest, F7SwitchesTheLevelLabelLayout) {
  ASSERT_FALSE(calc.ShowStackLabels);
  Key("F7");
  EXPECT_TRUE(calc.ShowStackLabels);
  EXPECT_TRUE(calc.Main("lblstacknums(0)").visible);
  EXPECT_EQ(calc.Main("lststack").left, 240);
  EXPECT_EQ(calc.Main("lststack").width, 2592);
  Key("F7");
  EXPECT_FALSE(calc.ShowStackLabels);
  EXPECT_FALSE(calc.Main("lblstacknums(5)").visible);
  EXPECT_EQ(calc.Main("lststack").left, 60);
  EXPECT_EQ(calc.Main("lststack").width, 2772);
}

// `ran` is not cleared here, so the final 3 is click, Shift, click. If Shift flipped the check
// mark as well, the second click would leave it set and the last check of it would fail.
TEST_F(KeyboardTest, SecondFunctionMenuItemFlipsItsCheckAndTogglesOnce) {
  ASSERT_TRUE(Click(calc, "mnusecond"));
  EXPECT_TRUE(calc.Main("mnusecond").checked);
  EXPECT_EQ(ran, Ran{"2ndfunction"});
  Key("Shift");  // the key leaves the check mark alone
  Click(calc, "mnusecond");
  EXPECT_FALSE(calc.Main("mnusecond").checked);
  EXPECT_EQ(ran.size(), 3u);
}

// Through the real commands: Backspace held down wipes the entry line and
// stops there; only a fresh press drops a value or the selected rows.
class HeldKeyTest : public CalcTest {
 protected:
  void Backspace(bool repeat) { KeyStroke(calc, {vk::Back, false, false, vk::Back, repeat}); }
};

TEST_F(HeldKeyTest, HeldBackspaceStopsAtTheEmptyEntryLine) {
  Stack({"4", "5", "6"});
  Entry() = "12";
  for (int i = 0; i < 5; ++i) Backspace(true);
  EXPECT_EQ(Entry(), "");
  EXPECT_EQ(Values(), (std::vector<double>{6, 5, 4}));
  Backspace(false);
  EXPECT_EQ(Values(), (std::vector<double>{5, 4}));
  // With rows selected the held key deletes nothing, not even from a
  // line being typed.
  Entry() = "7";
  SelectRows(calc, {calc.lststack.Count() - 1}, calc.lststack.Count() - 1);
  Backspace(true);
  EXPECT_EQ(Values(), (std::vector<double>{5, 4}));
  EXPECT_EQ(Entry(), "7");
  Backspace(false);
  EXPECT_EQ(Values(), std::vector<double>{4});
}

// Through the real ENTER command.
using KeyboardEntryTest = CalcTest;

// The entry line keeps "1e5" as typed; it becomes the number 100000 when ENTER pushes it.
TEST_F(KeyboardEntryTest, TypedExponentPushesOnEnter) {
  Type("1e5");
  EXPECT_EQ(Entry(), "1e5");
  Key("Enter");
  EXPECT_EQ(Values(), std::vector<double>{100000});
}

// The stack list's own keys, with the real commands behind them.
class ListKeysTest : public CalcTest {
 protected:
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < calc.lststack.Count(); ++r)
      if (calc.lststack.Selected(r)) rows.push_back(r);
    return rows;
  }
  bool SecondShown() { return calc.Main("lblfunction").visible; }
};

TEST_F(ListKeysTest, ArrowsMoveSelectExtendAndToggleAndAnOperationTakesTheSelection) {
  Stack({"1", "2", "3", "4"});  // rows 2 to 5 hold levels 4 to 1
  FocusControl(calc, "lststack");
  EXPECT_EQ(calc.lststack.current, 5);  // level 1
  EXPECT_TRUE(SelectedRows().empty());
  Key("Up");
  EXPECT_EQ(SelectedRows(), std::vector<int>({4}));
  EXPECT_EQ(calc.keys.row, "level 2: 3, selected");
  Key("shift+Up");
  Key("shift+Up");
  EXPECT_EQ(SelectedRows(), std::vector<int>({2, 3, 4}));
  Key("shift+Down");
  EXPECT_EQ(SelectedRows(), std::vector<int>({3, 4}));
  // Shift as the modifier of the list's keys leaves the second functions alone.
  KeyUp(calc, vk::Shift);
  EXPECT_FALSE(SecondShown());
  // Ctrl moves without selecting; Ctrl+Space toggles, and types no separator.
  Key("ctrl+Down");
  Key("ctrl+Down");
  EXPECT_EQ(calc.lststack.current, 5);
  EXPECT_EQ(calc.keys.row, "level 1: 4");
  Key("ctrl+Space");
  EXPECT_EQ(SelectedRows(), std::vector<int>({3, 4, 5}));
  EXPECT_EQ(calc.keys.row, "level 1: 4, selected");
  EXPECT_EQ(Entry(), "");
  // The bottom row stops the list; the keys of the keypad keep their meaning.
  Key("Down");
  EXPECT_EQ(SelectedRows(), std::vector<int>({5}));
  Key("Up");
  Key("shift+Up");
  Key("+");  // the total of levels 2 and 3
  EXPECT_EQ(Values(), (std::vector<double>{5, 4, 1}));
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
}

TEST_F(ListKeysTest, ShiftArrowsAfterAClickExtendFromTheRowClicked) {
  Stack({"1", "2", "3", "4"});  // rows 2 to 5 hold levels 4 to 1
  FocusControl(calc, "lststack");
  Key("ctrl+Space");         // an anchor left by the keys at level 1
  SelectRows(calc, {3}, 3);  // a click on level 3
  Key("shift+Down");
  EXPECT_EQ(SelectedRows(), std::vector<int>({3, 4}));
  // A Shift+click range from row 2 down to row 4: the anchor stays at row 2.
  SelectRows(calc, {2, 3, 4}, 4);
  Key("shift+Up");
  EXPECT_EQ(SelectedRows(), std::vector<int>({2, 3}));
  // A Ctrl+click among scattered rows: the range starts at the row clicked.
  SelectRows(calc, {2, 4}, 4);
  Key("shift+Down");
  EXPECT_EQ(SelectedRows(), std::vector<int>({4, 5}));
}

TEST_F(ListKeysTest, EnterOnAControlThatIsNoButtonRunsEnter) {
  for (const char* where : {"lststack", "txterror", "cmbvars"}) {
    calc.maincalc.focus = where;
    Type("77");
    Key("Enter");
    EXPECT_EQ(Values().size(), std::size_t(1)) << where;
    EXPECT_EQ(Entry(), "") << where;
    EXPECT_EQ(calc.maincalc.focus, "btnenter") << where;
    ClickOn("btnclear");
  }
}

TEST_F(ListKeysTest, ShiftAsAClicksModifierLeavesTheSecondFunctionsAlone) {
  // Shift held for a click: the press's toggle is taken back, once.
  Key("Shift");
  EXPECT_TRUE(SecondShown());
  ClickWithShift(calc);
  ClickWithShift(calc);
  KeyUp(calc, vk::Shift);
  EXPECT_FALSE(SecondShown());
  // Shift alone, and Shift with a key, still toggle as before.
  Key("Shift");
  KeyUp(calc, vk::Shift);
  EXPECT_TRUE(SecondShown());
  ClickWithShift(calc);  // Shift is up: a click is only a click
  EXPECT_TRUE(SecondShown());
  Key("A");
  KeyUp(calc, vk::Shift);
  EXPECT_TRUE(SecondShown());
  EXPECT_EQ(Entry(), "A");
}

}  // namespace
}  // namespace quorvel::testing
