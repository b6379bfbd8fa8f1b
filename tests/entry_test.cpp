// Composing numbers on the entry line, and ENTER with one or many values
// and variable names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/invariants.h"
#include "core/number_text.h"
#include "core/stack_store.h"
#include "entry/enter.h"
#include "test_support.h"
#include "vars/user_vars.h"

namespace quorvel::testing {
namespace {

class Entry : public CalcTest {
 protected:
  void Clicks(const std::vector<std::string>& buttons) {
    for (const std::string& b : buttons) ASSERT_TRUE(Click(calc, b)) << b;
  }
  void SetVar(const std::string& name, double value) {
    UserVar& v = calc.UserVars[static_cast<std::size_t>(calc.UserVarCount)];
    v.Name = name;
    v.Value = value;
    ++calc.UserVarCount;
  }
};

TEST_F(Entry, ButtonsAppendAndResetTheMessage) {
  ShowError(calc, "Invalid Entry");
  Clicks({"btnnumber(1)", "btndot", "btndot", "btnnumber(5)", "btneex", "btnnumber(0)"});
  EXPECT_EQ(calc.Entry(), "1..5E0");
  EXPECT_EQ(Message(), "Ready");
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
  for (int d = 0; d <= 9; ++d) Click(calc, "btnnumber(" + std::to_string(d) + ")");
  EXPECT_EQ(calc.Entry(), "1..5E00123456789");
  // A line with two points is refused only when it is pushed.
  calc.Entry() = "1..5";
  Click(calc, "btnenter");
  EXPECT_EQ(Message(), "Invalid Stack Entry");
  EXPECT_EQ(calc.Entry(), "1..5");
  EXPECT_EQ(calc.stack.Depth(), 0);
}

TEST_F(Entry, SpaceNeverDoublesOrLeads) {
  ShowError(calc, "kept");
  Click(calc, "btnspace");
  EXPECT_EQ(calc.Entry(), "");
  Clicks({"btnnumber(3)", "btnspace", "btnspace"});
  EXPECT_EQ(calc.Entry(), "3 ");
  ShowError(calc, "kept");
  Click(calc, "btnspace");
  EXPECT_EQ(Message(), "kept");
}

TEST_F(Entry, SignTogglesTheLastMantissaOrExponent) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"12", "-12"},   {"-12", "12"},   {"1.5E3", "1.5E-3"}, {"1.5E-3", "1.5E3"},
      {"1e5", "1e-5"}, {"1 2", "1 -2"}, {"1 -2", "1 2"},     {"3 ", "3 -"},
      {"1E", "1E-"},   {"-", ""},       {"ab", "-ab"},
  };
  for (const Case& c : cases) {
    calc.Entry() = c.before;
    Click(calc, "btnsign");
    EXPECT_EQ(calc.Entry(), c.after) << c.before;
  }
  EXPECT_EQ(calc.stack.Depth(), 0);
}

TEST_F(Entry, SignNegatesLevelOneWithoutSnapshot) {
  Push("9");
  Click(calc, "btnsquare");  // snapshot: 9
  Click(calc, "btnsign");
  EXPECT_EQ(Values(), std::vector<double>{-81});
  EXPECT_EQ(Message(), "Ready");
  Click(calc, "btnundo");
  EXPECT_EQ(Values(), std::vector<double>{9});
  // An empty stack: nothing changes.
  ClearStack(calc);
  Click(calc, "btnsign");
  EXPECT_EQ(calc.stack.Depth(), 0);
  EXPECT_EQ(Message(), "Ready");
}

TEST_F(Entry, BackRemovesACharacterOrDropsLevelOne) {
  Push("4");
  calc.Entry() = "12";
  ShowError(calc, "kept");
  Click(calc, "btnback");
  EXPECT_EQ(calc.Entry(), "1");
  EXPECT_EQ(Message(), "kept");
  EXPECT_EQ(Values(), std::vector<double>{4});

  calc.Entry().clear();
  Click(calc, "btnback");
  EXPECT_EQ(calc.stack.Depth(), 0);
  EXPECT_EQ(Message(), "Ready");
  Click(calc, "btnback");
  EXPECT_EQ(Message(), "Drop Error:  Not enough values on stack!");

  // A dropped 0 leaves the message line alone.
  Push("0");
  ShowError(calc, "kept");
  Click(calc, "btnback");
  EXPECT_EQ(calc.stack.Depth(), 0);
  EXPECT_EQ(Message(), "kept");
  Click(calc, "btnundo");
  EXPECT_EQ(Values(), std::vector<double>{0});
}

TEST_F(Entry, PiPushesThePendingEntryFirst) {
  calc.Entry() = "2";
  ShowError(calc, "kept");
  Click(calc, "btnpi");
  EXPECT_EQ(Values(), (std::vector<double>{3.14159265358979, 2}));
  EXPECT_EQ(Message(), "kept");
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
}

TEST_F(Entry, EditingButtonsActOnTheSelection) {
  for (const char* t : {"5", "6", "7"}) Push(t);
  calc.Entry() = "12";
  SelectRows(calc, {4}, 4);  // level 2
  Click(calc, "btnback");
  EXPECT_EQ(Values(), (std::vector<double>{7, 5}));
  EXPECT_EQ(calc.Entry(), "12");
  SelectRows(calc, {5}, 5);
  Click(calc, "btnsign");
  EXPECT_EQ(Values(), (std::vector<double>{-7, 5}));
  EXPECT_EQ(calc.Entry(), "12");
}

struct EnterCase {
  const char* line;
  std::vector<std::pair<const char*, double>> vars;  // in table order
  std::vector<double> pushed;                        // in push order
  const char* entryAfter;
  const char* message;  // "Ready" when unchanged
};

const EnterCase kEnterCases[] = {
    {"1 2 3", {}, {1, 2, 3}, "", "Ready"},
    {"  1   2  ", {}, {1, 2}, "", "Ready"},
    {"1 x 3", {}, {1, 3}, "", "Invalid Entry Ignored"},
    {"1 2 x", {}, {1, 2}, "x", "Invalid Entry Ignored"},
    {"1 . 3", {}, {1, 3}, "", "Invalid Entry"},
    {"x y", {}, {}, "y", "Invalid Entry Ignored"},
    {"a", {{"a", 5}}, {5}, "", "Ready"},
    {"a 2", {{"a", 5}}, {5, 2}, "", "Ready"},
    {"2 a", {{"a", 5}}, {2, 5}, "", "Ready"},
    {"2 a 3", {{"a", 5}}, {2, 5, 3}, "", "Ready"},
    {"a a a", {{"a", 5}}, {5, 5, 5}, "", "Ready"},
    {"ab a", {{"a", 5}, {"ab", 7}}, {7}, "a", "Invalid Entry Ignored"},
    {"ab a", {{"ab", 7}, {"a", 5}}, {7, 5}, "", "Ready"},
    // A name is replaced only as a whole word, wherever it stands.
    {"a2", {{"a", 5}}, {}, "a2", "Invalid Stack Entry"},
    {"2a", {{"a", 5}}, {}, "2a", "Invalid Stack Entry"},
    {"1 ab 2", {{"a", 5}}, {1, 2}, "", "Invalid Entry Ignored"},
    {"1 ba 2", {{"a", 5}}, {1, 2}, "", "Invalid Entry Ignored"},
    {"2 ba", {{"a", 5}}, {2}, "ba", "Invalid Entry Ignored"},
    {"1.2.3", {}, {}, "1.2.3", "Invalid Stack Entry"},
    {"5-", {}, {}, "5-", "Invalid Entry"},
    {"t", {{"t", 1.0 / 3}}, {0.333333333333333}, "", "Ready"},
};

TEST_F(Entry, EnterTable) {
  for (const EnterCase& c : kEnterCases) {
    SCOPED_TRACE(c.line);
    ClearStack(calc);
    ShowReady(calc);
    calc.UserVarCount = 0;
    for (const auto& [name, value] : c.vars) SetVar(name, value);
    calc.Entry() = c.line;
    Click(calc, "btnenter");
    std::vector<double> expected(c.pushed.rbegin(), c.pushed.rend());
    EXPECT_EQ(Values(), expected);
    EXPECT_EQ(calc.Entry(), c.entryAfter);
    EXPECT_EQ(Message(), c.message);
  }
}

TEST_F(Entry, EnterDuplicatesLevelOneAsShown) {
  Click(calc, "btnenter");
  EXPECT_EQ(Message(), "Nothing to Enter!");
  Push("2.5");
  ShowError(calc, "kept");
  Click(calc, "btnenter");
  EXPECT_EQ(Values(), (std::vector<double>{2.5, 2.5}));
  EXPECT_EQ(Message(), "kept");
  // Under a mask the duplicate is the rounded value; a lone point is refused.
  calc.FixDigits = 2;
  Push("3.14159");
  Click(calc, "btnenter");
  EXPECT_EQ(calc.stack.Values()[0], 3.14);
  Push("0");
  Click(calc, "btnenter");
  EXPECT_EQ(Message(), "Invalid Entry");
  EXPECT_EQ(calc.stack.Values()[0], 0);
  EXPECT_EQ(calc.stack.Depth(), 5);
  // A deep stack duplicates from the last of its rows.
  calc.FixDigits = 0;
  ClearStack(calc);
  for (int i = 1; i <= 8; ++i) Push(std::to_string(i));
  Click(calc, "btnenter");
  EXPECT_EQ(calc.stack.Depth(), 9);
  EXPECT_EQ(calc.stack.Values()[0], 8);
}

TEST_F(Entry, EnterEntriesFindsItsOwnSpace) {
  // A position that is not the first space must not run two pieces together.
  EnterEntries(calc, "1 2 3", 4);
  EXPECT_EQ(Values(), (std::vector<double>{3, 2, 1}));
  ClearStack(calc);
  EnterEntries(calc, " 4 5", 1);
  EXPECT_EQ(Values(), (std::vector<double>{5, 4}));
  EXPECT_EQ(Message(), "Ready");
}

TEST_F(Entry, PastedLineOfManyNumbers) {
  std::string line;
  const int count = 100000;
  for (int i = 1; i <= count; ++i) {
    line += std::to_string(i);
    line += ' ';
  }
  calc.Entry() = line;
  Click(calc, "btnenter");
  // The stack keeps its capacity: the last values pushed, the rest dropped.
  ASSERT_EQ(calc.stack.Depth(), calc.stack.Height());
  EXPECT_EQ(calc.stack.Values()[0], count);
  EXPECT_EQ(calc.stack.Values()[static_cast<std::size_t>(calc.stack.Height() - 1)],
            count - calc.stack.Height() + 1);
  EXPECT_EQ(calc.Entry(), "");
  EXPECT_EQ(Message(), "Warning: Stack Overflow.");
}

// A line of many values pushes them in one run; the stack, the list's rows,
// the message, the beeps and the entry line come out as from the same
// values pushed one at a time, on shallow and deep stacks, full or not,
// with refused pieces among them (ill-formed ones and ones too large).
TEST_F(Entry, ManyValuesEnterAsOneByOne) {
  struct Case {
    int capacity, before, count;
    bool refused;
  };
  const Case cases[] = {{6, 0, 3, false},      {6, 4, 5, true},        {7, 0, 9, false},
                        {7, 6, 1, false},      {50, 0, 20, true},      {50, 45, 200, true},
                        {2047, 0, 5000, true}, {2047, 2040, 9, false}, {1, 0, 4, true},
                        {3, 1, 2, false},      {100, 10, 95, false}};
  for (const Case& k : cases) {
    std::string line;
    std::vector<std::string> pieces;
    for (int i = 0; i < k.count; ++i) {
      pieces.push_back(std::to_string(i * 37 % 101) + (i % 3 ? ".5" : ""));
      if (k.refused && i % 7 == 3) pieces.push_back("1.2.3");
      // Well formed, but beyond a double: refused by the push itself.
      if (k.refused && i % 11 == 5) pieces.push_back("1E999");
    }
    for (const std::string& p : pieces) line += p + "  ";
    struct State {
      std::vector<double> slots;
      int depth;
      std::vector<std::string> rows;
      std::string message, entry;
      int beeps;
    };
    auto run = [&](bool oneByOne) {
      calc.stack.SetHeight(static_cast<std::int16_t>(k.capacity));
      ClearStack(calc);
      for (int i = 0; i < k.before; ++i) PushEntry(calc, std::to_string(1000 + i));
      const int beepsBefore = fake.beeps;
      if (oneByOne) {
        for (const std::string& p : pieces) {
          if (IsValidNumber(p)) {
            PushEntry(calc, p);
            continue;
          }
          // A refused last piece stays on the entry line.
          if (&p == &pieces.back()) calc.Entry() = p;
          ShowError(calc, "Invalid Entry Ignored");
        }
      } else {
        calc.Entry() = line;
        Click(calc, "btnenter");
      }
      EXPECT_EQ(CheckInvariants(calc), "");
      return State{calc.stack.Values(), calc.stack.Depth(), calc.lststack.Rows(),
                   Message(),           calc.Entry(),       fake.beeps - beepsBefore};
    };
    const State batch = run(false);
    const State single = run(true);
    const std::string what = "capacity " + std::to_string(k.capacity) + ", " +
                             std::to_string(k.before) + " values before, " +
                             std::to_string(pieces.size()) + " pieces";
    EXPECT_EQ(batch.slots, single.slots) << what;
    EXPECT_EQ(batch.depth, single.depth) << what;
    EXPECT_EQ(batch.rows, single.rows) << what;
    EXPECT_EQ(batch.message, single.message) << what;
    EXPECT_EQ(batch.entry, single.entry) << what;
    EXPECT_EQ(batch.beeps, single.beeps) << what;
  }
}

// Whole words only, each variable in table order, and only while the first
// occurrence of a name stands alone.
TEST_F(Entry, SubstitutionTable) {
  struct Var {
    const char* name;
    double value;
  };
  struct Case {
    std::vector<Var> vars;
    const char* line;
    const char* result;
  } cases[] = {
      {{{"a", 5}}, "a", "5"},
      {{{"a", 5}}, "a 2", "5 2"},
      {{{"a", 5}}, "2 a", "2 5"},
      {{{"a", 5}}, "2 a 3", "2  5  3"},
      {{{"a", 5}}, "a a a", "5  5  5"},
      {{{"a", 5}}, "ba a", "ba a"},      // its first occurrence is inside a word
      {{{"a", 5}}, "a ab a", "5 ab a"},  // the later "a" is not examined
      {{{"a", 5}}, "a b", "5 b"},
      {{{"a", 5}, {"ab", 7}}, "ab a", "7 a"},  // a was examined while inside ab
      {{{"ab", 7}, {"a", 5}}, "ab a", "7 5"},
      {{{"a", 1}, {"b", 2}}, "a b a", "1  2  1"},
      {{{"x", -2.5e-10}}, "1 x", "1 -2.5E-10"},
      {{{"1", 10}}, "1 1", "10 1"},      // the value holds the name: once only
      {{{"x y", 3}}, "x y x y", "3 3"},  // a name with a space, from a hand-made file
      {{{"x y", 3}}, "x yx y", "x yx y"},
      {{{"abc", 4}}, "abc abc abcd abc", "4  4  abcd abc"},
  };
  for (const Case& c : cases) {
    ClearUserVars(calc);
    for (const Var& v : c.vars) AppendUserVar(calc, v.name, v.value);
    EXPECT_EQ(SubstituteVariables(calc, c.line), c.result) << c.line;
  }
}

TEST_F(Entry, ALongLineOfNamesIsEnteredWhole) {
  AppendUserVar(calc, "a", 5);
  std::string line;
  for (int i = 0; i < 200000; ++i) line += "a ";
  calc.Entry() = line;
  Click(calc, "btnenter");
  ASSERT_EQ(calc.stack.Depth(), calc.stack.Height());
  EXPECT_EQ(calc.stack.Values()[0], 5);
  EXPECT_EQ(calc.Entry(), "");
}

}  // namespace
}  // namespace quorvel::testing
