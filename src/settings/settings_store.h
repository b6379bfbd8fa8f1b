// The settings kept between runs: the named texts of the settings table
// (settings_table.h) in the platform's settings store, read once at
// start-up and written once at exit.
#pragma once

namespace quorvel {

class Calc;

// Fills SettingsTable and every setting from the store, writing the
// defaults on the first run and any value found missing.  Never fails:
// without a store the run goes on the defaults.
void LoadSettings(Calc& calc);

// Writes every setting; failures are reported in message boxes and the
// remaining values are written regardless.
void SaveSettings(Calc& calc);

// Writes only the exit choices, in one opening of the store and with the
// same reports.  The exit uses it when the user chose not to save the
// settings, so that the exit choices themselves are remembered.
void SaveExitChoices(Calc& calc);

}  // namespace quorvel
