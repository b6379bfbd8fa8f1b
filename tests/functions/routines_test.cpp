// The function panel's routines on numbers alone: fraction texts, and the
// refusals of the solvers and the counting functions.
#include <gtest/gtest.h>

#include <cstdint>

#include "functions/fraction.h"
#include "functions/function_panel.h"

namespace quorvel::testing {
namespace {

TEST(ToFractionTest, WorkedResultsCharacterForCharacter) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {1.0 / 2, "  1/ 2"},
      {2.75, " 2  3/ 4"},
      {-1.25, " 1  1/ 4"},
      {1.0 / 3, "  1/ 3"},
      {3.14159265358979, " 3  1/ 7"},
      {0.1, "  1/ 10"},
      {0.6, "  3/ 5"},
      {5, " 5"},
      {0, " 0"},
      {0.99, " 1"},
      {0.01, " 0"},
      {31.0 / 32, "  15/ 16"},
      {1.0 / 32, "  1/ 16"},
      {12 + 1.0 / 16, " 12  1/ 16"},
      // Rounding up past the whole part carries into it.
      {7.98, " 8"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToFraction(c.value), c.text) << "value " << c.value;
}

TEST(FunctionRoutinesTest, RefusalsLeaveOutputsAtZeroAndTellOverflowApart) {
  double x1 = 9, x2 = 9, y = 9, r = 9;
  bool overflow = true;
  EXPECT_FALSE(SolveQuadratic(1, 0, 1, x1, x2, &overflow));
  EXPECT_FALSE(overflow);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(x2, 0);
  EXPECT_FALSE(SolveQuadratic(1, 1e200, 1, x1, x2, &overflow));
  EXPECT_TRUE(overflow);
  EXPECT_FALSE(Interpolate(0, 1e308, 1, -1e308, 0.5, y, &overflow));
  EXPECT_TRUE(overflow);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(Combinations(3, 5, r));
  EXPECT_EQ(r, 0);
  EXPECT_TRUE(Permutations(170, 0, r));
  EXPECT_EQ(r, 1);
  EXPECT_EQ(Factorial(-1), -1);
  EXPECT_EQ(Factorial(171), -1);
  EXPECT_EQ(Factorial(std::int16_t{10}), 3628800);
}

}  // namespace
}  // namespace quorvel::testing
