// The settings store on a bare calculator: how each stored text reads,
// what a first run writes, and a store that cannot be opened or written.
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/calc.h"
#include "settings/settings_table.h"
#include "tests/layer_support/stub_platform.h"

namespace quorvel::testing {
namespace {

// The store as a first run leaves it, read from the settings table.
std::map<std::string, std::string> Defaults() {
  std::map<std::string, std::string> defaults;
  for (const Setting& s : AllSettings()) defaults.emplace(s.name, s.defaultText);
  return defaults;
}

// A complete store; the tests copy it into a platform and change or erase single rows to set up
// their case.
const std::map<std::string, std::string> kDefaults = Defaults();

// The setting of that name, for a row of the table of cases.
const Setting& SettingNamed(const std::string& name) {
  for (const Setting& s : AllSettings())
    if (s.name == name) return s;
  // ADD_FAILURE does not leave the function, so a valid reference still has to be returned after
  // it; the first row is used.
  ADD_FAILURE() << "no setting " << name;
  return AllSettings().front();
}

// Finds the index by pointer subtraction, which needs AllSettings() to hand out the same
// contiguous rows on both calls. The tests index Calc::SettingsTable with it, so that table has to
// keep the order of AllSettings().
std::size_t RowOf(const std::string& name) {
  return static_cast<std::size_t>(&SettingNamed(name) - AllSettings().data());
}

// The variable a row feeds, as text, so that one table covers every row.
std::string VariableOf(const Calc& c, const std::string& row) {
  // A flag row carries a pointer to its bool member of Calc, so new flags need no branch here; a
  // null pointer sends the row to the names below. A new row without a flag needs its own branch,
  // or it reads as "?".
  if (const Setting& s = SettingNamed(row); s.flag) return c.*s.flag ? "on" : "off";
  if (row == "PasteDelimeter") return c.PasteDelimeter;
  if (row == "AngleMode") return std::to_string(c.RadiansMode);
  if (row == "StackHeight") return std::to_string(c.stack.Height());
  if (row == "FixDigits") return std::to_string(c.FixDigits);
  return "?";
}

// Puts one text at a time into an otherwise default store, loads it and checks the variable. The
// flag cases turn on only for exactly "True" or "1". Refused heights fall back to 50 and refused
// digit counts to 0, while a height of 5, below the smallest size the options dialog accepts, is
// still taken from the store.
TEST(SettingsStore, ReadingRules) {
  struct Case {
    const char* row;
    std::string text;
    const char* variable;
  } cases[] = {
      {"Showmenus", "True", "on"},
      {"Showmenus", "1", "on"},
      {"Showmenus", "true", "off"},
      {"Showmenus", "TRUE", "off"},
      {"Showmenus", "-1", "off"},
      {"Showmenus", "", "off"},
      {"BeeponError", "False", "off"},
      {"SaveOnExit", "1", "on"},
      {"PromptOnExit", "True", "on"},
      {"SaveStackonExit", "1", "on"},
      {"ShowStackLabels", "True", "on"},
      {"SaveVarsOnExit", "yes", "off"},
      {"PasteDelimeter", "Enter", "\r"},
      {"PasteDelimeter", "Return", "\r"},
      {"PasteDelimeter", "Spc", " "},
      {"PasteDelimeter", "SPACE", " "},
      {"PasteDelimeter", "space", "space"},
      {"PasteDelimeter", "Tab", "\t"},
      {"PasteDelimeter", "TAB", "\t"},
      {"PasteDelimeter", ",", ","},
      {"PasteDelimeter", "Comma", "Comma"},
      {"PasteDelimeter", "", ""},
      {"AngleMode", "Deg", "0"},
      {"AngleMode", "deg", "0"},
      {"AngleMode", "DEG", "0"},
      {"AngleMode", "DEGREES", "0"},
      {"AngleMode", "degrees", "1"},
      {"AngleMode", "Radians", "1"},
      {"AngleMode", "", "1"},
      {"StackHeight", "2047", "2047"},
      {"StackHeight", "2048", "50"},
      {"StackHeight", "0", "50"},
      {"StackHeight", "5", "5"},
      {"StackHeight", "-5", "50"},
      {"StackHeight", "abc", "50"},
      {"StackHeight", "99999", "50"},
      {"StackHeight", "", "50"},
      {"FixDigits", "15", "15"},
      {"FixDigits", "12", "12"},
      {"FixDigits", "20", "20"},
      {"FixDigits", "0", "0"},
      {"FixDigits", "-3", "0"},
      {"FixDigits", " 5", "0"},
      {"FixDigits", "", "0"},
      {"FixDigits", "x", "0"},
      {"FixDigits", "99999", "0"},
      // The longest text that fits the store's buffer reads; one more
      // character reads as missing and is put back as the default.
      {"PasteDelimeter", std::string(49, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
      {"PasteDelimeter", std::string(50, 'x'), " "},
  };
  for (const Case& c : cases) {
    StubPlatform platform;
    platform.settings = kDefaults;
    platform.settings[c.row] = c.text;
    platform.settingsKeyExists = true;
    Calc calc = BareCalc(platform);
    LoadSettings(calc);
    EXPECT_EQ(VariableOf(calc, c.row), c.variable) << c.row << " = \"" << c.text << "\"";
    // Loading leaves a text it refuses as it is: StackHeight "2048" runs as 50 but stays "2048" in
    // the store. Among these cases only the 50-character separator is replaced, by its default
    // "Space".
    EXPECT_EQ(platform.settings[c.row], c.text.size() < 50 ? c.text : "Space") << c.row;
    EXPECT_TRUE(platform.boxes.empty());
  }
}

// Compares the whole map, so a missing row and an extra one both fail. SettingsTable has to hold
// the text form as well, here "50" beside the numeric height.
TEST(SettingsStore, FirstRunWritesTheDefaults) {
  StubPlatform platform;
  Calc calc = BareCalc(platform);
  LoadSettings(calc);
  EXPECT_EQ(platform.settings, kDefaults);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_TRUE(calc.Showmenus);
  EXPECT_EQ(calc.PasteDelimeter, " ");
  EXPECT_EQ(calc.RadiansMode, 0);
  EXPECT_EQ(calc.stack.Height(), 50);
  EXPECT_TRUE(calc.BeeponError);
  EXPECT_FALSE(calc.SaveOnExit || calc.PromptOnExit || calc.SaveStackonExit ||
               calc.ShowStackLabels);
  EXPECT_EQ(calc.FixDigits, 0);
  EXPECT_TRUE(calc.SaveVarsOnExit);
  EXPECT_EQ(calc.SettingsTable[RowOf("StackHeight")].Name, "StackHeight");
  EXPECT_EQ(calc.SettingsTable[RowOf("StackHeight")].Value, "50");
}

// Each default is written separately, so a failing store shows one box for each row; the
// calculator still runs on the defaults.
TEST(SettingsStore, FirstRunOnAReadOnlyStoreReportsEachWrite) {
  StubPlatform platform;
  platform.settingsReadOnly = true;
  Calc calc = BareCalc(platform);
  LoadSettings(calc);
  EXPECT_EQ(platform.BoxesSaying("setvalue didn't work!"), static_cast<int>(AllSettings().size()));
  EXPECT_EQ(platform.boxes.front().title, "Quorvel 1.02");
  EXPECT_EQ(calc.stack.Height(), 50);
  EXPECT_TRUE(calc.SaveVarsOnExit);
}

// A single absent row is not a first run: the other rows are read as stored, and a failing write
// of the default shows no box, unlike in the test above.
TEST(SettingsStore, MissingValueIsPutBackQuietly) {
  for (bool readOnly : {false, true}) {
    StubPlatform platform;
    platform.settings = kDefaults;
    platform.settings.erase("ShowStackLabels");
    platform.settings["StackHeight"] = "80";
    platform.settings["Showmenus"] = "False";
    platform.settingsKeyExists = true;
    platform.settingsReadOnly = readOnly;
    Calc calc = BareCalc(platform);
    LoadSettings(calc);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_FALSE(calc.ShowStackLabels);
    EXPECT_EQ(calc.stack.Height(), 80);
    EXPECT_FALSE(calc.Showmenus);
    EXPECT_EQ(platform.settings.count("ShowStackLabels"), readOnly ? 0u : 1u);
    EXPECT_EQ(platform.settings["StackHeight"], "80");
  }
}

// A store that cannot be opened is silent on loading and gives a single box on saving, not one for
// each value as a read-only store does.
TEST(SettingsStore, UnavailableStoreRunsOnDefaultsAndSaveSaysSo) {
  StubPlatform platform;
  platform.settingsUnavailable = true;
  Calc calc = BareCalc(platform);
  LoadSettings(calc);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(calc.stack.Height(), 50);
  EXPECT_EQ(calc.SettingsTable[RowOf("Showmenus")].Value, "True");
  SaveSettings(calc);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            "Quorvel Couldn't save it's settings.  Make sure you have access to the registry");
  EXPECT_EQ(platform.boxes[0].buttons, MsgButtons::OK);
  EXPECT_TRUE(platform.settings.empty());
}

TEST(SettingsStore, ReadOnlyStoreAtSaveReportsEveryValue) {
  StubPlatform platform;
  platform.settings = kDefaults;
  platform.settingsKeyExists = true;
  Calc calc = BareCalc(platform);
  LoadSettings(calc);
  // Set only after loading, so that each box counted below comes from the save.
  platform.settingsReadOnly = true;
  SaveSettings(calc);
  EXPECT_EQ(platform.BoxesSaying("setvalue didn't work!"), static_cast<int>(AllSettings().size()));
  EXPECT_EQ(platform.settings, kDefaults);
}

TEST(SettingsStore, SaveThenLoadGivesTheSameSettings) {
  StubPlatform platform;
  Calc calc = BareCalc(platform);
  LoadSettings(calc);
  // Moves every flag, and below it the four other variables, away from the defaults; a row that
  // was not saved or not read back would then differ.
  for (const Setting& s : AllSettings())
    if (s.flag) calc.*s.flag = !(calc.*s.flag);
  calc.PasteDelimeter = "\t";
  calc.RadiansMode = 1;
  calc.stack.SetHeight(1024);
  calc.FixDigits = 7;
  SaveSettings(calc);
  EXPECT_EQ(platform.settings["PasteDelimeter"], "Tab");
  EXPECT_EQ(platform.settings["AngleMode"], "Radians");
  EXPECT_EQ(platform.settings["StackHeight"], "1024");
  EXPECT_EQ(platform.settings["Showmenus"], "False");

  // Works on the same platform, as the next start would, with fresh variables that have to be
  // filled from the store.
  Calc again = BareCalc(platform);
  LoadSettings(again);
  for (const auto& [row, text] : kDefaults)
    EXPECT_EQ(VariableOf(again, row), VariableOf(calc, row)) << row;
}

// Loading turns a stored name into its character and saving writes one fixed name for it: "Return"
// loads as "\r" and is saved as "Enter". A text that stands for no space, return or tab, such as
// ";", is saved as ",".
TEST(SettingsStore, SeparatorsComeBackAsSaved) {
  struct Case {
    const char* stored;
    const char* saved;
  } cases[] = {{"Return", "Enter"}, {"Enter", "Enter"}, {"Spc", "Space"}, {"TAB", "Tab"},
               {"Comma", ","},      {";", ","},         {",", ","}};
  for (const Case& c : cases) {
    StubPlatform platform;
    platform.settings = kDefaults;
    platform.settings["PasteDelimeter"] = c.stored;
    platform.settingsKeyExists = true;
    Calc calc = BareCalc(platform);
    LoadSettings(calc);
    SaveSettings(calc);
    EXPECT_EQ(platform.settings["PasteDelimeter"], c.saved) << c.stored;
  }
}

}  // namespace
}  // namespace quorvel::testing
