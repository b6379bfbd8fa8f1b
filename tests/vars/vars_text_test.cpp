// The variables on a bare calculator: the names the table takes and their
// order, and the variables file's text read and written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/calc.h"
#include "tests/layer_support/stub_platform.h"
#include "vars/user_vars.h"
#include "vars/vars_file.h"

namespace quorvel::testing {
namespace {

std::vector<std::string> Names(const std::vector<UserVar>& vars) {
  std::vector<std::string> names;
  for (const UserVar& v : vars) names.push_back(v.Name);
  return names;
}

// Each text is checked for the announced count, the names kept and the damage flag. Records ahead
// of the first bad one are kept: three announced with only "a" present gives {"a"} and damaged. A
// count that cannot be used gives announced -1.
TEST(VarsText, ReadingCountsAndStopsAtTheFirstBadRecord) {
  struct Case {
    std::string text;
    // Room for records, not a cap on how many are taken: announcing 3 with room for 2 takes none,
    // yet is not damage, so a caller can tell the two apart.
    int limit;
    int announced;
    std::vector<std::string> names;
    bool damaged;
  } cases[] = {
      {"2\r\n\"a\",1\r\n\"b\",-2\r\n", 200, 2, {"a", "b"}, false},
      {"0\r\n", 200, 0, {}, false},
      {"2\r\n\"a\",1\r\n\"b\",2\r\n", 2, 2, {"a", "b"}, false},  // exactly the room left
      {"3\r\n\"a\",1\r\n\"b\",2\r\n", 2, 3, {}, false},          // more than the room
      {"3\r\n\"a\",1\r\n", 200, 3, {"a"}, true},                 // cut short
      {"2\r\n\"a\",zz\r\n\"b\",2\r\n", 200, 2, {}, true},        // a value that is no number
      {"2\r\n\"a\",1\r\n\"\",2\r\n", 200, 2, {"a"}, true},       // an empty name
      {"2\r\n\"a,1\r\n\"b\",2\r\n", 200, 2, {}, true},           // a quote left open
      {"", 200, -1, {}, true},
      {"x\r\n", 200, -1, {}, true},
      {"-1\r\n", 200, -1, {}, true},
  };
  for (const Case& c : cases) {
    const VarsFileContents read = ReadVarsText(c.text, c.limit);
    EXPECT_EQ(read.announced, c.announced) << c.text;
    EXPECT_EQ(Names(read.records), c.names) << c.text;
    EXPECT_EQ(read.damaged, c.damaged) << c.text;
  }
}

TEST(VarsText, WhatIsWrittenReadsBackRecordForRecord) {
  // Five records but a count of 4: the nameless last one stands for the blank record that ends the
  // live table and must stay out of the file.
  const std::vector<UserVar> vars{
      {"x,y", 1e20}, {"q", -0.25}, {"\xCF\x80", 3.14159265358979}, {"t", 1.0 / 3}, {"", 0}};
  const std::string text = VarsFileText(vars, 4);
  EXPECT_EQ(text.substr(0, 3), "4\r\n");
  const VarsFileContents read = ReadVarsText(text, 200);
  EXPECT_FALSE(read.damaged);
  ASSERT_EQ(read.records.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(read.records[i].Name, vars[i].Name);
    // The text keeps 15 significant digits, so 1.0 / 3 returns as 0.333333333333333, off by about
    // 3.3e-16. The allowance is relative: about 3.3e-15 there and 1e6 for 1e20.
    EXPECT_NEAR(read.records[i].Value, vars[i].Value, std::abs(vars[i].Value) * 1e-14);
  }
}

TEST(VarNames, WhichNamesTheTableTakesAndTheirOrder) {
  EXPECT_TRUE(IsAcceptableVarName("a"));
  EXPECT_TRUE(IsAcceptableVarName(std::string(kLongestVarName, 'n')));
  EXPECT_FALSE(IsAcceptableVarName(std::string(kLongestVarName + 1, 'n')));
  EXPECT_FALSE(IsAcceptableVarName(""));
  std::vector<std::string> names{"b2", "c", "B", "a", "B2", "b", "A"};
  // Letter case is ignored first and then breaks ties with the capital ahead. Plain byte order
  // would put "B" and "B2" before "a".
  std::sort(names.begin(), names.end(), VarNameLess);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "a", "B", "b", "B2", "b2", "c"}));
}

class VarsFileTest : public BareCalcTest {
 protected:
  const std::string path = "/data/vars.dat";
};

TEST_F(VarsFileTest, SavedTableLoadsIntoTheDropDown) {
  AppendUserVar(calc, "zeta", 1);
  AppendUserVar(calc, "alpha", 2);
  ASSERT_TRUE(SaveVarsFile(calc, calc.UserVarCount));
  EXPECT_EQ(VarsFilePath(calc), path);
  // The file keeps storing order, zeta first; the drop-down built from it is sorted.
  EXPECT_EQ(platform.files.at(path), "2\r\n\"zeta\",1\r\n\"alpha\",2\r\n");

  // Shares the platform, so it reads the file just saved.
  Calc other = BareCalc(platform);
  EXPECT_TRUE(LoadVarsFile(other, path));
  EXPECT_EQ(other.UserVarCount, 2);
  EXPECT_EQ(other.Main("cmbvars").items, (std::vector<std::string>{"alpha", "zeta"}));
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(VarsFileTest, EveryFailureIsABoxAndLoadsNothingItCannotTrust) {
  struct Case {
    const char* name;
    std::function<void(StubPlatform&, Calc&)> arrange;
    const char* box;
    // The table's whole count afterwards, not the records read: the full-table case stays at
    // kMaxUserVars because the one record in the file is refused.
    int loaded;
  } cases[] = {
      {"missing", [](StubPlatform&, Calc&) {},
       "Import Error: Cannot Find Data File: /data/vars.dat", 0},
      {"unreadable",
       [this](StubPlatform& p, Calc&) {
         // The contents are valid, so only the unreadable mark can cause the failure.
         p.files[path] = "0\r\n";
         p.unreadable.push_back(path);
       },
       "Import Error: Cannot Read Data File: /data/vars.dat", 0},
      {"too many",
       [this](StubPlatform& p, Calc& c) {
         for (int i = 0; i < kMaxUserVars; ++i) AppendUserVar(c, "v", i);
         p.files[path] = "1\r\n\"a\",1\r\n";
       },
       "Too Many Variables. Remove at least  1 user variables to import this file.", kMaxUserVars},
      {"damaged", [this](StubPlatform& p, Calc&) { p.files[path] = "3\r\n\"a\",1\r\n\"b\",x\r\n"; },
       "Import Error: Damaged Data File: /data/vars.dat  (Imported 1 of 3 variables.)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new platform for each case keeps files and boxes from carrying over, which the one-box
    // assertion relies on.
    StubPlatform p;
    Calc fresh = BareCalc(p);
    c.arrange(p, fresh);
    EXPECT_FALSE(LoadVarsFile(fresh, path));
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, c.box);
    EXPECT_EQ(fresh.UserVarCount, c.loaded);
  }
}

TEST_F(VarsFileTest, ASaveThatCannotBeWrittenOrCountedIsRefused) {
  AppendUserVar(calc, "a", 1);
  platform.writesFail = true;
  EXPECT_FALSE(SaveVarsFile(calc, 1));
  platform.writesFail = false;
  EXPECT_FALSE(SaveVarsFile(calc, 2));  // beyond the stored records
  EXPECT_FALSE(SaveVarsFile(calc, -1));
  // No refused save may leave even an empty file behind.
  EXPECT_TRUE(platform.files.empty());
}

}  // namespace
}  // namespace quorvel::testing
