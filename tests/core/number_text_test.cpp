// Number texts: the general and the masked format, parsing, and the rules
// of what the entry line may hold.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/stack_store.h"

namespace quorvel::testing {
namespace {

// Each value goes to text, back to a double and to text again. The texts are compared, not the
// doubles, because the 15-digit text may stand for a neighbouring double: 0.1 + 0.2 prints as
// "0.3", which does not read back as the same sum.
TEST(NumberText, GeneralConversion) {
  // The form is chosen after rounding to 15 significant digits: 999999999999999.9 rounds up to
  // 1E+15 and takes an exponent, while 123456789012345 stays plain. At the small end 0.0001 is
  // still plain and 1e-5 is not.
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {2, "2"},
      {0.5, "0.5"},
      {-1.25, "-1.25"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {3.14159265358979, "3.14159265358979"},
      {100000, "100000"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {1e20, "1E+20"},
      {1.5e-7, "1.5E-07"},
      {1e-5, "1E-05"},
      {0.0001, "0.0001"},
      {-2.5e-10, "-2.5E-10"},
      {1.5e300, "1.5E+300"},
      {999999999999999.9, "1E+15"},
      {std::numeric_limits<double>::max(), "1.79769313486231E+308"},
      {5e-324, "4.94065645841247E-324"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
    // Every text reads back, and reads back to the 15-digit value.
    auto back = ParseNumber(c.text);
    // ASSERT leaves the test here on a refusal, since the next line dereferences the optional.
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(FormatGeneral(*back), c.text);
    EXPECT_TRUE(IsValidNumber(c.text)) << c.text;
  }
  // Infinity and NaN have no number text: whatever FormatGeneral writes for them must fail the
  // check.
  EXPECT_FALSE(IsValidNumber(FormatGeneral(std::numeric_limits<double>::infinity())));
  EXPECT_FALSE(IsValidNumber(FormatGeneral(std::nan(""))));
}

TEST(NumberText, IndependentOfTheLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // The string is copied because a later setlocale call may overwrite the buffer the pointer
  // refers to.
  std::string saved = old ? old : "C";
  int tried = 0;
  // The names of Linux and of Windows; each system knows only its own.
  for (const char* locale :
       {"de_DE.UTF-8", "fr_FR.UTF-8", "German_Germany.1252", "French_France.1252"}) {
    // A refused name returns null and leaves the locale as it was, so the loop just moves on.
    if (std::setlocale(LC_ALL, locale) == nullptr) continue;
    ++tried;
    // The locale really writes a decimal comma, so the checks below mean something.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << locale;
    EXPECT_EQ(FormatGeneral(1.5), "1.5") << locale;
    EXPECT_EQ(FormatGeneral(-2.5e-10), "-2.5E-10") << locale;
    EXPECT_EQ(FormatMasked(1234.5, 2), "1234.5") << locale;
    EXPECT_EQ(ParseNumber("2.25").value_or(0), 2.25) << locale;
    EXPECT_FALSE(ParseNumber("2,25").has_value()) << locale;
  }
  // The locale belongs to the whole process, so it is put back before the skip below, which
  // returns from the test.
  std::setlocale(LC_ALL, saved.c_str());
  if (tried == 0)
    GTEST_SKIP() << "no locale with a decimal comma here (scripts/deps.sh makes them)";
}

TEST(NumberText, Parsing) {
  // An empty optional means refused, which is not the same as 0: "1E-999" underflows and is
  // accepted as 0, while "1E999" overflows and is refused.
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1E5", 100000}, {"-.5", -0.5}, {".25", 0.25}, {"+5", 5},     {"1e-3", 0.001},
      {"1E+3", 1000},  {"5.", 5},     {".", {}},     {"-", {}},     {"E5", {}},
      {"1E-", {}},     {"1-2", {}},   {"5-", {}},    {"1+2", {}},   {"1E999", {}},
      {"-1E999", {}},  {"1E-999", 0}, {"", {}},      {"1 2", {}},   {"1,5", {}},
      {"0x10", {}},    {"inf", {}},   {"nan", {}},   {"1E5E2", {}}, {"--5", {}},
  };
  for (const Case& c : cases) {
    auto v = ParseNumber(c.text);
    EXPECT_EQ(v.has_value(), c.value.has_value()) << c.text;
    if (v && c.value) {
      EXPECT_EQ(*v, *c.value) << c.text;
    }
  }
  std::string many(10000, '7');
  EXPECT_FALSE(ParseNumber(many).has_value());  // 7.77E+9999 is no double
  std::string tiny = "0." + std::string(5000, '0') + "1";
  // The text is 1E-5001, which underflows to 0. The fallback of 1 keeps a refusal from passing as
  // that 0.
  EXPECT_EQ(ParseNumber(tiny).value_or(1), 0);
}

// A blank fills the place of the minus sign, so 6 and -3 come out equally wide.
TEST(NumberText, PaddedText) {
  EXPECT_EQ(PaddedText(6.0), " 6");
  EXPECT_EQ(PaddedText(-3.0), "-3");
  EXPECT_EQ(PaddedText(40LL), " 40");
}

TEST(NumberText, FixMask) {
  // The digits are an upper limit: trailing zeros and a lone leading 0 go, but the point stays, so
  // 2 gives "2." and 0 gives ".". A count of 0 means no mask, and a negative count rounds to a
  // whole number. Halves round away from zero on the decimal value: 2.675 gives 2.68 although its
  // double lies slightly below 2.675.
  struct Case {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {3.14159, 2, "3.14"},
      {2, 2, "2."},
      {0.5, 2, ".5"},
      {0, 2, "."},
      {-1.25, 2, "-1.25"},
      {0.004, 2, "."},
      {1e20, 2, "100000000000000000000."},
      {2, 3, "2."},
      {0.5, 3, ".5"},
      {2.7, -1, "3."},
      {2.5, -3, "3."},
      {0.125, 2, ".13"},
      {2.675, 2, "2.68"},
      {-0.001, 2, "."},
      {9.999, 2, "10."},
      {1.237, 2, "1.24"},
      {1e-300, 14, "."},
      {3.14159, 0, "3.14159"},
      {123.456, 1, "123.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatMasked(c.value, c.digits), c.text) << c.value << " / " << c.digits;
  }
  EXPECT_EQ(FormatMasked(1.5e300, 1), "15" + std::string(299, '0') + ".");
  // A hand-edited store can ask for thousands of digits: nothing breaks.
  EXPECT_EQ(FormatMasked(0.5, 32767), ".5");
}

TEST(NumberText, RoundToInt16) {
  EXPECT_EQ(RoundToInt16(2.5), 2);
  EXPECT_EQ(RoundToInt16(3.5), 4);
  EXPECT_EQ(RoundToInt16(-0.5), 0);
  EXPECT_EQ(RoundToInt16(32767.4), 32767);
  EXPECT_FALSE(RoundToInt16(32767.5).has_value());
  EXPECT_EQ(RoundToInt16(-32768.5), -32768);
  EXPECT_FALSE(RoundToInt16(-32768.6).has_value());
  EXPECT_FALSE(RoundToInt16(std::nan("")).has_value());
  EXPECT_FALSE(RoundToInt16(1e300).has_value());
}

// This check is looser than ParseNumber: ".", "5-" and the empty text pass here but are refused
// there. Code that gets true must still handle a failed parse.
TEST(StackStore, IsValidNumberRules) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {{"12", true},   {"-1.5E-3", true}, {"1E+3", true}, {".5", true},   {"1.2.3", false},
               {"--5", false}, {"1E5E2", false},  {"1E", false},  {"1E-", false}, {"1,5", false},
               {"1 2", false}, {".", true},       {"5-", true},   {"", true},     {"++1+", true},
               {"1e-", false}, {"\x01", false},   {"\xff", false}};
  for (const Case& c : cases) EXPECT_EQ(IsValidNumber(c.text), c.valid) << c.text;
  EXPECT_TRUE(IsEntryChar('5', false, false, false, false));
  EXPECT_FALSE(IsEntryChar('-', false, true, true, true));
  EXPECT_FALSE(IsEntryChar(' ', true, true, true, true));
}

}  // namespace
}  // namespace quorvel::testing
