// Operations on the rows selected in the stack list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/invariants.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "test_support.h"

namespace quorvel::testing {
namespace {

class Selection : public CalcTest {
 protected:
  // The row that shows a level (1-based); a blank row for level > depth.
  int RowOf(int level) const { return ListRowCount(calc) - level; }
  void SelectLevels(const std::vector<int>& levels) {
    std::vector<int> rows;
    for (int l : levels) rows.push_back(RowOf(l));
    SelectRows(calc, rows, rows.empty() ? -1 : rows.back());
  }
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < calc.lststack.Count(); ++r)
      if (calc.lststack.Selected(r)) rows.push_back(r);
    return rows;
  }
};

struct SelectionCase {
  const char* what;
  std::vector<std::string> stack;  // deepest first
  std::vector<int> levels;         // selected levels
  const char* entry;
  const char* button;
  std::vector<double> after;  // level 1 first
  const char* message;        // "Ready" when nothing is said
  const char* entryAfter;
};

const SelectionCase kCases[] = {
    {"total of two", {"3", "2", "1"}, {1, 3}, "", "btnplus", {4, 2}, "Ready", ""},
    {"total waits on the entry line", {"3", "2", "1"}, {1, 3}, "5", "btnplus", {2}, "Ready", "5 4"},
    {"product of three", {"2", "3", "4", "5"}, {1, 2, 3}, "", "btntimes", {60, 2}, "Ready", ""},
    {"total that overflows skips the value",
     {"1E+308", "1E+308", "5"},
     {1, 2, 3},
     "",
     "btnplus",
     {1e308},
     "Invalid Argument(s)",
     ""},
    {"pair: the upper value is y",
     {"2", "5", "7", "10"},
     {2, 4},
     "",
     "btnminus",
     {-5, 10, 5},
     "Ready",
     ""},
    {"pair of one row: y is 0", {"9", "4"}, {1}, "", "btnminus", {-4, 9}, "Ready", ""},
    {"pair of one row holding 0", {"9", "0"}, {1}, "", "btndivide", {9}, "Invalid Argument(s)", ""},
    {"pair: power", {"2", "9", "3"}, {1, 2}, "", "btnpower", {729, 2}, "Ready", ""},
    {"pair: root of x = 0 fails",
     {"0.5", "0"},
     {1, 2},
     "",
     "btnxrooty",
     {},
     "Invalid Argument(s)",
     ""},
    {"pair: a lower 0 is x", {"5", "0"}, {1, 2}, "", "btnminus", {5}, "Ready", ""},
    {"pair keeps what is being typed", {"5", "1"}, {1, 2}, "12", "btnminus", {4}, "Ready", "12"},
    {"in place: sqrt fails on a negative",
     {"9", "-4", "1"},
     {2, 3},
     "",
     "btnsqrt",
     {1, -4, 3},
     "Invalid Argument(s)",
     ""},
    {"in place: 1/X keeps 0 silently", {"0", "4"}, {1, 2}, "", "btninvert", {0.25, 0}, "Ready", ""},
    {"in place: negate", {"3", "-2"}, {1, 2}, "7", "btnsign", {2, -3}, "Ready", "7"},
    {"in place: ln of 0 fails", {"0"}, {1}, "", "btnnatlog", {0}, "Invalid Argument(s)", ""},
    {"in place: e^x past the range fails",
     {"710"},
     {1},
     "",
     "btnexp",
     {710},
     "Invalid Argument(s)",
     ""},
    {"in place: asin outside -1..1",
     {"2"},
     {1},
     "",
     "btnasin",
     {0},
     "Trig error: Invalid Argument",
     ""},
    {"in place: conversions",
     {"90", "180"},
     {1, 2},
     "",
     "btntorad",
     {3.14159265358979, 1.570796326794895},
     "Ready",
     ""},
    {"drop two of three", {"3", "2", "1"}, {1, 3}, "4", "btnback", {2}, "Ready", "4"},
    {"swap one row with level 1",
     {"4", "3", "2", "1"},
     {4},
     "",
     "btnswap",
     {4, 2, 3, 1},
     "Ready",
     ""},
    {"swap two rows", {"4", "3", "0", "1"}, {2, 4}, "", "btnswap", {1, 4, 3, 0}, "Ready", ""},
};

TEST_F(Selection, CodeTable) {
  for (const SelectionCase& c : kCases) {
    SCOPED_TRACE(c.what);
    ClearStack(calc);
    ShowReady(calc);
    calc.Entry().clear();
    Stack(c.stack);
    calc.Entry() = c.entry;
    const std::vector<double> before = Values();
    SelectLevels(c.levels);
    Press(c.button);
    EXPECT_EQ(Values(), c.after);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(calc.Entry(), c.entryAfter);
    EXPECT_EQ(calc.maincalc.focus, "btnenter");
    EXPECT_EQ(CheckInvariants(calc), "");
    // The rows show the stack with the usual mapping.
    for (int level = 1; level <= calc.stack.Depth(); ++level)
      EXPECT_EQ(Rows()[static_cast<std::size_t>(RowOf(level))],
                MaskedText(calc, calc.stack.Values()[static_cast<std::size_t>(level - 1)]));
    Click(calc, "btnundo");
    EXPECT_EQ(Values(), before);
  }
}

TEST_F(Selection, InPlaceKeepsFullPrecision) {
  Push("3");
  SelectLevels({1});
  Click(calc, "btninvert");
  EXPECT_EQ(calc.stack.Values()[0], 1.0 / 3);
  EXPECT_TRUE(SelectedRows().empty());
  // The button on level 1 goes through the 15-digit text instead.
  Click(calc, "btninvert");
  EXPECT_EQ(calc.stack.Values()[0], 3);
}

TEST_F(Selection, TangentOfARightAngleIsKept) {
  Stack({"90", "45"});
  SelectLevels({1, 2});
  Click(calc, "btntan");
  EXPECT_EQ(Message(), "Tan error: Infinite Result!");
  EXPECT_EQ(calc.stack.Values()[1], 90);
  EXPECT_NEAR(calc.stack.Values()[0], 1, 1e-14);
  EXPECT_NE(calc.stack.Values()[0], 45);
}

TEST_F(Selection, OutsideTheRangeTheOrdinaryCommandRuns) {
  Stack({"1", "2", "3", "4"});
  // Three rows are too many for a pair: they stay selected.
  SelectLevels({2, 3, 4});
  const std::vector<int> rows = SelectedRows();
  Click(calc, "btnminus");
  EXPECT_EQ(Values(), (std::vector<double>{-1, 2, 1}));
  EXPECT_EQ(SelectedRows(), rows);
  // One row is too few for a total: its flag goes, the ordinary "+" runs.
  SelectLevels({3});
  Click(calc, "btnplus");
  EXPECT_EQ(Values(), (std::vector<double>{1, 1}));
  EXPECT_TRUE(SelectedRows().empty());
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
}

TEST_F(Selection, SingleSwapKeepsItsRowSelected) {
  Stack({"4", "3", "2", "1"});
  SelectLevels({4});
  Click(calc, "btnswap");
  EXPECT_EQ(Values(), (std::vector<double>{4, 2, 3, 1}));
  EXPECT_EQ(SelectedRows(), std::vector<int>{RowOf(4)});
  Click(calc, "btnundo");
  EXPECT_EQ(Values(), (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(Selection, OneRowCommandsFollowTheCurrentRow) {
  // The user Ctrl-clicked level 3 and then level 2 off again: level 2 is
  // the current row, level 3 the one selected.
  Stack({"4", "3", "2", "1"});
  SelectRows(calc, {RowOf(3)}, RowOf(2));
  Click(calc, "btnswap");
  EXPECT_EQ(Values(), (std::vector<double>{2, 1, 3, 4}));
  // A blank current row has no level to swap with: the selected row serves.
  ClearStack(calc);
  Stack({"3", "2", "1"});
  SelectRows(calc, {RowOf(3)}, 0);
  Click(calc, "btnswap");
  EXPECT_EQ(Values(), (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(CheckInvariants(calc), "");
  // "+" on one row lets go of the current row; the selected one stays.
  ClearStack(calc);
  Stack({"4", "3", "2", "1"});
  SelectRows(calc, {RowOf(3)}, RowOf(2));
  Click(calc, "btnplus");
  EXPECT_EQ(Values(), (std::vector<double>{3, 3, 4}));
}

TEST_F(Selection, DeepListDrop) {
  for (int i = 10; i >= 1; --i) Push(std::to_string(i));  // level n holds n
  SelectLevels({2, 5});
  Click(calc, "btnback");
  EXPECT_EQ(Values(), (std::vector<double>{1, 3, 4, 6, 7, 8, 9, 10}));
  ASSERT_EQ(calc.lststack.Count(), 8);
  for (int level = 1; level <= 8; ++level)
    EXPECT_EQ(Rows()[static_cast<std::size_t>(8 - level)],
              std::to_string(static_cast<int>(Values()[static_cast<std::size_t>(level - 1)])));
  EXPECT_TRUE(SelectedRows().empty());
}

TEST_F(Selection, DeepListDownToTheDisplayRows) {
  // From seven values to four: the list shrinks to six rows on the way.
  for (int i = 7; i >= 1; --i) Push(std::to_string(i));
  SelectLevels({1, 3, 7});
  Click(calc, "btnplus");
  EXPECT_EQ(Values(), (std::vector<double>{11, 2, 4, 5, 6}));
  EXPECT_EQ(CheckInvariants(calc), "");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"", "6", "5", "4", "2", "11"}));
}

TEST_F(Selection, BlankRowsCountForNothing) {
  // Three values; rows 0..2 are blank.
  struct Case {
    const char* button;
    std::vector<int> rows;
    std::vector<double> after;
  } cases[] = {
      {"btnsqrt", {0, RowOf(1)}, {2, 9, 16}},         // in place: the blank row is skipped
      {"btnsqrt", {1}, {2, 9, 16}},                   // only blank: the ordinary sqrt of level 1
      {"btnback", {0, 2, RowOf(2)}, {4, 16}},         // drop: only the value row goes
      {"btnplus", {1, RowOf(1), RowOf(3)}, {20, 9}},  // total of the two values
      {"btnplus", {1, RowOf(3)}, {13, 16}},           // one value: ordinary "+"
      {"btntimes", {0, RowOf(2)}, {36, 16}},          // one value: ordinary "X"
      {"btnminus", {0, RowOf(2)}, {-9, 4, 16}},       // pair of one value, y = 0
      {"btnswap", {0, RowOf(3)}, {16, 9, 4}},         // swap with level 1
      {"btnswap", {RowOf(3), 2}, {16, 9, 4}},         // current row blank: same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + ::testing::PrintToString(c.rows));
    ClearStack(calc);
    Stack({"16", "9", "4"});
    SelectRows(calc, c.rows, c.rows.back());
    Click(calc, c.button);
    EXPECT_EQ(Values(), c.after);
    EXPECT_EQ(CheckInvariants(calc), "");
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(calc.lststack.Selected(r)) << r;
    for (std::size_t slot = static_cast<std::size_t>(calc.stack.Depth()); slot <= 8; ++slot)
      EXPECT_EQ(calc.stack.Values()[slot], 0) << slot;
  }
}

TEST_F(Selection, DropTotalAndProductTakeTheFocusEvenWhenTheyDecline) {
  struct Case {
    OpCode code;
    std::vector<int> levels;  // too few selected rows for the code
    bool focuses;
  } cases[] = {
      {OpCode::Drop, {}, true},    {OpCode::Total, {}, true},    {OpCode::Total, {2}, true},
      {OpCode::Product, {}, true}, {OpCode::Product, {2}, true}, {OpCode::Subtract, {}, false},
      {OpCode::Sqrt, {}, false},   {OpCode::Swap, {}, false},
  };
  Stack({"1", "2", "3"});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    SelectLevels(c.levels);
    calc.Focus("btnplus");
    EXPECT_FALSE(calc.hooks.ApplyToSelection(calc, c.code));
    EXPECT_EQ(calc.maincalc.focus, c.focuses ? "btnenter" : "btnplus");
    EXPECT_EQ(calc.stack.Depth(), 3);
  }
}

TEST_F(Selection, Code17AndUnknownCodesAnswerFalse) {
  Stack({"1", "2"});
  SelectLevels({1, 2});
  for (std::int16_t code :
       {std::int16_t{17}, std::int16_t{0}, std::int16_t{26}, std::int16_t{-1}}) {
    EXPECT_FALSE(calc.hooks.ApplyToSelection(calc, static_cast<OpCode>(code))) << code;
  }
  EXPECT_EQ(SelectedRows().size(), 2u);
  EXPECT_EQ(calc.stack.Depth(), 2);
}

}  // namespace
}  // namespace quorvel::testing
