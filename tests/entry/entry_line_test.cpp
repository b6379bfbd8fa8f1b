// The entry line on a bare calculator: the editing commands, ENTER and the
// variables' substitution, with no selection to offer an edit to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/calc.h"
#include "entry/editing.h"
#include "entry/enter.h"
#include "tests/layer_support/stub_platform.h"

namespace quorvel::testing {
namespace {

using EntryLine = BareCalcTest;

// Every case leaves the stack empty: while the line holds text, the sign and back commands edit
// that text and not level 1.
TEST_F(EntryLine, EditingCommandsBuildTheLineAndTheSignFlipsItsLastPart) {
  using Step = std::function<void(Calc&)>;
  // A Step takes only the calculator, so the lambda binds the digit; the other commands already
  // fit that signature.
  const auto digit = [](int d) { return Step([d](Calc& c) { DigitCommand(c, d); }); };
  // The sign belongs to the part after the last space or E. In the fifth case the second space is
  // dropped, the line becomes "2 4", and the sign goes before the 4.
  struct Case {
    std::vector<Step> steps;
    const char* line;
  } cases[] = {
      {{digit(1), DotCommand, digit(5)}, "1.5"},
      {{digit(1), ExponentCommand, digit(3), SignCommand}, "1E-3"},
      {{digit(1), ExponentCommand, digit(3), SignCommand, SignCommand}, "1E3"},
      {{digit(7), SignCommand}, "-7"},
      {{digit(2), SpaceCommand, SpaceCommand, digit(4), SignCommand}, "2 -4"},
      {{SpaceCommand, digit(4)}, "4"},  // a line never starts with a space
      {{digit(9), digit(8), BackCommand}, "9"},
      {{digit(1), [](Calc& c) { DigitCommand(c, 10); }}, "1"},  // no such digit
  };
  for (const Case& c : cases) {
    Calc fresh = BareCalc(platform);
    for (const Step& step : c.steps) step(fresh);
    EXPECT_EQ(fresh.Entry(), c.line);
    EXPECT_EQ(fresh.stack.Depth(), 0) << c.line;
  }
}

TEST_F(EntryLine, SignAndBackOnAnEmptyLineActOnLevelOne) {
  calc.Entry() = "5";
  EnterCommand(calc);
  // ENTER has emptied the line, so the sign has no text to change and negates the 5 on the stack.
  SignCommand(calc);
  EXPECT_EQ(StackValues(calc), std::vector<double>{-5});
  calc.Entry() = "3";
  EnterCommand(calc);
  BackCommand(calc);
  EXPECT_EQ(StackValues(calc), std::vector<double>{-5});
  BackCommand(calc);
  EXPECT_EQ(StackValues(calc), std::vector<double>{});
  EXPECT_EQ(calc.Entry(), "");
}

TEST_F(EntryLine, EnterPushesWhatReadsAndSaysWhatDoesNot) {
  // Pieces are pushed from left to right, so the last one ends on level 1. A bad piece does not
  // stop those after it, and it stays on the line only when it is the last: "1 x 2" loses its x,
  // "1 2 x" keeps it. A line of one bad piece stays too, with a message of its own.
  struct Case {
    const char* line;
    std::vector<double> values;  // level 1 first
    const char* left;            // on the entry line afterwards
    const char* message;
  } cases[] = {
      {"12", {12}, "", "Ready"},
      {"  -1.5E3 ", {-1500}, "", "Ready"},
      {"1E", {}, "1E", "Invalid Stack Entry"},
      {"1 2 3", {3, 2, 1}, "", "Ready"},
      {"1 x 2", {2, 1}, "", "Invalid Entry Ignored"},
      {"1 2 x", {2, 1}, "x", "Invalid Entry Ignored"},
  };
  for (const Case& c : cases) {
    Calc fresh = BareCalc(platform);
    fresh.Entry() = c.line;
    EnterCommand(fresh);
    EXPECT_EQ(StackValues(fresh), c.values) << c.line;
    EXPECT_EQ(fresh.Entry(), c.left) << c.line;
    EXPECT_EQ(fresh.Message(), c.message) << c.line;
  }
}

// The stack must be empty as well: with a value on it, ENTER on an empty line duplicates level 1.
TEST_F(EntryLine, EnterOnAnEmptyLineAndStackHasNothingToEnter) {
  EnterCommand(calc);
  EXPECT_EQ(calc.Message(), "Nothing to Enter!");
  EXPECT_EQ(calc.stack.Depth(), 0);
}

TEST_F(EntryLine, VariablesStandingAloneAreReplacedByTheirValues) {
  calc.UserVars[0] = {"a", 2};
  calc.UserVars[1] = {"bb", -0.5};
  // The count marks how many table entries are in use, so it has to be set along with them.
  calc.UserVarCount = 2;
  // Names match whole words and their case, so "ab", "a1", "bba" and "A" stay as typed although a
  // and bb are defined.
  struct Case {
    const char* line;
    const char* substituted;
  } cases[] = {
      {"a", "2"},
      {"a 1 a", "2 1 2"},
      {"bb a", "-0.5 2"},
      {"1 bb 3", "1  -0.5  3"},  // inside the line the value brings spaces of its own
      {"ab", "ab"},
      {"a1", "a1"},
      {"bba", "bba"},
      {"A", "A"},
      {"1 2", "1 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstituteVariables(calc, c.line), c.substituted) << c.line;
  calc.Entry() = "a bb";
  EnterCommand(calc);
  // The line became "2 -0.5" before it was split, so 2 was pushed first and -0.5 stands on level
  // 1.
  EXPECT_EQ(StackValues(calc), (std::vector<double>{-0.5, 2}));
}

}  // namespace
}  // namespace quorvel::testing
