#include "settings/settings_store.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"

namespace quorvel {

namespace {

struct RowSpec {
  const char* name;
  const char* defaultText;
};

constexpr std::array<RowSpec, kSettingRows> kRows = {{
    {"Showmenus", "True"},
    {"PasteDelimeter", "Space"},
    {"AngleMode", "Degrees"},
    {"StackHeight", "50"},
    {"BeeponError", "True"},
    {"SaveOnExit", "False"},
    {"PromptOnExit", "False"},
    {"SaveStackonExit", "False"},
    {"FixDigits", "0"},
    {"ShowStackLabels", "False"},
    {"SaveVarsOnExit", "True"},
}};

// A value is read through a 50-byte buffer that also holds the terminating
// zero, so 49 characters is the longest text that reads; a longer one
// counts as missing.
constexpr std::size_t kLongestStoredText = 49;

constexpr const char* kSetValueFailed = "setvalue didn't work!";
constexpr const char* kCannotSave =
    "Quorvel Couldn't save it's settings.  Make sure you have access to the registry";

bool ReadBool(const std::string& text) {
  return text == "True" || text == "1";
}

std::string ReadSeparator(const std::string& text) {
  if (text == "Enter" || text == "Return") return "\r";
  if (text == "Spc" || text == "Space" || text == "SPACE") return " ";
  if (text == "Tab" || text == "TAB") return "\t";
  return text;
}

std::int16_t ReadAngleMode(const std::string& text) {
  for (std::string_view degrees : {"Deg", "deg", "DEG", "Degrees", "DEGREES"})
    if (text == degrees) return 0;
  return 1;
}

std::int16_t ReadStackHeight(const std::string& text) {
  std::optional<std::int16_t> v = ParseInt16(text);
  if (v && *v > 0 && *v < 2048) return *v;
  return 50;
}

// Only texts that sort after "0" are taken as digits: that keeps out the
// empty text, "0" itself and anything that starts with a sign or a space.
std::int16_t ReadFixDigits(const std::string& text) {
  if (!(text > std::string("0"))) return 0;
  return ParseInt16(text).value_or(0);
}

void ApplyTexts(Calc& calc) {
  auto text = [&](std::size_t row) -> const std::string& { return calc.SettingsTable[row].Value; };
  calc.Showmenus = ReadBool(text(kRowShowmenus));
  calc.PasteDelimeter = ReadSeparator(text(kRowPasteDelimeter));
  calc.RadiansMode = ReadAngleMode(text(kRowAngleMode));
  calc.stack.SetHeight(ReadStackHeight(text(kRowStackHeight)));
  calc.BeeponError = ReadBool(text(kRowBeeponError));
  calc.SaveOnExit = ReadBool(text(kRowSaveOnExit));
  calc.PromptOnExit = ReadBool(text(kRowPromptOnExit));
  calc.SaveStackonExit = ReadBool(text(kRowSaveStackonExit));
  calc.FixDigits = ReadFixDigits(text(kRowFixDigits));
  calc.ShowStackLabels = ReadBool(text(kRowShowStackLabels));
  calc.SaveVarsOnExit = ReadBool(text(kRowSaveVarsOnExit));
}

const char* BoolText(bool on) {
  return on ? "True" : "False";
}

std::string SeparatorText(const std::string& separator) {
  if (separator == "\r") return "Enter";
  if (separator == " ") return "Space";
  if (separator == "\t") return "Tab";
  return ",";
}

std::string TextOf(const Calc& calc, std::size_t row) {
  switch (row) {
    case kRowShowmenus:
      return BoolText(calc.Showmenus);
    case kRowPasteDelimeter:
      return SeparatorText(calc.PasteDelimeter);
    case kRowAngleMode:
      return calc.RadiansMode == 0 ? "Degrees" : "Radians";
    case kRowStackHeight:
      return std::to_string(calc.stack.Height());
    case kRowBeeponError:
      return BoolText(calc.BeeponError);
    case kRowSaveOnExit:
      return BoolText(calc.SaveOnExit);
    case kRowPromptOnExit:
      return BoolText(calc.PromptOnExit);
    case kRowSaveStackonExit:
      return BoolText(calc.SaveStackonExit);
    case kRowFixDigits:
      return std::to_string(calc.FixDigits);
    case kRowShowStackLabels:
      return BoolText(calc.ShowStackLabels);
    case kRowSaveVarsOnExit:
      return BoolText(calc.SaveVarsOnExit);
    default:
      return {};
  }
}

// Writes the given rows of the table in one go, telling the user of each
// row that was not written when `report` is set.
void WriteTableRows(Calc& calc, std::span<const std::size_t> rows, bool report) {
  Platform::SettingValues values;
  for (std::size_t row : rows)
    values.emplace_back(calc.SettingsTable[row].Name, calc.SettingsTable[row].Value);
  const std::vector<bool> written = calc.platform.SettingsSetAll(values);
  for (std::size_t i = 0; report && i < values.size(); ++i)
    if (i >= written.size() || !written[i]) ShowBox(calc, kSetValueFailed);
}

// Opens the store, writes the given rows from the variables and closes it,
// telling the user of each failure.
void WriteRows(Calc& calc, std::span<const std::size_t> rows) {
  for (std::size_t row : rows) {
    calc.SettingsTable[row].Name = kRows[row].name;
    calc.SettingsTable[row].Value = TextOf(calc, row);
  }
  Platform& p = calc.platform;
  bool existed = false;
  if (!p.SettingsOpen(existed)) {
    ShowBox(calc, kCannotSave);
    return;
  }
  WriteTableRows(calc, rows, true);
  p.SettingsClose();
}

}  // namespace

void LoadSettings(Calc& calc) {
  for (std::size_t row = 0; row < kSettingRows; ++row)
    calc.SettingsTable[row].Name = kRows[row].name;

  Platform& p = calc.platform;
  bool existed = false;
  const bool opened = p.SettingsOpen(existed);
  std::vector<std::size_t> defaulted;  // rows whose default text goes to the store
  for (std::size_t row = 0; row < kSettingRows; ++row) {
    SettingRow& r = calc.SettingsTable[row];
    std::string text;
    if (opened && existed && p.SettingsQuery(r.Name, text) && text.size() <= kLongestStoredText) {
      r.Value = text;
    } else {
      r.Value = kRows[row].defaultText;
      if (opened) defaulted.push_back(row);
    }
  }
  // A missing (or unreadable) value is put back quietly; the first run
  // reports each default it could not write.
  if (!defaulted.empty()) WriteTableRows(calc, defaulted, !existed);
  ApplyTexts(calc);
  if (opened) p.SettingsClose();
}

void SaveSettings(Calc& calc) {
  std::array<std::size_t, kSettingRows> all{};
  for (std::size_t row = 0; row < kSettingRows; ++row) all[row] = row;
  WriteRows(calc, all);
}

void SaveSettingRows(Calc& calc, std::span<const std::size_t> rows) {
  for (std::size_t row : rows)
    if (row >= kSettingRows) return;
  WriteRows(calc, rows);
}

}  // namespace quorvel
