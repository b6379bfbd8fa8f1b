// What a keyboard and screen-reader user meets: the names of the
// controls, the order Tab visits them in, and what is said after an event.
#include "core/accessible.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/stack_store.h"
#include "test_support.h"

namespace quorvel::testing {
namespace {

class AccessibleTest : public CalcTest {
 public:
  // The steps of a table drive the calculator from outside the fixture.
  using CalcTest::calc;
  using CalcTest::ClickOn;
  using CalcTest::fake;
  using CalcTest::Key;
  using CalcTest::Type;

  // One event after another, each with what the screen reader hears of it.
  struct Step {
    const char* what;
    std::function<void(AccessibleTest&)> event;
    std::string heard;
  };
  template <std::size_t N>
  void ExpectHeard(const Step (&steps)[N]) {
    for (const Step& step : steps) {
      const SpokenState before = TakeSpokenState(calc);
      step.event(*this);
      EXPECT_EQ(Announcement(before, calc), step.heard) << step.what;
    }
  }
};

struct Named {
  const char* form;
  const char* control;
  const char* name;
  const char* description;
};

// The cryptic captions say what they do; the caption stays as the
// description, so that what a sighted user sees can still be talked about.
const Named kNames[] = {
    {"maincalc", "btntimes", "multiply", "X"},
    {"maincalc", "btnback", "backspace or drop", "<--"},
    {"maincalc", "btneex", "enter exponent", "EEX"},
    {"maincalc", "btnxrooty", "x-th root of y", "xrty"},
    {"maincalc", "btnpower", "y to the power x", "Y^X"},
    {"maincalc", "btncombin", "n choose k", "n[C]"},
    {"maincalc", "btnpermute", "k-permutations of n", "n[P]"},
    {"maincalc", "btnfactorial", "factorial", "!"},
    {"maincalc", "btnaverage", "total and average", "AVG"},
    {"maincalc", "btnpi", "pi", "\xCF\x80"},
    {"maincalc", "btnsign", "change sign", "+/-"},
    {"maincalc", "btnsquare", "square", "x^2"},
    {"maincalc", "btninvert", "reciprocal", "1/X"},
    {"maincalc", "btnnatlog", "natural logarithm", "Ln"},
    {"maincalc", "btnasin", "arcsine", "asin"},
    {"maincalc", "btndivide", "divide", "/"},
    {"maincalc", "btnminus", "subtract", "-"},
    {"maincalc", "btnplus", "add", "+"},
    {"maincalc", "btndot", "decimal point", "."},
    {"maincalc", "btnspace", "space", "Spc"},
    {"maincalc", "btnfix", "fix decimals", "FIX"},
    {"maincalc", "btnfunctions", "show the variables and functions panels", "FCN->"},
    {"maincalc", "btnclearvar1", "clear variable", "Clear"},
    {"maincalc", "lblfunction", "second functions", "2nd"},
    {"maincalc", "lblstacknums(2)", "level 3", "3:"},
    // Plain captions keep their text, without the access-key mark; the
    // description then says more where there is more to say.
    {"maincalc", "btnclear", "clear", ""},
    {"maincalc", "btnabout", "About...", ""},
    {"maincalc", "btnundo", "Undo", "undo, or redo what undo took back"},
    {"maincalc", "btnnumber(7)", "7", ""},
    // Lines are named for what they are: their texts are their values.
    {"maincalc", "txterror", "message line", ""},
    {"maincalc", "txtStatus", "entry line", ""},
    {"maincalc", "lststack", "stack", "stack, level 1 last"},
    // The dialog's boxes have no captions of their own: the labels beside
    // them name them.  No name keeps a caption's stray space.
    {"frmoptions", "cmbfixdigits", "Display Digits", ""},
    {"frmoptions", "cmbdelimeter", "Separate Stack Values using", ""},
    {"frmoptions", "chkpromptonexit", "Prompt", ""},
    {"frmoptions", "optradians", "Radians", ""},
    {"frmoptions", "txtstacksize", "Stack Size", ""},
    {"frmoptions", "Label4", "Prompt", ""},
    {"frmoptions", "Label7", "(Max 1024)", ""},
    {"frmabout", "Image1", "Quorvel", ""},
    {"frmabout", "lblabout",
     "Quorvel is an RPN, multifunction calculator that is designed for power users who need the "
     "functionality of scientific calculator on their desktop.",
     ""},
};

Form& FormOf(Calc& calc, const std::string& name) {
  if (name == "frmoptions") return calc.frmoptions;
  if (name == "frmabout") return calc.frmabout;
  return calc.maincalc;
}

TEST_F(AccessibleTest, ControlsAreNamedForWhatTheyDo) {
  BuildOptionsDialog(calc.frmoptions);
  BuildAboutWindow(calc.frmabout);
  // A drop-down's chosen row is its value, not its name.
  ChooseItem(calc, "frmoptions.cmbfixdigits", 3);
  ChooseItem(calc, "frmoptions.cmbdelimeter", 1);
  for (const Named& n : kNames) {
    const Control& c = FormOf(calc, n.form)[n.control];
    EXPECT_EQ(AccessibleName(c), n.name) << n.control;
    EXPECT_EQ(AccessibleDescription(c), n.description) << n.control;
  }
}

TEST_F(AccessibleTest, EveryControlHasANameWithoutStraySpaces) {
  BuildOptionsDialog(calc.frmoptions);
  BuildAboutWindow(calc.frmabout);
  for (Form* form : {&calc.maincalc, &calc.frmoptions, &calc.frmabout}) {
    std::vector<std::string> names;
    for (const Control& c : form->Controls()) {
      const std::string name = AccessibleName(c);
      EXPECT_FALSE(name.empty()) << c.name;
      EXPECT_EQ(name, TidySpaces(name)) << c.name;
      EXPECT_EQ(name.find(" )"), std::string::npos) << c.name;
      EXPECT_NE(name, c.name) << "named by its form name only";
      // A control's name is not its form name, and no two controls a user
      // can reach side by side share one (the Variables panel's "Clear"
      // is not the keypad's "clear").
      if (c.kind == ControlKind::Button) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << form->name;
  }
}

TEST_F(AccessibleTest, NamesFollowCaptionsThatCommandsChange) {
  ClickOn("btnfunctions");
  EXPECT_EQ(AccessibleName(calc.Main("btnfunctions")), "hide the variables and functions panels");
  Push("3");
  ClickOn("btnfix");
  EXPECT_EQ(AccessibleName(calc.Main("lblfix")), "fixed to 3 decimals");
  EXPECT_EQ(AccessibleDescription(calc.Main("lblfix")), "FIX: 3");
}

TEST_F(AccessibleTest, TabVisitsTheMainWindowRowByRowThenThePanels) {
  const std::vector<std::string> want = {
      "txterror", "lststack", "txtStatus", "btnfunctions", "Command1", "btntorad", "btntodeg",
      "btnabout", "btnoptions", "btnsquare", "btnsqrt", "btnswap", "btnangle", "btnnatlog",
      "btnexp", "btnlog", "btn10x", "btnpower", "btnxrooty", "btninvert", "btnfix", "btnsin",
      "btnasin", "btncos", "btnacos", "btntan", "btnatan", "btnenter", "btnpi", "btnsign", "btneex",
      "btnback", "btnundo", "btnnumber(7)", "btnnumber(8)", "btnnumber(9)", "btndivide", "btnclear",
      "btnnumber(4)", "btnnumber(5)", "btnnumber(6)", "btntimes", "btnnumber(1)", "btnnumber(2)",
      "btnnumber(3)", "btnminus", "btnexit", "btnnumber(0)", "btndot", "btnspace", "btnplus",
      // The Variables panel, then the Functions panel, each row by row.
      "cmbvars", "btntypevar1", "btnclearvar1", "btnentervar1", "btnstore", "btnclear_all_vars",
      "btnsavevars", "btnloadvars", "btntofrac", "btnquadratic", "btninterpolate", "btncombin",
      "btnpermute", "btnfactorial", "btnaverage"};
  EXPECT_EQ(ReadingOrder(calc.maincalc), want);
}

TEST_F(AccessibleTest, TabVisitsTheOptionsDialogFrameByFrame) {
  BuildOptionsDialog(calc.frmoptions);
  // The three boxes placed on the dialog over the On Exit frame are read
  // with it, in their rows, before the one declared inside it; the Startup
  // frame's drop-down stands left of its Angle Mode frame.
  const std::vector<std::string> want = {
      "chkpromptonexit", "chksavestack", "chksavesettings", "chksavevars", "chkbeeponerrors",
      "chkshowmenu",     "chkstacknums", "cmbfixdigits",    "optdegrees",  "optradians",
      "txtstacksize",    "cmbdelimeter", "btnok",           "btncancel"};
  EXPECT_EQ(ReadingOrder(calc.frmoptions), want);
}

TEST_F(AccessibleTest, BoxesWithoutCaptionsAreLabelledByTheLabelsBesideThem) {
  BuildOptionsDialog(calc.frmoptions);
  ChooseItem(calc, "frmoptions.cmbfixdigits", 3);  // a chosen row is the box's value, not a caption
  const struct {
    const char* control;
    const char* label;
  } cases[] = {
      {"cmbfixdigits", "lbldig2"},
      {"cmbdelimeter", "Label8"},
      {"chkpromptonexit", "Label4"},
      {"chksavevars", "Label6"},
      {"chkbeeponerrors", "Label2"},
      {"optradians", "lblrads"},
      {"txtstacksize", ""},  // its frame's caption names it; the label under it is a hint
      {"btnok", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LabelOf(calc.frmoptions, calc.frmoptions[c.control]), c.label) << c.control;
  EXPECT_EQ(LabelOf(calc.maincalc, calc.Main("txtStatus")), "");  // "1:" above it labels the list
}

TEST_F(AccessibleTest, TheFocusStaysInPlaceWhenTheSecondFunctionsSwapUnderIt) {
  EXPECT_EQ(FocusHeir(calc.maincalc, "btnsin"), "");  // still shown
  ClickOn("mnusecond");
  EXPECT_EQ(FocusHeir(calc.maincalc, "btnsin"), "btnasin");
  EXPECT_EQ(FocusHeir(calc.maincalc, "btnabout"), "btnoptions");
  EXPECT_EQ(FocusHeir(calc.maincalc, "Command1"), "btnfunctions");
  EXPECT_EQ(FocusHeir(calc.maincalc, "lbldeg"), "");  // labels take no focus
}

TEST_F(AccessibleTest, PanelsAreOutOfViewUntilTheWindowIsWidened) {
  Form& main = calc.maincalc;
  EXPECT_TRUE(OutOfView(main, main["Frame2"]));
  EXPECT_TRUE(OutOfView(main, main["Frame1"]));
  EXPECT_FALSE(OutOfView(main, main["btnplus"]));
  EXPECT_FALSE(OutOfView(main, main["cmbvars"]));  // its frame decides
  ClickOn("btnfunctions");
  EXPECT_FALSE(OutOfView(main, main["Frame2"]));
  EXPECT_FALSE(OutOfView(main, main["Frame1"]));
}

TEST_F(AccessibleTest, FixingOneColourFixesTheOther) {
  // The entry line's dark grey text comes with its white field; the
  // message line and the list were designed with both.
  const ColourPair entry = FixedColours(calc.Main("txtStatus"));
  ASSERT_TRUE(entry.fore && entry.back);
  EXPECT_EQ(std::vector<int>({entry.back->r, entry.back->g, entry.back->b}),
            std::vector<int>({255, 255, 255}));
  const ColourPair message = FixedColours(calc.Main("txterror"));
  ASSERT_TRUE(message.back);
  EXPECT_EQ(message.back->r, 192);
  // A background alone gets black text; a control with neither keeps the palette's.
  Control label = calc.Main("lbldeg");
  label.back = Rgb{255, 255, 0};
  const ColourPair yellow = FixedColours(label);
  ASSERT_TRUE(yellow.fore);
  EXPECT_EQ(yellow.fore->r + yellow.fore->g + yellow.fore->b, 0);
  const ColourPair plain = FixedColours(calc.Main("btnenter"));
  EXPECT_FALSE(plain.fore || plain.back);
}

// What the screen reader hears after each event, as the window raises it.
TEST_F(AccessibleTest, ResultsAndMessagesAreSaidOncePerEvent) {
  const Step steps[] = {
      {"typing a digit says nothing", [](AccessibleTest& t) { t.Type("1"); }, ""},
      {"a push",
       [](AccessibleTest& t) {
         t.Type("2");
         t.Key("Enter");
       },
       "level 1: 12"},
      {"an operation", [](AccessibleTest& t) { t.Type("3+"); }, "level 1: 15"},
      {"an error on too short a stack", [](AccessibleTest& t) { t.Type("-"); },
       "Subtract error: Not enough Arguments!"},
      {"the same error again", [](AccessibleTest& t) { t.Type("-"); },
       "Subtract error: Not enough Arguments!"},
      {"a push after an error says both, the message last",
       [](AccessibleTest& t) {
         t.ClickOn("btnnumber(0)");
         t.ClickOn("btnenter");
       },
       "level 1: 0. Ready"},
      {"an error that consumes an operand", [](AccessibleTest& t) { t.ClickOn("btndivide"); },
       "level 1: 15. Divide by Zero error!"},
      {"undo", [](AccessibleTest& t) { t.Key("Home"); }, "level 1: 0. Ready"},
      {"a clear", [](AccessibleTest& t) { t.Key("Delete"); }, "level 1: empty"},
      {"a clear of an empty stack changes nothing", [](AccessibleTest& t) { t.Key("Delete"); }, ""},
  };
  ExpectHeard(steps);
}

TEST_F(AccessibleTest, LevelOneIsSaidAsShownUnderTheFixMask) {
  Push("2");
  Push("3");
  ClickOn("btnfix");  // FIX 3 over 2
  const SpokenState before = TakeSpokenState(calc);
  ClickOn("btnsquare");
  EXPECT_EQ(Announcement(before, calc),
            "level 1: " + calc.lststack.Text(calc.lststack.Count() - 1));
  EXPECT_NE(calc.lststack.Text(calc.lststack.Count() - 1), "4");
}

// The entry line and the window's states are said once per user action.
TEST_F(AccessibleTest, EntryLineAndStateChangesAreSaidOncePerAction) {
  const Step steps[] = {
      {"a typed digit is the screen reader's own echo", [](AccessibleTest& t) { t.Type("7"); }, ""},
      {"another", [](AccessibleTest& t) { t.Type("8"); }, ""},
      {"change sign", [](AccessibleTest& t) { t.Type("="); }, "entry: -78"},
      {"backspace", [](AccessibleTest& t) { t.Key("Backspace"); }, "entry: -7"},
      {"EEX", [](AccessibleTest& t) { t.ClickOn("btneex"); }, "entry: -7E"},
      {"a digit button is no echo", [](AccessibleTest& t) { t.ClickOn("btnnumber(2)"); },
       "entry: -7E2"},
      {"a push empties the line without saying so", [](AccessibleTest& t) { t.Key("Enter"); },
       "level 1: -700"},
      {"a digit", [](AccessibleTest& t) { t.Type("5"); }, ""},
      {"a letter is echoed too", [](AccessibleTest& t) { t.Type("x"); }, ""},
      {"a refused entry keeps the line: only the message",
       [](AccessibleTest& t) { t.Key("Enter"); }, "Invalid Stack Entry"},
      {"a paste",
       [](AccessibleTest& t) {
         t.fake.SetClipboardText("5");
         t.Key("Delete");  // clear, to start afresh
         t.Key("Backspace");
         t.Key("Backspace");
         t.Key("ctrl+V");
       },
       "level 1: empty. entry: 5. Pasted Clipboard Contents"},
      {"a push", [](AccessibleTest& t) { t.Key("Enter"); }, "level 1: 5"},
      {"Shift down says nothing yet", [](AccessibleTest& t) { t.Key("Shift"); }, ""},
      {"Shift up says what it did", [](AccessibleTest& t) { KeyUp(t.calc, vk::Shift); },
       "second functions on"},
      {"Shift with a key changes nothing and says nothing",
       [](AccessibleTest& t) {
         t.Type("5");
         t.Key("Enter");
         t.Key("+");
         KeyUp(t.calc, vk::Shift);
       },
       "level 1: 10"},
      {"the menu item toggles at once", [](AccessibleTest& t) { t.ClickOn("mnusecond"); },
       "second functions off"},
      {"the panels", [](AccessibleTest& t) { t.Key("F4"); }, "panels shown"},
      {"the level labels", [](AccessibleTest& t) { t.Key("F7"); }, "level labels shown"},
      {"the menu bar", [](AccessibleTest& t) { t.Key("F6"); }, "menu bar hidden"},
      {"the angle mode, which also resets the message",
       [](AccessibleTest& t) { t.ClickOn("btnangle"); }, "Ready. radians"},
      {"another push", [](AccessibleTest& t) { t.Key("Enter"); }, "level 1: 10"},
      {"a row moved to in the list",
       [](AccessibleTest& t) {
         FocusControl(t.calc, "lststack");
         t.Key("Up");
       },
       "level 2: 10, selected"},
  };
  ExpectHeard(steps);
}

}  // namespace
}  // namespace quorvel::testing
