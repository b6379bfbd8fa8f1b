// The function panel in a whole calculator: the fraction and the six
// computing commands, their messages, operands taken from a selection, and
// overflow.  Its routines on numbers alone are in tests/functions/.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/invariants.h"
#include "core/number_text.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "functions/fraction.h"
#include "functions/function_panel.h"
#include "test_support.h"

namespace quorvel::testing {
namespace {

// The panel lies beyond the window's normal edge; widen the window as the
// FCN-> button does so that its buttons can be clicked.
class FunctionPanelTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    calc.maincalc.width = 4500;
  }
  // Level 1 is shown in the last row. Counting from the end keeps this right for lists of other
  // heights, such as the seven rows used below.
  const std::string& Bottom() { return calc.lststack.Text(calc.lststack.Count() - 1); }
  const std::string& AboveBottom() { return calc.lststack.Text(calc.lststack.Count() - 2); }
};

TEST_F(FunctionPanelTest, FractionAnnotatesLevelOneWithoutTouchingValues) {
  // Values are pushed from left to right, so -2.75 becomes level 1 and 7 level 2, which is row 4
  // of the six.
  Stack({"7", "-2.75"});
  // Read after the pushes, so the comparison below measures the fraction command alone.
  const auto undoDepth = calc.stack.UndoDepth();
  ClickOn("btntofrac");
  // The fraction text carries no sign; the minus comes from the row's own text in front of the
  // arrow.
  EXPECT_EQ(Bottom(), "-2.75  <-   2  3/ 4");
  EXPECT_EQ(Rows()[4], "7");
  EXPECT_EQ(Values(), (std::vector<double>{-2.75, 7}));
  EXPECT_EQ(calc.stack.UndoDepth(), undoDepth);
  EXPECT_EQ(Message(), "Ready");
  EXPECT_EQ(calc.maincalc.focus, "btntofrac");
  // Annotated again, never rewritten from the value.
  ClickOn("mnutoolsfraction");
  // The note is appended to the row as it stands, so a second run repeats it.
  EXPECT_EQ(Bottom(), "-2.75  <-   2  3/ 4  <-   2  3/ 4");
  EXPECT_EQ(CheckInvariants(calc), "");
  // A redraw brings back the plain value, still negative.
  RefreshStack(calc);
  EXPECT_EQ(Bottom(), "-2.75");
}

TEST_F(FunctionPanelTest, FractionOnSelectedRowsIncludingABlankOne) {
  Stack({"0.5", "3", "2.75"});
  // Three values fill rows 3 to 5, so row 0 is blank and row 3 holds 0.5.
  SelectRows(calc, {0, 3}, 3);
  ClickOn("btntofrac");
  // Rows run from top to bottom. The blank row counts as 0 and keeps its empty text before the
  // arrow, while the unselected rows 4 and 5 stay plain.
  const std::vector<std::string> expected = {"  <-   0", "", "", "0.5  <-    1/ 2", "3", "2.75"};
  EXPECT_EQ(Rows(), expected);
  // Annotating rewrites the row texts, and the selection has to survive that.
  EXPECT_TRUE(calc.lststack.Selected(0));
  EXPECT_TRUE(calc.lststack.Selected(3));
  EXPECT_EQ(calc.lststack.SelectedCount(), 2);
}

TEST_F(FunctionPanelTest, FractionPushesAPendingEntryAndRefusesAnEmptyStack) {
  ClickOn("btntofrac");
  EXPECT_EQ(Message(), "Fraction: Nothing to convert!");
  EXPECT_EQ(fake.beeps, 1);
  EXPECT_EQ(Rows(), std::vector<std::string>(6, ""));

  Entry() = "0.25";
  ClickOn("btntofrac");
  // The pending text became a real stack value before the conversion, so it remains as level 1
  // afterwards.
  EXPECT_EQ(Values(), std::vector<double>{0.25});
  EXPECT_EQ(Bottom(), "0.25  <-    1/ 4");

  // A refused entry stays with its message; nothing is annotated.
  Entry() = ".";
  ClickOn("btntofrac");
  EXPECT_EQ(Message(), "Invalid Entry");
  EXPECT_EQ(Entry(), ".");
  // One note and not two: the refused entry stops the command before it can annotate the old value
  // again.
  EXPECT_EQ(Bottom(), "0.25  <-    1/ 4");
}

// One run of a panel command: the stack it starts from, an optional
// selection and pending entry, and what it must leave behind.
struct PanelCase {
  // Also the source of the test's name, so two cases must still differ once their punctuation and
  // spaces have become underscores.
  const char* what;
  // In order of entry: the last one ends up at level 1, or at level 2 if the pending entry is
  // pushed after it.
  std::vector<std::string> pushes;
  // Row indexes in the list of six, 0 at the top. With three values, rows 3, 4 and 5 are filled
  // and 0 to 2 are blank.
  std::vector<int> select;
  std::string entry;
  const char* control;
  std::vector<double> values;  // level 1 first, afterwards
  // "Ready" stands for success; with any other text the test expects exactly one beep.
  const char* message;
  const char* bottomNote;  // appended to level 1's row, "" for none
  const char* aboveNote;   // appended to level 2's row, "" for none
};

// GoogleTest finds this overload through the argument's namespace and prints the case's
// description in place of its raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) {
  *os << c.what;
}

class PanelCommandTest : public FunctionPanelTest,
                         public ::testing::WithParamInterface<PanelCase> {};

// Sets up stack, selection and pending entry in that order, clicks once and compares everything
// the user could see. For example, with 5 pushed and "3" pending, the permutation command pushes
// the 3, computes 5 * 4 * 3 = 60 and leaves 60, 3, 5 with the note on the bottom row.
TEST_P(PanelCommandTest, LeavesTheStackListAndMessageAsExpected) {
  const PanelCase& c = GetParam();
  Stack(c.pushes);
  // The guard is needed because front() on an empty vector is undefined.
  if (!c.select.empty()) SelectRows(calc, c.select, c.select.front());
  Entry() = c.entry;
  // The depth must be the same after the command, including the cases where it pushes a pending
  // entry and one or two results.
  const auto undoDepth = calc.stack.UndoDepth();
  // Beeps are compared as a difference, so one sounded during the set-up does not count against
  // the command.
  const int beepsBefore = fake.beeps;
  // The conversion to std::string makes this compare characters; two plain const char pointers
  // would be compared by address.
  const bool failing = std::string(c.message) != "Ready";

  // If the click were not accepted, the checks below would describe an untouched stack, so the
  // test stops here.
  ASSERT_TRUE(Click(calc, c.control));

  EXPECT_EQ(Values(), c.values);
  EXPECT_EQ(Message(), c.message);
  EXPECT_EQ(fake.beeps - beepsBefore, failing ? 1 : 0);
  EXPECT_EQ(calc.stack.UndoDepth(), undoDepth);
  EXPECT_EQ(CheckInvariants(calc), "");
  // Each annotated row is its value's text followed by the note.
  const std::string level1 = Values().empty() ? "" : FormatGeneral(Values()[0]);
  // With fewer than two values the row above the bottom is blank, so its expected text is empty
  // and not a formatted 0.
  const std::string level2 = Values().size() < 2 ? "" : FormatGeneral(Values()[1]);
  // The match is exact, so a refused command, whose note is "", must leave the bare value in the
  // row.
  EXPECT_EQ(Bottom(), level1 + c.bottomNote);
  EXPECT_EQ(AboveBottom(), level2 + c.aboveNote);
}

// One line per case.
// clang-format off
const PanelCase kPanelCases[] = {
    // Quadratic: a, b, c entered in that order.
    {"quadratic", {"1", "-3", "2"}, {}, "", "btnquadratic", {1, 2, 2, -3, 1}, "Ready", "   <--x2", "   <--x1"},
    {"quadratic a<0 pushes the smaller root first", {"-1", "3", "-2"}, {}, "", "mnutoolsquadratic", {2, 1, -2, 3, -1}, "Ready", "   <--x2", "   <--x1"},
    {"quadratic double root", {"1", "-4", "4"}, {}, "", "btnquadratic", {2, 2, 4, -4, 1}, "Ready", "   <--x2", "   <--x1"},
    {"quadratic from three selected rows, top first", {"1", "-3", "9", "2", "5"}, {1, 2, 4}, "", "btnquadratic", {1, 2, 5, 2, 9, -3, 1}, "Ready", "   <--x2", "   <--x1"},
    {"quadratic ignores two selected rows", {"1", "-3", "2"}, {3, 4}, "", "btnquadratic", {1, 2, 2, -3, 1}, "Ready", "   <--x2", "   <--x1"},
    {"quadratic pending entry is c", {"1", "-3"}, {}, "2", "btnquadratic", {1, 2, 2, -3, 1}, "Ready", "   <--x2", "   <--x1"},
    {"quadratic too few", {"1", "2"}, {}, "", "btnquadratic", {2, 1}, "Function requires 3 values", "", ""},
    {"quadratic complex", {"1", "0", "1"}, {}, "", "btnquadratic", {1, 0, 1}, "Quadratic: Complex or bad arguments!", "", ""},
    {"quadratic a = 0", {"0", "2", "1"}, {}, "", "btnquadratic", {1, 2, 0}, "Quadratic: Complex or bad arguments!", "", ""},
    {"quadratic overflow", {"1E+308", "1E+308", "1E+308"}, {}, "", "btnquadratic", {1e308, 1e308, 1e308}, "Quadratic: Overflow", "", ""},
    {"quadratic 2a overflows", {"1E+308", "1", "0"}, {}, "", "btnquadratic", {0, 1, 1e308}, "Quadratic: Overflow", "", ""},

    // Interpolation: x1, y1, x2, y2, x.
    {"interpolate", {"0", "0", "10", "100", "5"}, {}, "", "btninterpolate", {50, 5, 100, 10, 0, 0}, "Ready", "   <--y", ""},
    {"interpolate from five selected rows", {"0", "0", "10", "100", "2.5", "7"}, {0, 1, 2, 3, 4}, "", "mnutoolsinterpolate", {25, 7, 2.5, 100, 10, 0, 0}, "Ready", "   <--y", ""},
    {"interpolate equal y", {"0", "5", "10", "5", "3"}, {}, "", "btninterpolate", {3, 5, 10, 5, 0}, "Interpolate: Bad arguments!", "", ""},
    {"interpolate equal x", {"4", "1", "4", "2", "3"}, {}, "", "btninterpolate", {3, 2, 4, 1, 4}, "Interpolate: Bad arguments!", "", ""},
    {"interpolate too few", {"1", "2", "3", "4"}, {}, "", "btninterpolate", {4, 3, 2, 1}, "Function requires 5 values", "", ""},
    {"interpolate overflow", {"-1E+308", "0", "1E+308", "1", "0"}, {}, "", "btninterpolate", {0, 1, 1e308, 0, -1e308}, "Interpolate: Overflow", "", ""},

    // Combinations and permutations: n, then k.
    {"combinations", {"5", "2"}, {}, "", "btncombin", {10, 2, 5}, "Ready", "   <--Combinations", ""},
    {"combinations halves go to even", {"3.5", "2.5"}, {}, "", "mnutoolscombine", {6, 2.5, 3.5}, "Ready", "   <--Combinations", ""},
    {"combinations from two selected rows", {"6", "9", "3"}, {3, 5}, "", "btncombin", {20, 3, 9, 6}, "Ready", "   <--Combinations", ""},
    {"combinations k > n", {"2", "5"}, {}, "", "btncombin", {5, 2}, "Combin: Bad arguments!", "", ""},
    {"combinations n > 170", {"171", "1"}, {}, "", "btncombin", {1, 171}, "Combin: Bad arguments!", "", ""},
    {"combinations negative k", {"5", "-1"}, {}, "", "btncombin", {-1, 5}, "Combin: Bad arguments!", "", ""},
    {"combinations beyond 16 bits", {"32768", "2"}, {}, "", "btncombin", {2, 32768}, "Combin: Overflow", "", ""},
    {"combinations too few", {"5"}, {}, "", "btncombin", {5}, "Function requires 2 values", "", ""},
    {"permutations", {"5", "2"}, {}, "", "btnpermute", {20, 2, 5}, "Ready", "   <--Permutations:", ""},
    {"permutations pending entry is k", {"5"}, {}, "3", "mnutoolspermute", {60, 3, 5}, "Ready", "   <--Permutations:", ""},
    {"permutations k > n", {"2", "5"}, {}, "", "btnpermute", {5, 2}, "Permute: Bad arguments!", "", ""},
    {"permutations beyond 16 bits", {"5", "-40000"}, {}, "", "btnpermute", {-40000, 5}, "Permute: Overflow", "", ""},
    {"permutations too few", {}, {}, "", "btnpermute", {}, "Function requires 2 values", "", ""},

    // Factorial.
    {"factorial", {"5"}, {}, "", "btnfactorial", {120, 5}, "Ready", "   <--result", ""},
    {"factorial of 0", {"0"}, {}, "", "btnfactorial", {1, 0}, "Ready", "   <--result", ""},
    {"factorial of 1", {"1"}, {}, "", "mnutoolsfactorial", {1, 1}, "Ready", "   <--result", ""},
    {"factorial of a selected row", {"4", "3"}, {4}, "", "btnfactorial", {24, 3, 4}, "Ready", "   <--result", ""},
    {"factorial of a selected blank row", {"4", "3"}, {0}, "", "btnfactorial", {1, 3, 4}, "Ready", "   <--result", ""},
    {"factorial of -1", {"-1"}, {}, "", "btnfactorial", {-1}, "Factorial: Out of Range!", "", ""},
    {"factorial of 171", {"171"}, {}, "", "btnfactorial", {171}, "Factorial: Out of Range!", "", ""},
    {"factorial beyond 16 bits", {"32767.5"}, {}, "", "btnfactorial", {32767.5}, "Factorial: Overflow", "", ""},
    {"factorial stops at a refused entry", {"5"}, {}, "1.2.3", "btnfactorial", {5}, "Invalid Stack Entry", "", ""},
    {"factorial too few", {}, {}, "", "btnfactorial", {}, "Function requires 1 value.", "", ""},

    // Total and average.
    {"average of the whole stack", {"2", "4", "6"}, {}, "", "btnaverage", {4, 12, 6, 4, 2}, "Ready", "   <-- Avg.", "   <-- Total"},
    {"average of selected rows, a blank one counting 0", {"2", "4", "6"}, {0, 3, 4}, "", "mnutoolsaverage", {2, 6, 6, 4, 2}, "Ready", "   <-- Avg.", "   <-- Total"},
    {"average of one selected row", {"2", "4", "6"}, {4}, "", "btnaverage", {4, 4, 6, 4, 2}, "Ready", "   <-- Avg.", "   <-- Total"},
    {"average with a pending entry", {"2"}, {}, "8", "btnaverage", {5, 10, 8, 2}, "Ready", "   <-- Avg.", "   <-- Total"},
    {"average of nothing", {}, {}, "", "btnaverage", {}, "Nothing to Average!", "", ""},
    {"average overflow", {"1.7E+308", "1.7E+308"}, {}, "", "btnaverage", {1.7e308, 1.7e308}, "Average: Overflow", "", ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Commands, PanelCommandTest, ::testing::ValuesIn(kPanelCases),
                         [](const ::testing::TestParamInfo<PanelCase>& panelCase) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name and requires names to be unique. "quadratic a = 0" becomes
                           // "quadratic_a___0".
                           std::string name;
                           // The cast to unsigned char matters because isalnum is undefined for
                           // negative values other than EOF.
                           for (const char* p = panelCase.param.what; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST_F(FunctionPanelTest, LargestFactorialAndCombinationStayFinite) {
  Push("170.5");  // rounds to 170, the largest factorial a double holds
  ClickOn("btnfactorial");
  EXPECT_EQ(Message(), "Ready");
  ASSERT_EQ(calc.stack.Depth(), 2);
  // tgamma(171) equals 170!. The check is on the ratio, since at this size even neighbouring
  // doubles lie enormously far apart and an absolute tolerance would mean little.
  EXPECT_NEAR(Values()[0] / std::tgamma(171.0), 1.0, 1e-13);

  Stack({"170", "85"});
  ClickOn("btncombin");
  EXPECT_EQ(Message(), "Ready");
  // Stack adds to what is there: 170.5 and its factorial, then 170 and 85, then the new result
  // make five.
  ASSERT_EQ(calc.stack.Depth(), 5);
  EXPECT_TRUE(std::isfinite(Values()[0]));
  // The reference is 170! / (85! * 85!) worked out through logarithms. A rounding error in the
  // logarithms turns into a relative error after exp, hence a looser tolerance than for the
  // factorial.
  EXPECT_NEAR(Values()[0] / std::exp(std::lgamma(171.0) - 2 * std::lgamma(86.0)), 1.0, 1e-9);
}

TEST_F(FunctionPanelTest, AverageReleasesTheSelectionOnlyWhenItSucceeds) {
  Stack({"1.7E+308", "1.7E+308", "3"});
  // Rows 3 and 4 hold the two large values. Their sum of 3.4e308 exceeds the largest double, about
  // 1.8e308.
  SelectRows(calc, {3, 4}, 3);
  ClickOn("btnaverage");
  EXPECT_EQ(Message(), "Average: Overflow");
  // The refused command keeps both rows selected, so the user can see and correct the choice.
  EXPECT_EQ(calc.lststack.SelectedCount(), 2);

  // The row numbers still fit because the failed average pushed nothing. Rows 4 and 5 now pair one
  // large value with the 3.
  SelectRows(calc, {4, 5}, 4);
  ClickOn("btnaverage");
  EXPECT_EQ(Message(), "Ready");
  EXPECT_EQ(calc.lststack.SelectedCount(), 0);
  // The sum stays at 1.7e308, as 3 is far too small to change it, which gives 8.5e307. The
  // expected number goes through its display text and back, so it carries no more digits than that
  // text can hold.
  EXPECT_EQ(Values()[0], ParseNumber(FormatGeneral((1.7e308 + 3) / 2)).value());
}

TEST_F(FunctionPanelTest, ResultsOnAFullDeepStackAnnotateTheNewRows) {
  calc.stack.SetHeight(7);
  // The list must be rebuilt to get a seventh row; the count checked at the end depends on it.
  RefreshStack(calc, Redraw::Rebuild);
  Stack({"1", "2", "3", "4", "5", "6", "7"});
  ClickOn("btnaverage");  // total 28, average 4; levels 7 and 6 are dropped
  // The total is pushed before the average, and each push onto the full stack drops the highest
  // level: first the 1, then the 2.
  EXPECT_EQ(Values(), (std::vector<double>{4, 28, 7, 6, 5, 4, 3}));
  // Both notes must land on the rows as they are after the drops, not on the rows that held 7 and
  // 6 before the click.
  EXPECT_EQ(Bottom(), "4   <-- Avg.");
  EXPECT_EQ(AboveBottom(), "28   <-- Total");
  EXPECT_EQ(calc.lststack.Count(), 7);
  EXPECT_EQ(Message(), "Ready");  // the overflow warning of the pushes is replaced
  EXPECT_EQ(CheckInvariants(calc), "");
}

}  // namespace
}  // namespace quorvel::testing
