// The settings kept between runs: eleven named texts in the platform's
// settings store, read once at start-up and written once at exit.
#pragma once

#include <cstddef>
#include <span>

namespace quorvel {

class Calc;

// Row numbers of SettingsTable, in the order the settings are read and
// written.
enum SettingRowIndex : std::size_t {
  kRowShowmenus = 0,
  kRowPasteDelimeter,
  kRowAngleMode,
  kRowStackHeight,
  kRowBeeponError,
  kRowSaveOnExit,
  kRowPromptOnExit,
  kRowSaveStackonExit,
  kRowFixDigits,
  kRowShowStackLabels,
  kRowSaveVarsOnExit,
  kSettingRows
};

// Fills SettingsTable and every setting variable from the store, writing
// the defaults on the first run and any value found missing.  Never fails:
// without a store the run goes on the defaults.
void LoadSettings(Calc& calc);

// Writes all eleven settings from the variables; failures are reported in
// message boxes and the remaining values are written regardless.
void SaveSettings(Calc& calc);

// Writes only the given rows (row numbers below) from their variables, in
// one opening of the store and with the same reports.  The exit uses it when
// the user chose not to save the settings, so that the exit choices
// themselves are remembered.
void SaveSettingRows(Calc& calc, std::span<const std::size_t> rows);

}  // namespace quorvel
