// The user variables: up to 200 named values beside the stack, the drop-down
// `cmbvars` that lists their names, and the commands of the Variables frame.
//
// The table keeps storing order; the drop-down keeps its own alphabetical
// order.  The two are matched by name, never by position.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

class Calc;

// The longest name, in bytes, that the table takes: 200 variables of such
// names and the longest values still make a variables file the program
// reads back, so every table Store can build can be saved.
inline constexpr std::size_t kLongestVarName = 5000;

// True for a name the table may hold: not empty, at most kLongestVarName
// bytes, not one of the texts ENTER reads as part of a number or an
// operation ("e", "E", "+", "-", "%"), and free of what the variables file
// cannot carry back: a double quote would end the quoted name early, a line
// break would split the record, and other control bytes are what a damaged
// file holds, so the reader refuses them.
bool IsAcceptableVarName(std::string_view name);

// Index of the first stored variable of that name (compared byte for byte),
// or -1.
int FindUserVar(const Calc& calc, std::string_view name);

// Appends a variable to the table, keeping one blank record after it.  The
// caller has checked the limit.
void AppendUserVar(Calc& calc, const std::string& name, double value);

// Empties the table, one blank record left.
void ClearUserVars(Calc& calc);

// Removes the first variable of that name, later ones moving down one place.
// Answers false when none has it.
bool RemoveVariable(Calc& calc, const std::string& name);

// Pushes the value of the variable selected in `cmbvars`.
void RecallVariable(Calc& calc);

// The drop-down's own ordering: letters compared without regard to case,
// and names that differ only in case ordered by their bytes, so "a" < "A"
// is decided the same way every time ("A" before "a").
bool VarNameLess(std::string_view a, std::string_view b);

// `cmbvars` lists the table's names in that order.  Its one writer: every
// change to the table ends here.  The chosen row stays on the name it was
// on; when that name has gone, nothing is chosen.
void ShowVarNames(Calc& calc);

// The commands of the Variables frame.
void StoreCommand(Calc& calc);         // btnstore
void EnterVarCommand(Calc& calc);      // btnentervar1
void ClearVarCommand(Calc& calc);      // btnclearvar1
void TypeVarCommand(Calc& calc);       // btntypevar1
void ClearAllVarsCommand(Calc& calc);  // btnclear_all_vars

}  // namespace quorvel
