// "stack.dat": the stack kept between runs as text, a count line and then
// one value per line, level 1 first, every line ended by CR LF.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

class Calc;

// The file's place: the data folder joined with "stack.dat".
std::string StackFilePath(Calc& calc);

// Writes levels 1..count to the stack file in one atomic step, so that a
// failure part-way leaves the previous file as it was.  False when count is
// outside 0..StackHeight (nothing is touched then) or the write failed.
bool SaveStackFile(Calc& calc, std::int16_t count);

// Reads the file at `path` onto an empty or filled stack.  The stack is
// either replaced by the whole file or left as it was: a missing file, one
// that holds more values than the capacity, and a damaged one are each
// reported in a message box.  Rebuilds the list after a load.
bool LoadStackFile(Calc& calc, const std::string& path);

}  // namespace quorvel
