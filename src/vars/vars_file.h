// "vars.dat": the user variables between runs.  A count line, then one line
// per variable in table order: the name in double quotes, a comma and the
// value as the general number text; every line ends with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class Calc;
struct UserVar;

// The file's full path: "vars.dat" in the platform's data folder.
std::string VarsFilePath(Calc& calc);

// The whole file for records 0..count-1 of the table.
std::string VarsFileText(const std::vector<UserVar>& vars, int count);

// Writes records 0..count-1 in one atomic write, so that a failure leaves
// any previous file whole.  False when count does not fit the table or the
// write failed.
bool SaveVarsFile(Calc& calc, std::int16_t count);

// What a reading of the file found.  `announced` is the count line, -1 when
// it is no whole number from 0 up.  `records` holds every record that read
// whole, up to the first that did not; none are read when more are
// announced than `limit`.  `damaged` tells that the file stopped short of
// its count or its count could not be read.
struct VarsFileContents {
  int announced = -1;
  std::vector<UserVar> records;
  bool damaged = false;
};
VarsFileContents ReadVarsText(std::string_view text, int limit);

// Appends the file's records to the table and their names to `cmbvars`.
// True when every announced record was read.
bool LoadVarsFile(Calc& calc, const std::string& path);

// The buttons "Save To File" (btnsavevars) and "Load From File" (btnloadvars).
void SaveVarsCommand(Calc& calc);
void LoadVarsCommand(Calc& calc);

}  // namespace quorvel
