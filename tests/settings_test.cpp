// The options dialog and the stack file in a whole calculator.  The
// settings store's own tests are in tests/settings/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/invariants.h"
#include "core/menu_bar.h"
#include "core/number_text.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "core/undo.h"
#include "settings/settings_store.h"
#include "settings/stack_file.h"
#include "test_support.h"

namespace quorvel::testing {
namespace {

const std::map<std::string, std::string> kDefaults = StoredDefaults();

int BoxesSaying(const FakePlatform& fake, const std::string& text) {
  int n = 0;
  for (const MessageBoxRequest& b : fake.boxes) n += b.text == text ? 1 : 0;
  return n;
}

// Returns a pointer into fake.boxes, valid until that list changes, or null when no text starts
// with the prefix.
const MessageBoxRequest* BoxStartingWith(const FakePlatform& fake, const std::string& prefix) {
  for (const MessageBoxRequest& b : fake.boxes)
    if (b.text.rfind(prefix, 0) == 0) return &b;
  return nullptr;
}

// Replaces the file and writes the bytes as given: binary mode keeps CR and LF as the test spelled
// them. The stream closes on return, so the contents are complete before anything loads them.
void WriteAll(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
}

// ---- options dialog -----------------------------------------------------

class OptionsDialog : public CalcTest {
 protected:
  // Clears after the base set-up, so that only boxes shown during the test itself are counted.
  void SetUp() override {
    CalcTest::SetUp();
    fake.boxes.clear();
  }
  void Open() { calc.Run("mnuoptions"); }
  Control& Opt(const char* name) { return calc.frmoptions[name]; }
  void Ok() { ClickOn("frmoptions.btnok"); }
  void PushMany(int n) {
    for (int i = 1; i <= n; ++i) Push(std::to_string(i));
  }
  // The menu bar as the window shows it: the menus and the window's height
  // (the designed 5895 twips, 240 more with the bar).
  bool BarShownAtItsHeight(bool shown) {
    return calc.Main("mnufile").visible == shown && calc.Main("mnuedit").visible == shown &&
           calc.maincalc.height == (shown ? 5895 + 240 : 5895);
  }
};

// Sets several variables away from their defaults first, so that a control left unfilled shows up.
// The separator rows run space, return, tab, comma, which puts "\t" at index 2.
TEST_F(OptionsDialog, OpensModelessAndFillsFromTheSettings) {
  calc.SaveOnExit = true;
  calc.PromptOnExit = true;
  calc.BeeponError = false;
  calc.RadiansMode = 1;
  calc.FixDigits = 3;
  calc.PasteDelimeter = "\t";
  calc.SaveVarsOnExit = false;
  calc.Run("btnoptions");
  EXPECT_TRUE(calc.frmoptions.loaded);
  EXPECT_TRUE(calc.frmoptions.visible);
  EXPECT_TRUE(Opt("chksavesettings").checked);
  EXPECT_FALSE(Opt("chksavestack").checked);
  EXPECT_TRUE(Opt("chkpromptonexit").checked);
  EXPECT_FALSE(Opt("chkbeeponerrors").checked);
  EXPECT_TRUE(Opt("chkshowmenu").checked);
  EXPECT_FALSE(Opt("chkstacknums").checked);
  EXPECT_TRUE(Opt("optradians").checked);
  EXPECT_FALSE(Opt("optdegrees").checked);
  EXPECT_FALSE(Opt("chksavevars").checked);
  EXPECT_EQ(Opt("cmbfixdigits").listIndex, 3);
  EXPECT_EQ(Opt("cmbdelimeter").listIndex, 2);
  EXPECT_EQ(Opt("txtstacksize").caption, " 50");
  // The main window stays usable while it is open.
  Push("4");
  EXPECT_EQ(Values(), std::vector<double>{4});
}

// Activation fills the controls from the calculator again. Unticking changed only the control and
// BeeponError is still true, so the tick returns, while the new Showmenus value now appears.
TEST_F(OptionsDialog, ActivationRefillsAndDropsUnconfirmedChanges) {
  Open();
  SetChecked(calc, "frmoptions.chkbeeponerrors", false);
  calc.Showmenus = false;  // as F6 would while the dialog is open
  ActivateForm(calc, "frmoptions");
  EXPECT_TRUE(Opt("chkbeeponerrors").checked);
  EXPECT_FALSE(Opt("chkshowmenu").checked);
}

TEST_F(OptionsDialog, OkAppliesEverySetting) {
  Open();
  SetChecked(calc, "frmoptions.chksavesettings", true);
  SetChecked(calc, "frmoptions.chksavestack", true);
  SetChecked(calc, "frmoptions.chkpromptonexit", true);
  SetChecked(calc, "frmoptions.chkbeeponerrors", false);
  SetChecked(calc, "frmoptions.chkshowmenu", false);
  SetChecked(calc, "frmoptions.chkstacknums", true);
  SetChecked(calc, "frmoptions.optradians", true);
  SetChecked(calc, "frmoptions.chksavevars", false);
  ChooseItem(calc, "frmoptions.cmbdelimeter", 3);
  // Leaves a message on the display, so that the "Ready" checked below shows that OK resets it.
  ShowError(calc, "something", Sound::Silent);
  Ok();
  EXPECT_TRUE(calc.SaveOnExit && calc.SaveStackonExit && calc.PromptOnExit && calc.ShowStackLabels);
  EXPECT_FALSE(calc.BeeponError || calc.Showmenus || calc.SaveVarsOnExit);
  EXPECT_TRUE(BarShownAtItsHeight(false));
  // Showing the labels moves the list 180 twips right and narrows it by the same 180: 60 + 2772
  // and 240 + 2592 both end at 2832.
  EXPECT_EQ(calc.Main("lststack").left, 240);
  EXPECT_EQ(calc.Main("lststack").width, 2592);
  EXPECT_TRUE(calc.Main("lblstacknums(5)").visible);
  EXPECT_EQ(calc.RadiansMode, 1);
  EXPECT_TRUE(calc.Main("lblrad").visible);
  EXPECT_FALSE(calc.Main("lbldeg").visible);
  EXPECT_EQ(calc.PasteDelimeter, ",");
  EXPECT_FALSE(calc.frmoptions.visible);
  EXPECT_TRUE(calc.frmoptions.loaded);
  EXPECT_EQ(Message(), "Ready");

  // Labels already shown: ticking again does not move the list further;
  // clearing puts it back.
  Open();
  Ok();
  EXPECT_EQ(calc.Main("lststack").left, 240);
  Open();
  SetChecked(calc, "frmoptions.chkstacknums", false);
  SetChecked(calc, "frmoptions.optdegrees", true);
  Ok();
  EXPECT_EQ(calc.Main("lststack").left, 60);
  EXPECT_EQ(calc.Main("lststack").width, 2772);
  EXPECT_FALSE(calc.Main("lblstacknums(0)").visible);
  EXPECT_EQ(calc.RadiansMode, 0);
  EXPECT_TRUE(calc.Main("lbldeg").visible);
}

// The bounds 6 and 1024 are themselves accepted. The text is read as a number, not digit by digit:
// "12e1" is 12 x 10 = 120 and "6.4" gives 6, while "1e400" is beyond a double and is refused.
TEST_F(OptionsDialog, StackSizeBounds) {
  struct Case {
    const char* text;
    int accepted;  // the new capacity, 0 when refused
  } cases[] = {{"5", 0},     {" 6", 6},  {"1024", 1024}, {"1025", 0},    {"", 0},    {"abc", 0},
               {"40000", 0}, {"6.4", 6}, {"12e1", 120},  {" 100 ", 100}, {"-50", 0}, {"1e400", 0}};
  for (const Case& c : cases) {
    calc.stack.SetHeight(50);
    RefreshStack(calc, Redraw::Rebuild);
    fake.boxes.clear();
    ASSERT_TRUE(BarShownAtItsHeight(true)) << c.text;
    Open();
    SetChecked(calc, "frmoptions.chkshowmenu", false);
    // OK applies the menu before the capacity and the digits only once the capacity is accepted. A
    // refused size therefore hides the menu bar but leaves FixDigits at 0, while an accepted one
    // makes it 2.
    ChooseItem(calc, "frmoptions.cmbfixdigits", 2);
    SetText(calc, "frmoptions.txtstacksize", c.text);
    Ok();
    // The steps before the capacity apply either way.
    EXPECT_FALSE(calc.Showmenus) << c.text;
    EXPECT_TRUE(BarShownAtItsHeight(false)) << c.text;
    if (c.accepted) {
      EXPECT_TRUE(fake.boxes.empty()) << c.text;
      EXPECT_EQ(calc.stack.Height(), c.accepted) << c.text;
      EXPECT_EQ(calc.FixDigits, 2) << c.text;
      EXPECT_FALSE(calc.frmoptions.visible) << c.text;
    } else {
      ASSERT_EQ(fake.boxes.size(), 1u) << c.text;
      EXPECT_EQ(fake.boxes[0].text, "Stack Size must be between  6 and 1024 Entries!");
      EXPECT_EQ(fake.boxes[0].title, "Invalid Stack Size");
      EXPECT_EQ(fake.boxes[0].buttons, MsgButtons::OKCancel);
      EXPECT_EQ(fake.boxes[0].icon, MsgIcon::Exclamation);
      EXPECT_EQ(calc.stack.Height(), 50) << c.text;
      // A refused size puts the current capacity back into the text box and leaves the dialog open
      // for another try.
      EXPECT_EQ(Opt("txtstacksize").caption, " 50") << c.text;
      EXPECT_EQ(calc.FixDigits, 0) << c.text;
      EXPECT_TRUE(calc.frmoptions.visible) << c.text;
    }
    EXPECT_EQ(CheckInvariants(calc), "") << c.text;
    // The dialog really changed these settings, so they are put back by hand. Without ShowMenuBar
    // the menus would stay hidden and the check at the top of the next case would stop the test.
    calc.FixDigits = 0;
    calc.Showmenus = true;
    ShowMenuBar(calc);
  }
}

// Levels 1 to 10 hold 30 down to 21 and survive; the deeper 20 down to 1 are dropped. The undo
// state saved at depth 30 has to be cut too, or undoing would bring back more values than the
// capacity of 10.
TEST_F(OptionsDialog, ShrinkingKeepsTheLevelsNearestLevelOneAndCutsUndo) {
  PushMany(30);  // level 1 holds 30
  SaveUndo(calc);
  Open();
  SetText(calc, "frmoptions.txtstacksize", "10");
  Ok();
  EXPECT_EQ(calc.stack.Height(), 10);
  EXPECT_EQ(calc.stack.Depth(), 10);
  ASSERT_EQ(Rows().size(), 10u);
  EXPECT_EQ(Rows().back(), "30");
  EXPECT_EQ(Rows().front(), "21");
  EXPECT_LE(calc.stack.UndoDepth(), 10);
  EXPECT_EQ(CheckInvariants(calc), "");
  ClickOn("btnundo");
  EXPECT_LE(calc.stack.Depth(), calc.stack.Height());
  EXPECT_EQ(CheckInvariants(calc), "");
  for (double v : Values()) EXPECT_GT(v, 20);
}

TEST_F(OptionsDialog, GrowingKeepsValuesAndTheSameSizeDoesNotRebuild) {
  PushMany(8);
  Open();
  SetText(calc, "frmoptions.txtstacksize", "200");
  Ok();
  EXPECT_EQ(calc.stack.Height(), 200);
  EXPECT_EQ(calc.stack.Depth(), 8);
  // The array has one slot more than the capacity, 200 + 1; the fixture's Values() returns only
  // the levels in use.
  EXPECT_EQ(calc.stack.Values().size(), 201u);
  EXPECT_EQ(Values().front(), 8);
  EXPECT_EQ(CheckInvariants(calc), "");

  bool reset = false;
  std::vector<ListChange> changes;
  // Takes away the changes recorded so far, so that the second call reports only what the
  // following OK did.
  calc.lststack.TakeChanges(reset, changes);
  Open();
  Ok();  // the text still shows " 200"
  calc.lststack.TakeChanges(reset, changes);
  EXPECT_FALSE(reset);
  EXPECT_TRUE(changes.empty());
}

// Rounding affects only the shown text: 2.345678 appears as "2.35", and with 0 digits the whole
// value is back.
TEST_F(OptionsDialog, FixDigitsApplyAndTheLabelFollows) {
  Push("2.345678");
  Open();
  ChooseItem(calc, "frmoptions.cmbfixdigits", 2);
  Ok();
  EXPECT_EQ(calc.FixDigits, 2);
  EXPECT_EQ(Rows().back(), "2.35");
  EXPECT_TRUE(calc.Main("lblfix").visible);
  EXPECT_EQ(calc.Main("lblfix").caption, "FIX: 2");
  Open();
  ChooseItem(calc, "frmoptions.cmbfixdigits", 0);
  Ok();
  EXPECT_EQ(Rows().back(), "2.345678");
  EXPECT_FALSE(calc.Main("lblfix").visible);
}

// No item matches 20, so nothing is selected, and OK with no selection leaves FixDigits alone.
TEST_F(OptionsDialog, DigitsBeyondTheListSelectNothingAndAreKept) {
  calc.FixDigits = 20;
  Open();
  EXPECT_EQ(Opt("cmbfixdigits").listIndex, -1);
  Ok();
  EXPECT_EQ(calc.FixDigits, 20);
}

// A separator with no item of its own falls back to row 3, the comma, so confirming without a
// change still replaces it.
TEST_F(OptionsDialog, OtherSeparatorShowsAsCommaAndBecomesOne) {
  calc.PasteDelimeter = "Comma";
  Open();
  EXPECT_EQ(Opt("cmbdelimeter").listIndex, 3);
  Ok();
  EXPECT_EQ(calc.PasteDelimeter, ",");
  for (int row = 0; row < 3; ++row) {
    Open();
    ChooseItem(calc, "frmoptions.cmbdelimeter", row);
    Ok();
    EXPECT_EQ(calc.PasteDelimeter, std::string(row == 0 ? " " : row == 1 ? "\r" : "\t"));
  }
}

// Tries both ways out with the same changes. Cancel hides the form and keeps it loaded, closing
// unloads it, and neither one ends the program.
TEST_F(OptionsDialog, CancelAndCloseApplyNothing) {
  for (bool viaClose : {false, true}) {
    Open();
    SetChecked(calc, "frmoptions.chkbeeponerrors", false);
    SetChecked(calc, "frmoptions.chkshowmenu", false);
    SetText(calc, "frmoptions.txtstacksize", "10");
    ChooseItem(calc, "frmoptions.cmbfixdigits", 4);
    if (viaClose)
      CloseForm(calc, "frmoptions");
    else
      ClickOn("frmoptions.btncancel");
    EXPECT_FALSE(calc.frmoptions.visible);
    EXPECT_EQ(calc.frmoptions.loaded, !viaClose);
    EXPECT_TRUE(calc.BeeponError);
    EXPECT_TRUE(calc.Showmenus);
    EXPECT_EQ(calc.stack.Height(), 50);
    EXPECT_EQ(calc.FixDigits, 0);
    EXPECT_TRUE(BarShownAtItsHeight(true));
    EXPECT_FALSE(calc.ended);
  }
}

// ---- stack file -----------------------------------------------------------

class StackFile : public CalcTest {
 protected:
  // The constructor runs before SetUp, so each test can first prepare the file and the settings
  // that the start will read.
  StackFile() { NotStarted(); }
  std::string Path() { return dir.File("stack.dat"); }
  // A calculator started on `fake`'s folder with the stack file switched on.
  void StartWithStackFile(int capacity = 50) {
    // Everything goes into the store before Start(), since the start reads the capacity and loads
    // the file.
    fake.settings = kDefaults;
    fake.settings["SaveStackonExit"] = "True";
    fake.settings["StackHeight"] = std::to_string(capacity);
    fake.settingsKeyExists = true;
    Start();
  }
  // The next start of the program in the same folder with the same store.
  std::unique_ptr<ScriptEngine> NextRun() {
    // Shares the folder, so it finds the same stack.dat, but works on a copy of the settings. The
    // caller must keep the returned engine alive while it uses references to its calc or fake.
    auto next = std::make_unique<ScriptEngine>(dir.str());
    next->fake.settings = fake.settings;
    next->fake.settingsKeyExists = true;
    next->EnsureStarted();
    return next;
  }
};

TEST_F(StackFile, SavesInItsFormatAndLoadsBack) {
  StartWithStackFile();
  const std::vector<std::string> texts = {
      "1.5E+300", "-2.5E-10", "0.1", "-7", "123456789012345", "2", "3", "4", "5", "6", "7", "8"};
  // Pushed in reverse, so texts[0] ends on level 1. The file holds the count first and then the
  // values from level 1 to the deepest, which is the order of `texts`.
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) Push(*it);
  ASSERT_TRUE(SaveStackFile(calc, calc.stack.Depth()));
  std::string expected = "12\r\n";
  for (const std::string& t : texts) expected += t + "\r\n";
  EXPECT_EQ(ReadAll(Path()), expected);

  auto next = NextRun();
  Calc& again = next->calc;
  FakePlatform& fake2 = next->fake;
  EXPECT_EQ(again.stack.Depth(), 12);
  EXPECT_EQ(again.lststack.Count(), 12);
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(again.stack.Values()[i], *ParseNumber(texts[i])) << texts[i];
  EXPECT_EQ(again.lststack.Rows().back(), "1.5E+300");
  // Other boxes are allowed at the start; one that names the stack file would mean a failed load.
  for (const MessageBoxRequest& b : fake2.boxes)
    EXPECT_EQ(b.text.find("stack.dat"), std::string::npos);
  EXPECT_EQ(CheckInvariants(again), "");
}

// The load keeps the full double and the save writes 15 significant digits: 0.12345678901234567
// becomes 0.123456789012346 and 1.0000000000000002 becomes 1. A spelling such as "-.5e3" is
// accepted and comes back as "-500".
TEST_F(StackFile, LoadedValuesKeepEveryDigitAndSaveWithFifteen) {
  WriteAll(Path(), "3\r\n0.12345678901234567\r\n-.5e3\r\n1.0000000000000002\r\n");
  StartWithStackFile();
  EXPECT_EQ(Values(), (std::vector<double>{0.12345678901234567, -500, 1.0000000000000002}));
  EXPECT_NE(calc.stack.Values()[0], 0.123456789012346);
  EXPECT_NE(calc.stack.Values()[2], 1.0);
  ASSERT_TRUE(SaveStackFile(calc, calc.stack.Depth()));
  EXPECT_EQ(ReadAll(Path()), "3\r\n0.123456789012346\r\n-500\r\n1\r\n");
  // A negative zero is the zero the save writes.
  WriteAll(Path(), "1\r\n-0\r\n");
  ASSERT_TRUE(LoadStackFile(calc, Path()));
  // -0.0 compares equal to 0, so only the sign bit tells them apart.
  EXPECT_FALSE(std::signbit(calc.stack.Values()[0]));
}

TEST_F(StackFile, OtherLineEndsAndAByteOrderMarkRead) {
  const std::string files[] = {
      "3\r1.5\r-2\r4E+20\r",  // CR only, as an old editor saves
      "3\n1.5\n-2\n4E+20",    // LF only, the last line unended
      "\xEF\xBB\xBF"
      "3\r\n1.5\r\n-2\r\n4E+20\r\n",  // a byte-order mark first
      "\xEF\xBB\xBF"
      "3\r1.5\n-2\r\n4E+20\r",  // all of it mixed
  };
  StartWithStackFile();
  for (const std::string& contents : files) {
    ClearStack(calc);
    fake.boxes.clear();
    WriteAll(Path(), contents);
    EXPECT_TRUE(LoadStackFile(calc, Path())) << contents;
    EXPECT_TRUE(fake.boxes.empty()) << contents;
    EXPECT_EQ(Values(), (std::vector<double>{1.5, -2, 4e20})) << contents;
  }
  // What the exit writes keeps CR LF and no mark.
  ASSERT_TRUE(SaveStackFile(calc, calc.stack.Depth()));
  EXPECT_EQ(ReadAll(Path()), "3\r\n1.5\r\n-2\r\n4E+20\r\n");
}

TEST_F(StackFile, EmptyStackIsOneLine) {
  StartWithStackFile();
  ASSERT_TRUE(SaveStackFile(calc, 0));
  EXPECT_EQ(ReadAll(Path()), "0\r\n");
  fake.boxes.clear();
  EXPECT_TRUE(LoadStackFile(calc, Path()));
  EXPECT_EQ(calc.stack.Depth(), 0);
  EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(StackFile, MissingFileIsReportedAndTheStackStaysEmpty) {
  StartWithStackFile();
  // The fresh folder has no stack.dat, so the start itself shows this box and still goes on to put
  // the focus on btnenter.
  const MessageBoxRequest* box = BoxStartingWith(fake, "Import Error: Cannot Find Data File: ");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "Import Error: Cannot Find Data File: " + Path() +
                           "\r(File will be recreated on exit)");
  EXPECT_EQ(box->buttons, MsgButtons::OKCancel);
  EXPECT_EQ(box->icon, MsgIcon::Stop);
  EXPECT_EQ(box->title, "Quorvel 1.02");
  EXPECT_EQ(calc.stack.Depth(), 0);
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
}

TEST_F(StackFile, CapacityDecidesWhetherAFileFits) {
  std::string file40 = "40\r\n";
  for (int i = 1; i <= 40; ++i) file40 += std::to_string(i) + "\r\n";
  WriteAll(Path(), file40);
  // 40 values do not fit a capacity of 30, and the file is refused as a whole, not loaded in part.
  // Below, a capacity of exactly 40 is enough.
  StartWithStackFile(30);
  EXPECT_EQ(BoxesSaying(fake, "Stack must have at least  40 to import this file."), 1);
  EXPECT_EQ(calc.stack.Depth(), 0);
  EXPECT_EQ(CheckInvariants(calc), "");

  calc.stack.SetHeight(40);
  fake.boxes.clear();
  EXPECT_TRUE(LoadStackFile(calc, Path()));
  EXPECT_TRUE(fake.boxes.empty());
  EXPECT_EQ(calc.stack.Depth(), 40);
  EXPECT_EQ(calc.lststack.Rows().back(), "1");
  EXPECT_EQ(CheckInvariants(calc), "");
}

// The files cover a count that is absent, not a number, negative, too large or fractional, fewer
// values than counted, a value that is no number or overflows a double, and about 2 MB of digits
// without a line end. The 9 pushed before each load shows that a failed load changes nothing.
TEST_F(StackFile, DamagedFilesLeaveTheStackAsItWas) {
  const std::string cases[] = {"",
                               "abc\r\n",
                               "-1\r\n",
                               "3\r\n1\r\n2\r\n",
                               "2\r\n1\r\nx\r\n",
                               "2\r\n1\r\n1e999\r\n",
                               "70000\r\n",
                               "1.5\r\n1\r\n",
                               std::string(2u << 20, '7')};
  StartWithStackFile();
  for (const std::string& contents : cases) {
    ClearStack(calc);
    Push("9");
    fake.boxes.clear();
    WriteAll(Path(), contents);
    EXPECT_FALSE(LoadStackFile(calc, Path())) << contents.substr(0, 20);
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].text, "Import Error: Data File Is Damaged: " + Path() +
                                      "\r(File will be recreated on exit)");
    EXPECT_EQ(fake.boxes[0].icon, MsgIcon::Stop);
    EXPECT_EQ(Values(), std::vector<double>{9});
    EXPECT_EQ(CheckInvariants(calc), "");
  }
}

TEST_F(StackFile, TruncatedAtEveryByte) {
  StartWithStackFile();
  for (const char* t : {"-0.25", "1E+20", "42", "3.75"}) Push(t);
  ASSERT_TRUE(SaveStackFile(calc, calc.stack.Depth()));
  const std::string whole = ReadAll(Path());
  const std::vector<double> saved = Values();
  // The saved file has 27 bytes, so the cuts run from 0 to 27. Cut to "4\r\n3.75\r\n" it holds one
  // value of four and is reported as damaged; cut so that it ends in "-0.2" it still has four
  // numbers and loads with the last one changed.
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    WriteAll(Path(), whole.substr(0, cut));
    auto next = NextRun();
    Calc& c = next->calc;
    FakePlatform& f = next->fake;
    EXPECT_EQ(CheckInvariants(c), "") << cut;
    EXPECT_EQ(c.maincalc.focus, "btnenter");
    if (c.stack.Depth() == 0) {
      EXPECT_NE(BoxStartingWith(f, "Import Error: Data File Is Damaged"), nullptr) << cut;
      continue;
    }
    // Only a cut inside the last value can go unnoticed; every level above
    // it comes back exactly.
    ASSERT_EQ(c.stack.Depth(), 4) << cut;
    for (std::size_t i = 0; i + 1 < saved.size(); ++i)
      EXPECT_EQ(c.stack.Values()[i], saved[i]) << cut;
  }
}

TEST_F(StackFile, FailedWriteLeavesTheOldFile) {
  StartWithStackFile();
  const std::string old = "2\r\n5\r\n6\r\n";
  WriteAll(Path(), old);
  for (int i = 0; i < 20; ++i) Push(std::to_string(i * 1000));
  // Lets 7 bytes through, which ends inside the second line: "20\r\n190". The old file must
  // survive whole, not as a mixture.
  fake.failWriteAfterBytes = 7;
  EXPECT_FALSE(SaveStackFile(calc, calc.stack.Depth()));
  EXPECT_EQ(ReadAll(Path()), old);
  // A count beyond the capacity is refused without touching the file.
  fake.failWriteAfterBytes.reset();
  // With writes working again, 50 + 1 = 51 and -1 fail because of the count itself.
  EXPECT_FALSE(SaveStackFile(calc, static_cast<std::int16_t>(calc.stack.Height() + 1)));
  EXPECT_FALSE(SaveStackFile(calc, -1));
  EXPECT_EQ(ReadAll(Path()), old);
}

}  // namespace
}  // namespace quorvel::testing
