// The stack operations: the protocol with every member, FIX, trigonometry
// in both angle modes, and the window commands beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/invariants.h"
#include "core/number_text.h"
#include "core/stack_store.h"
#include "test_support.h"

namespace quorvel::testing {
namespace {

using Ops = CalcTest;

struct MemberCase {
  const char* button;
  std::vector<std::string> stack;  // deepest first
  std::vector<double> after;       // level 1 first
  const char* message;             // "Ready" when the operation says nothing
  bool focusBack;                  // the focus returned to ENTER
};

// One or more rows per member: the good path, its domain check, its
// overflow, and a failure with no value.
const MemberCase kMembers[] = {
    {"btnplus", {"7", "2"}, {9}, "Ready", true},
    {"btnminus", {"7", "2"}, {5}, "Ready", true},
    {"btntimes", {"7", "2"}, {14}, "Ready", true},
    {"btndivide", {"7", "2"}, {3.5}, "Ready", true},
    {"btnpower", {"7", "2"}, {49}, "Ready", true},
    {"btnxrooty", {"7", "2"}, {2.64575131106459}, "Ready", true},
    {"btnswap", {"7", "2"}, {7, 2}, "Ready", true},
    {"btnsquare", {"-3"}, {9}, "Ready", true},
    {"btnsqrt", {"16"}, {4}, "Ready", true},
    {"btninvert", {"3"}, {0.333333333333333}, "Ready", true},
    {"btnnatlog", {"10"}, {2.30258509299405}, "Ready", true},
    // Two logarithms divided: 2.9999999999999996 as a double, 3 as text.
    {"btnlog", {"1000"}, {3}, "Ready", true},
    {"btnexp", {"1"}, {2.71828182845905}, "Ready", true},
    {"btn10x", {"3"}, {1000}, "Ready", true},
    {"btnpower", {"-2", "3"}, {-8}, "Ready", true},

    // Domain checks: the focus stays on the button.
    {"btndivide", {"7", "0"}, {7}, "Divide by Zero error!", false},
    {"btnxrooty", {"7", "0"}, {0, 7}, "Root error: Infinite Result", false},
    {"btnsqrt", {"5", "-4"}, {5}, "Sqrt Error: Imaginary Result", false},
    {"btninvert", {"5", "0"}, {5}, "Inverse Error: Infinite Result", false},
    {"btnnatlog", {"-1"}, {-1}, "Ln Error: Argument out of range", false},
    {"btnnatlog", {"0"}, {0}, "Ln Error: Argument out of range", false},
    {"btnlog", {"0"}, {0}, "Log Error: Argument out of range", false},
    {"btnexp", {"709.79"}, {709.79}, "Exp Error: Result is Infinite", false},

    // Overflow: the operands that are put back, then the unsuccessful message.
    {"btntimes", {"1E+200", "1E+200"}, {1e200, 1e200}, "Multiply error: Overflow!", true},
    {"btnpower", {"10", "400"}, {400}, "Power error: Operation Unsuccessful!", true},
    {"btnxrooty", {"10", "0.001"}, {0.001}, "Root error: Operation Unsuccessful!", true},
    // 1/x itself is beyond the range: still an overflow, x comes back.
    {"btnxrooty", {"10", "1E-310"}, {1e-310}, "Root error: Operation Unsuccessful!", true},
    {"btnsquare", {"1E+200"}, {1e200}, "Power error: Operation Unsuccessful!", true},
    {"btn10x", {"400"}, {400}, "Power error: Operation Unsuccessful!", true},

    // No value at all: nothing put back.  A zero base with a negative
    // exponent is no overflow, so the -1 is not put back either.
    {"btnpower", {"1", "-8", "0.5"}, {1}, "Power error: Operation Unsuccessful!", true},
    {"btnpower", {"1", "0", "-1"}, {1}, "Power error: Operation Unsuccessful!", true},
    {"btnpower", {"-8", "0.5"}, {}, "Ready", true},
    {"btnxrooty", {"-8", "3"}, {}, "Ready", true},

    // Beyond the double range without overflow handling: the result's text
    // is refused, the operands are consumed.
    {"btnplus", {"5", "1E+308", "1E+308"}, {5}, "Add error: Operation Unsuccessful!", true},
    {"btnplus", {"1E+308", "1E+308"}, {}, "Invalid Entry", true},
    {"btnminus", {"-1E+308", "1E+308"}, {}, "Invalid Entry", true},
    {"btndivide", {"5", "1E+300", "1E-300"}, {5}, "Divide error: Operation Unsuccessful!", true},
    {"btninvert", {"5", "1E-320"}, {5}, "Inverse error: Operation Unsuccessful!", true},
};

TEST_F(Ops, EveryMemberOfTheTable) {
  for (const MemberCase& c : kMembers) {
    SCOPED_TRACE(std::string(c.button) + " on " + ::testing::PrintToString(c.stack));
    ClearStack(calc);
    ShowReady(calc);
    Stack(c.stack);
    ASSERT_EQ(calc.stack.Depth(), static_cast<int>(c.stack.size()));
    Press(c.button);
    EXPECT_EQ(Values(), c.after);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(calc.maincalc.focus, c.focusBack ? "btnenter" : c.button);
    EXPECT_EQ(CheckInvariants(calc), "");
    // Undo brings the operands back, whatever happened to them.
    ClickOn("btnundo");
    std::vector<double> before;
    for (auto it = c.stack.rbegin(); it != c.stack.rend(); ++it)
      before.push_back(*ParseNumber(*it));
    EXPECT_EQ(Values(), before);
  }
}

TEST_F(Ops, NotEnoughArgumentsLeavesTheStack) {
  const std::pair<const char*, const char*> members[] = {
      {"btnplus", "Add error: Not enough Arguments!"},
      {"btnminus", "Subtract error: Not enough Arguments!"},
      {"btntimes", "Multiply error: Operation Unsuccessful!"},
      {"btndivide", "Divide error: Not enough Arguments!"},
      {"btnpower", "Power error: Not enough Arguments!"},
      {"btnxrooty", "Root error: Not enough Arguments!"},
      {"btnswap", "Swap error: Too few arguments!"},
      {"btnsquare", "Square error: Not enough Arguments!"},
      {"btnsqrt", "Sqrt error: Not enough Arguments!"},
      {"btninvert", "Invert error: Not enough Arguments!"},
      {"btnnatlog", "LN error: Not enough Arguments!"},
      {"btnlog", "Log error: Not enough Arguments!"},
      {"btnexp", "Exp error: Not enough Arguments!"},
      {"btn10x", "Power error: Not enough Arguments!"},
      {"btnsin", "Sin error: Not enough Arguments!"},
      {"btncos", "Cos error: Not enough Arguments!"},
      {"btntan", "Tan error: Not enough Arguments!"},
      {"btnasin", "Asin error: Not enough Arguments!"},
      {"btnacos", "ACos error: Not enough Arguments!"},
      {"btnatan", "ATan error: Not enough Arguments!"},
      {"btntodeg", "Convert error: Not enough Arguments!"},
      {"btntorad", "Convert error: Not enough Arguments!"},
      {"btnfix", "Fix error: Not enough Arguments!"},
  };
  for (const auto& [button, message] : members) {
    SCOPED_TRACE(button);
    ClearStack(calc);
    const bool twoOperands =
        std::string("btnplus btnminus btntimes btndivide btnpower btnxrooty btnswap")
            .find(button) != std::string::npos;
    if (twoOperands) Push("4");
    Press(button);
    EXPECT_EQ(Message(), message);
    EXPECT_EQ(Values(), twoOperands ? std::vector<double>{4} : std::vector<double>{});
    EXPECT_EQ(calc.maincalc.focus, "btnenter");
  }
}

TEST_F(Ops, PendingEntryIsPushedFirst) {
  // "+" records its snapshot before ENTER, so Undo empties the stack again.
  Entry() = "5";
  ClickOn("btnplus");
  EXPECT_EQ(Message(), "Add error: Not enough Arguments!");
  EXPECT_EQ(Values(), std::vector<double>{5});
  ClickOn("btnundo");
  EXPECT_EQ(Values(), std::vector<double>{});

  // "-" takes no snapshot before it stops: Undo goes back to the last one.
  Stack({"8", "1"});
  ClickOn("btnplus");  // snapshot: 1 over 8
  Entry() = "5";
  ClickOn("btnminus");  // pushes 5 over 9, then subtracts
  EXPECT_EQ(Values(), std::vector<double>{4});
  Entry() = "2";
  ClickOn("btnsqrt");
  EXPECT_EQ(Values(), (std::vector<double>{1.4142135623731, 4}));

  // A refused entry is reported and the operation uses the stack as it is;
  // the pushed result then empties the line.
  ClearStack(calc);
  Stack({"6", "3"});
  Entry() = "1..2";
  ClickOn("btndivide");
  EXPECT_EQ(Message(), "Invalid Stack Entry");
  EXPECT_EQ(Values(), std::vector<double>{2});
}

TEST_F(Ops, ResultOnAFullStackDropsTheDeepest) {
  calc.stack.SetHeight(6);
  for (const char* t : {"1", "2", "3", "4", "5", "6"}) Push(t);
  Entry() = "7";
  ClickOn("btnplus");  // ENTER drops the 1, then 7 + 6
  EXPECT_EQ(Values(), (std::vector<double>{13, 5, 4, 3, 2}));
  EXPECT_EQ(Message(), "Warning: Stack Overflow.");
}

TEST_F(Ops, ExpLimitIsExact) {
  Push("709.78");
  Press("btnexp");
  ASSERT_EQ(calc.stack.Depth(), 1);
  EXPECT_TRUE(std::isfinite(calc.stack.Values()[0]));
  EXPECT_GT(calc.stack.Values()[0], 1e308);
}

TEST_F(Ops, Fix) {
  struct Case {
    const char* count;
    int digits;
    bool label;
    const char* caption;
  } cases[] = {
      {"2.5", 2, true, "FIX: 2"}, {"3.5", 4, true, "FIX: 4"}, {"14", 14, true, "FIX: 14"},
      {"15", 0, false, nullptr},  {"0", 0, false, nullptr},   {"-3", -3, true, "FIX: -3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ClearStack(calc);
    Push("3.14159");
    Push(c.count);
    ClickOn("btnfix");
    EXPECT_EQ(calc.FixDigits, c.digits);
    EXPECT_EQ(calc.Main("lblfix").visible, c.label);
    if (c.caption) {
      EXPECT_EQ(calc.Main("lblfix").caption, c.caption);
    }
    EXPECT_EQ(Values(), std::vector<double>{3.14159});  // the count is gone
    EXPECT_EQ(calc.maincalc.focus, "btnenter");
  }
  ClearStack(calc);
  Push("3.14159");
  Push("2");
  ClickOn("btnfix");
  EXPECT_EQ(Rows().back(), "3.14");

  // A count no 16-bit integer holds: reported, the mask kept, the count gone.
  Push("40000");
  ClickOn("btnfix");
  EXPECT_EQ(Message(), "Fix error: Operation Unsuccessful!");
  EXPECT_EQ(calc.FixDigits, 2);
  EXPECT_EQ(Values(), std::vector<double>{3.14159});
  ClickOn("btnundo");
  EXPECT_EQ(Values(), (std::vector<double>{40000, 3.14159}));
}

TEST_F(Ops, FixIgnoresTheSelection) {
  Stack({"9", "3"});
  SelectRows(calc, {4}, 4);
  ClickOn("btnfix");
  EXPECT_EQ(calc.FixDigits, 3);
  EXPECT_EQ(Values(), std::vector<double>{9});
}

struct TrigCase {
  bool radians;
  const char* button;
  const char* x;
  double result;  // NaN: no result; the operand is gone
  const char* message;
};

const double kGone = std::nan("");

const TrigCase kTrig[] = {
    {false, "btnsin", "30", 0.5, "Ready"},
    {false, "btncos", "60", 0.500000000000001, "Ready"},
    {false, "btntan", "45", 0.999999999999998, "Ready"},
    {false, "btntan", "90", kGone, "Tan error: Infinite Result!"},
    {false, "btntan", "-90", kGone, "Tan error: Infinite Result!"},
    {false, "btnasin", "0.5", 30, "Ready"},
    // The right angle of acos is exact; the degree conversion is not.
    {false, "btnacos", "0", 90.0000000000001, "Ready"},
    {false, "btnatan", "1", 45, "Ready"},
    {false, "btnasin", "2", 0, "Trig error: Invalid Argument"},
    {false, "btnacos", "-1.5", 0, "Trig error: Invalid Argument"},
    {false, "btnasin", "1", 90, "Ready"},
    {false, "btnasin", "-1", -90, "Ready"},
    {false, "btnacos", "1", 0, "Ready"},
    {false, "btnacos", "-1", 180, "Ready"},
    {false, "btntodeg", "1", 57.2957795130824, "Ready"},
    {false, "btntorad", "90", 1.5707963267949, "Ready"},
    {true, "btntodeg", "1", 57.2957795130824, "Ready"},
    {true, "btnsin", "0.5", 0.479425538604203, "Ready"},
    {true, "btntan", "1.570796326794895", kGone, "Tan error: Infinite Result!"},
    {true, "btntan", "-1.570796326794895", kGone, "Tan error: Infinite Result!"},
    {true, "btnasin", "1", 1.5707963267949, "Ready"},
    {true, "btnacos", "-1", 3.14159265358979, "Ready"},
    {true, "btnatan", "1", 0.785398163397448, "Ready"},
    {false, "btntodeg", "1E+307", kGone, "Invalid Entry"},
};

TEST_F(Ops, Trigonometry) {
  for (const TrigCase& c : kTrig) {
    SCOPED_TRACE(std::string(c.button) + "(" + c.x + (c.radians ? ") rad" : ") deg"));
    ClearStack(calc);
    ShowReady(calc);
    calc.RadiansMode = c.radians ? 1 : 0;
    Push(c.x);
    Press(c.button);
    EXPECT_EQ(Message(), c.message);
    if (std::isnan(c.result)) {
      EXPECT_EQ(calc.stack.Depth(), 0);
    } else {
      EXPECT_EQ(Values(), std::vector<double>{c.result});
    }
    ClickOn("btnundo");
    EXPECT_EQ(calc.stack.Depth(), 1);
  }
}

TEST_F(Ops, AngleConstantFallsShortOfPi) {
  Push("180");
  ClickOn("btnsin");
  EXPECT_GT(calc.stack.Values()[0], 3e-15);
  EXPECT_LT(calc.stack.Values()[0], 3.5e-15);
  Push("90");
  ClickOn("btncos");
  EXPECT_GT(calc.stack.Values()[0], 1.5e-15);
  EXPECT_LT(calc.stack.Values()[0], 1.7e-15);
  // What ->Rad of 90 pushes is short of the right angle: a huge tangent.
  calc.RadiansMode = 1;
  Push("1.5707963267949");
  ClickOn("btntan");
  EXPECT_GT(std::fabs(calc.stack.Values()[0]), 1e13);
  // 270 degrees is not caught.
  calc.RadiansMode = 0;
  Push("270");
  ClickOn("btntan");
  EXPECT_EQ(Message(), "Ready");
  EXPECT_GT(std::fabs(calc.stack.Values()[0]), 1e13);
}

TEST_F(Ops, AngleModeToggle) {
  ShowError(calc, "x");
  ClickOn("btnangle");
  EXPECT_EQ(calc.RadiansMode, 1);
  EXPECT_TRUE(calc.Main("lblrad").visible);
  EXPECT_FALSE(calc.Main("lbldeg").visible);
  EXPECT_EQ(Message(), "Ready");
  ClickOn("btnangle");
  EXPECT_EQ(calc.RadiansMode, 0);
  EXPECT_FALSE(calc.Main("lblrad").visible);
  EXPECT_TRUE(calc.Main("lbldeg").visible);
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
  // Any non-zero mode reads as radians and toggles to degrees.
  calc.RadiansMode = 5;
  ClickOn("btnangle");
  EXPECT_EQ(calc.RadiansMode, 0);
}

TEST_F(Ops, FunctionsWidthToggle) {
  const int width = calc.maincalc.width, height = calc.maincalc.height, left = calc.maincalc.left;
  calc.Focus("btnplus");
  ClickOn("btnfunctions");
  EXPECT_EQ(calc.maincalc.width, width + 1500);
  EXPECT_EQ(calc.Main("btnfunctions").caption, "FCN<-");
  EXPECT_EQ(calc.maincalc.height, height);
  EXPECT_EQ(calc.maincalc.left, left);
  EXPECT_EQ(calc.maincalc.focus, "btnfunctions");
  // The frames are now in reach.
  EXPECT_TRUE(Click(calc, "btnaverage"));
  ClickOn("btnfunctions");
  EXPECT_EQ(calc.maincalc.width, width);
  EXPECT_EQ(calc.Main("btnfunctions").caption, "FCN->");
}

TEST_F(Ops, SecondFunctionPanel) {
  const char* primary[] = {"btnsin", "btncos",   "btntan",  "btnnatlog",
                           "btnlog", "btnpower", "btnabout"};
  const char* second[] = {"btnasin", "btnacos",   "btnatan",    "btnexp",
                          "btn10x",  "btnxrooty", "btnoptions", "lblfunction"};
  for (bool open : {true, false}) {
    ASSERT_TRUE(calc.Run("2ndfunction"));
    for (const char* n : primary) EXPECT_EQ(calc.Main(n).visible, !open) << n;
    for (const char* n : second) EXPECT_EQ(calc.Main(n).visible, open) << n;
  }
  // Options follows About even when something put About out of step.
  calc.Main("btnabout").visible = false;
  calc.Run("2ndfunction");
  EXPECT_TRUE(calc.Main("btnabout").visible);
  EXPECT_FALSE(calc.Main("btnoptions").visible);
}

}  // namespace
}  // namespace quorvel::testing
