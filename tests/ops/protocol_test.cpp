// The operation protocol on a bare calculator: what each kind of operation
// leaves on the stack and the message line when it works, when it has too
// few operands, when its operand is out of its domain and when its result
// overflows.
#include "ops/protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"
#include "ops/trig.h"
#include "tests/layer_support/stub_platform.h"

namespace quorvel::testing {
namespace {

class Protocol : public BareCalcTest {
 protected:
  // Pushes the values deepest first, so that the last is level 1.
  void Stack(const std::vector<double>& values) {
    for (double v : values) PushEntry(calc, FormatGeneral(v));
  }
};

TEST_F(Protocol, EachPathLeavesItsStackAndMessage) {
  struct Case {
    OpCode code;
    std::vector<double> before;  // deepest first
    std::vector<double> after;   // level 1 first
    const char* message;
  } cases[] = {
      {OpCode::Total, {2, 3}, {5}, "Ready"},
      {OpCode::Subtract, {2, 3}, {-1}, "Ready"},
      {OpCode::Divide, {9, 2, 4}, {0.5, 9}, "Ready"},
      {OpCode::Swap, {1, 2}, {1, 2}, "Ready"},
      {OpCode::Sqrt, {16}, {4}, "Ready"},
      // Too few operands: the stack stays.
      {OpCode::Total, {7}, {7}, "Add error: Not enough Arguments!"},
      {OpCode::Sqrt, {}, {}, "Sqrt error: Not enough Arguments!"},
      // Out of the domain: each member puts back what it says.
      {OpCode::Divide, {6, 0}, {6}, "Divide by Zero error!"},
      {OpCode::Sqrt, {1, -4}, {1}, "Sqrt Error: Imaginary Result"},
      {OpCode::Ln, {-1}, {-1}, "Ln Error: Argument out of range"},
      {OpCode::XRootY, {8, 0}, {0, 8}, "Root error: Infinite Result"},
      // Overflow: the operands come back, and the result is missing.
      {OpCode::Product, {1e200, 1e200}, {1e200, 1e200}, "Multiply error: Overflow!"},
      {OpCode::Power, {10, 400}, {400}, "Power error: Operation Unsuccessful!"},
  };
  for (const Case& c : cases) {
    Calc fresh = BareCalc(platform);
    const Operation* op = FindOperation(c.code);
    ASSERT_NE(op, nullptr);
    SCOPED_TRACE(op->button);
    for (double v : c.before) PushEntry(fresh, FormatGeneral(v));
    fresh.Focus("btnsqrt");
    RunOperation(fresh, *op);
    EXPECT_EQ(StackValues(fresh), c.after);
    EXPECT_EQ(fresh.Message(), c.message);
  }
}

TEST_F(Protocol, APendingEntryIsPushedFirstAndARefusedOneIsSaidAndPassedOver) {
  Stack({4});
  calc.Entry() = "5";
  RunOperation(calc, *FindOperation(OpCode::Total));
  EXPECT_EQ(StackValues(calc), std::vector<double>{9});
  calc.Entry() = "1E";
  RunOperation(calc, *FindOperation(OpCode::Sqrt));
  EXPECT_EQ(StackValues(calc), std::vector<double>{3});
  EXPECT_EQ(calc.Message(), "Invalid Stack Entry");
  EXPECT_EQ(calc.Entry(), "");  // the pushed result empties the line
}

TEST_F(Protocol, ASelectionThatTakesTheOperationLeavesTheStackAlone) {
  Stack({2, 3});
  std::vector<OpCode> offered;
  calc.hooks.ApplyToSelection = [&](Calc&, OpCode code) {
    offered.push_back(code);
    return true;
  };
  RunOperation(calc, *FindOperation(OpCode::Product));
  EXPECT_EQ(offered, std::vector<OpCode>{OpCode::Product});
  EXPECT_EQ(StackValues(calc), (std::vector<double>{3, 2}));
}

TEST(ProtocolOverflow, OnlyAFiniteOperandPairMakingInfinityOverflows) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(Overflowed(1e200, 1e200, inf));
  EXPECT_FALSE(Overflowed(inf, 1, inf));
  EXPECT_FALSE(Overflowed(1, 2, 3));
  EXPECT_FALSE(Overflowed(-1, 0.5, std::nan("")));
  EXPECT_TRUE(PowerOverflowed(10, 400, inf));
  EXPECT_FALSE(PowerOverflowed(0, -1, inf));  // 0^-1 has no value; it is no overflow
}

TEST(Trig, AnglesConvertBothWays) {
  EXPECT_DOUBLE_EQ(ToDegrees(kAngleConstant), 180);
  EXPECT_DOUBLE_EQ(ToRadians(90), kAngleConstant / 2);
  EXPECT_DOUBLE_EQ(ToRadians(ToDegrees(1.25)), 1.25);
}

}  // namespace
}  // namespace quorvel::testing
