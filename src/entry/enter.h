// ENTER: moves what the entry line holds onto the stack, one value, several
// values separated by spaces, or variable names replaced by their values;
// with an empty entry line it duplicates level 1 as displayed.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

class Calc;

// The ENTER command (btnenter), also run by most commands before they take
// their operands.
void EnterCommand(Calc& calc);

// Pushes every space-separated piece of `text`, left to right.  `pos` is
// the 1-based position of its first space.  A loop, so a pasted column of
// any length cannot exhaust the process stack.
int EnterEntries(Calc& calc, std::string text, std::size_t pos);

// Replaces whole-word variable names on `line` by their values, in table
// order, examining only the first occurrence of each name.
std::string SubstituteVariables(const Calc& calc, std::string line);

}  // namespace quorvel
