#include "settings/settings_store.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/calc.h"
#include "core/stack_store.h"
#include "settings/settings_table.h"

namespace quorvel {

namespace {

// A value is read through a 50-byte buffer that also holds the terminating
// zero, so 49 characters is the longest text that reads; a longer one
// counts as missing.
constexpr std::size_t kLongestStoredText = 49;

constexpr const char* kSetValueFailed = "setvalue didn't work!";
constexpr const char* kCannotSave =
    "Quorvel Couldn't save it's settings.  Make sure you have access to the registry";

void ReadText(Calc& calc, const Setting& s, const std::string& text) {
  if (s.flag)
    calc.*s.flag = text == "True" || text == "1";
  else
    s.read(calc, text);
}

std::string TextOf(const Calc& calc, const Setting& s) {
  if (s.flag) return calc.*s.flag ? "True" : "False";
  return s.write(calc);
}

// One row of SettingsTable for each setting, named as the store names it.
void NameRows(Calc& calc) {
  const std::span<const Setting> settings = AllSettings();
  calc.SettingsTable.resize(settings.size());
  for (std::size_t row = 0; row < settings.size(); ++row)
    calc.SettingsTable[row].Name = settings[row].name;
}

// Writes the given rows of the table in one go, telling the user of each
// row that was not written when asked to.
enum class Failures { Reported, Quiet };
void WriteTableRows(Calc& calc, const std::vector<std::size_t>& rows, Failures failures) {
  Platform::SettingValues values;
  for (std::size_t row : rows)
    values.emplace_back(calc.SettingsTable[row].Name, calc.SettingsTable[row].Value);
  const std::vector<bool> written = calc.platform.SettingsSetAll(values);
  for (std::size_t i = 0; failures == Failures::Reported && i < values.size(); ++i)
    if (i >= written.size() || !written[i]) ShowBox(calc, kSetValueFailed);
}

// Opens the store, writes the settings that `chosen` picks from their
// variables and closes it, telling the user of each failure.
void WriteSettings(Calc& calc, bool (*chosen)(const Setting&)) {
  NameRows(calc);
  const std::span<const Setting> settings = AllSettings();
  std::vector<std::size_t> rows;
  for (std::size_t row = 0; row < settings.size(); ++row) {
    if (!chosen(settings[row])) continue;
    calc.SettingsTable[row].Value = TextOf(calc, settings[row]);
    rows.push_back(row);
  }
  Platform& p = calc.platform;
  bool existed = false;
  if (!p.SettingsOpen(existed)) {
    ShowBox(calc, kCannotSave);
    return;
  }
  WriteTableRows(calc, rows, Failures::Reported);
  p.SettingsClose();
}

}  // namespace

void LoadSettings(Calc& calc) {
  NameRows(calc);
  const std::span<const Setting> settings = AllSettings();
  Platform& p = calc.platform;
  bool existed = false;
  const bool opened = p.SettingsOpen(existed);
  std::vector<std::size_t> defaulted;  // rows whose default text goes to the store
  for (std::size_t row = 0; row < settings.size(); ++row) {
    SettingRow& r = calc.SettingsTable[row];
    std::string text;
    if (opened && existed && p.SettingsQuery(r.Name, text) && text.size() <= kLongestStoredText) {
      r.Value = text;
    } else {
      r.Value = settings[row].defaultText;
      if (opened) defaulted.push_back(row);
    }
  }
  // A missing (or unreadable) value is put back quietly; the first run
  // reports each default it could not write.
  if (!defaulted.empty())
    WriteTableRows(calc, defaulted, existed ? Failures::Quiet : Failures::Reported);
  for (std::size_t row = 0; row < settings.size(); ++row)
    ReadText(calc, settings[row], calc.SettingsTable[row].Value);
  if (opened) p.SettingsClose();
}

void SaveSettings(Calc& calc) {
  WriteSettings(calc, [](const Setting&) { return true; });
}

void SaveExitChoices(Calc& calc) {
  WriteSettings(calc, [](const Setting& s) { return s.exitChoice; });
}

}  // namespace quorvel
