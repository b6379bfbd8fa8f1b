/*
 * Keeps the table of named values and the drop-down of their names in step, and runs the commands
 * that store, recall, type and remove them. The table holds UserVarCount records followed by one
 * blank, so its size is the count plus one. Adding, removing and clearing restore that shape and
 * then rebuild the drop-down through ShowVarNames. Overwriting a value changes no name and needs
 * no rebuild. Store takes its name from the entry line, or from the drop-down when that line is
 * empty.
 */
#include "vars/user_vars.h"

#include <algorithm>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"
#include "entry/enter.h"

namespace quorvel {

namespace {

// Folds ASCII capitals only: 'B' (66) becomes 66 - 65 + 97 = 98, 'b'. Other bytes pass unchanged,
// and being unsigned, those above 0x7F sort after the letters.
unsigned char Folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

Control& Combo(Calc& calc) {
  return calc.Main("cmbvars");
}

// The one blank record after the stored ones.
void KeepOneBlank(Calc& calc) {
  // UserVarCount must already hold its new value. After a removal from five to four, the table is
  // sized to five and its last record blanked.
  calc.UserVars.resize(static_cast<std::size_t>(calc.UserVarCount) + 1);
  calc.UserVars.back() = UserVar{};
}

}  // namespace

bool IsAcceptableVarName(std::string_view name) {
  if (name.empty() || name.size() > kLongestVarName) return false;
  if (name == "e" || name == "E" || name == "+" || name == "-" || name == "%") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, a byte from 0x80 up would be negative and fail the test for control
    // bytes; as unsigned it passes, so names may hold UTF-8 text.
    const auto u = static_cast<unsigned char>(c);
    return u == '"' || u < 0x20 || u == 0x7F;
  });
}

int FindUserVar(const Calc& calc, std::string_view name) {
  // The blank record lies past the count, so an empty name does not match it.
  const int count = std::min<int>(calc.UserVarCount, static_cast<int>(calc.UserVars.size()));
  for (int i = 0; i < count; ++i)
    if (calc.UserVars[static_cast<std::size_t>(i)].Name == name) return i;
  return -1;
}

// The name must not refer into UserVars: the resize can move the records before the name is
// copied. A full table is left unchanged without a message.
void AppendUserVar(Calc& calc, const std::string& name, double value) {
  if (calc.UserVarCount >= kMaxUserVars) return;
  // With three stored there are now five records: index 3 takes the new variable and index 4 is
  // the blank.
  calc.UserVars.resize(static_cast<std::size_t>(calc.UserVarCount) + 2);
  calc.UserVars[static_cast<std::size_t>(calc.UserVarCount)] = UserVar{name, value};
  ++calc.UserVarCount;
  KeepOneBlank(calc);
  ShowVarNames(calc);
}

void ClearUserVars(Calc& calc) {
  calc.UserVarCount = 0;
  calc.UserVars.assign(1, UserVar{});
  ShowVarNames(calc);
}

bool RemoveVariable(Calc& calc, const std::string& name) {
  const int at = FindUserVar(calc, name);
  if (at < 0) return false;
  calc.UserVars.erase(calc.UserVars.begin() + at);
  // Lowered before KeepOneBlank, which sizes the table from it.
  --calc.UserVarCount;
  KeepOneBlank(calc);
  ShowVarNames(calc);
  return true;
}

void RecallVariable(Calc& calc) {
  // Copied: PushEntry redraws, and a name is compared against every record.
  const std::string name = Combo(calc).caption;
  // The loop goes on after a match, so records sharing a name are each pushed, in storing order. A
  // name that is not stored does nothing.
  for (int i = 0; i < calc.UserVarCount; ++i) {
    const UserVar& v = calc.UserVars[static_cast<std::size_t>(i)];
    if (v.Name != name) continue;
    PushEntry(calc, FormatGeneral(v.Value));
    ShowError(calc, "Variable Recalled", Sound::Silent);
  }
}

bool VarNameLess(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char fa = Folded(a[i]), fb = Folded(b[i]);
    if (fa != fb) return fa < fb;
  }
  // When one name begins the other, the shorter comes first, so "ab" stands before "ABC". The byte
  // comparison after it ties only identical names.
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

void ShowVarNames(Calc& calc) {
  Control& combo = Combo(calc);
  // The chosen row as its name and which of the rows of that name it is,
  // so that the choice stays on it wherever the name moves.
  std::string chosen;
  int sameBefore = -1;
  if (combo.listIndex >= 0 && combo.listIndex < static_cast<int>(combo.items.size())) {
    chosen = combo.items[static_cast<std::size_t>(combo.listIndex)];
    // Counts the equal names above the chosen row. With items a, x, x, x and row 3 chosen, the
    // answer is 2.
    sameBefore = static_cast<int>(
        std::count(combo.items.begin(), combo.items.begin() + combo.listIndex, chosen));
  }
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(std::max<int>(calc.UserVarCount, 0)));
  for (int i = 0; i < calc.UserVarCount && i < static_cast<int>(calc.UserVars.size()); ++i)
    names.push_back(calc.UserVars[static_cast<std::size_t>(i)].Name);
  // Stable: names that are the same keep storing order.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& x, const std::string& y) { return VarNameLess(x, y); });
  combo.items = std::move(names);
  combo.listIndex = -1;
  for (int row = 0; sameBefore >= 0 && row < static_cast<int>(combo.items.size()); ++row) {
    if (combo.items[static_cast<std::size_t>(row)] != chosen) continue;
    // Counts down over rows of the chosen name: starting from 2, the third such row is selected,
    // and the -1 left behind ends the loop.
    if (sameBefore-- == 0) combo.listIndex = row;
  }
  if (combo.listIndex < 0) combo.caption.clear();
}

void StoreCommand(Calc& calc) {
  // ENTER comes first because it can change both the stack and the entry line, which the tests
  // below rely on. What it leaves in the line is taken as the name.
  EnterCommand(calc);
  calc.Focus("btnenter");
  if (calc.stack.Depth() <= 0) {
    ShowError(calc, "Store error: Not enough Arguments!");
    return;
  }
  if (!calc.Entry().empty()) {
    const std::string name = calc.Entry();
    if (calc.UserVarCount >= kMaxUserVars) {
      ShowError(calc, "Too many User Variables!  (Maximum " + std::to_string(kMaxUserVars) + " ).");
      calc.Entry().clear();
      return;
    }
    // Each refusal returns before PopValue, so the value stays on the stack. A name refused here
    // also stays in the entry line, where it can be corrected.
    if (!IsAcceptableVarName(name)) {
      ShowError(calc, "Invalid Variable Name!");
      return;
    }
    const int at = FindUserVar(calc, name);
    const double value = PopValue(calc, 0, PopMode::Remove);
    calc.Entry().clear();
    if (at >= 0) {
      calc.UserVars[static_cast<std::size_t>(at)].Value = value;
      ShowError(calc, "Variable " + name + "Overwritten.", Sound::Silent);
      return;
    }
    // AppendUserVar drops a variable silently when the table is full, so the limit has to be
    // tested before the value is popped.
    AppendUserVar(calc, name, value);
    ShowError(calc, "Stored variable " + name + ".", Sound::Silent);
    return;
  }
  const std::string name = Combo(calc).caption;
  if (name.empty()) {
    ShowError(calc, "Store error: No variable Name supplied!");
    return;
  }
  const int at = FindUserVar(calc, name);
  if (at < 0) return;
  calc.UserVars[static_cast<std::size_t>(at)].Value = PopValue(calc, 0, PopMode::Remove);
  calc.Entry().clear();
  ShowError(calc, "Variable " + name + " Overwritten", Sound::Silent);
}

void EnterVarCommand(Calc& calc) {
  RecallVariable(calc);
}

void ClearVarCommand(Calc& calc) {
  Control& combo = Combo(calc);
  // The chosen row is the one that goes, so nothing is chosen afterwards.
  const std::string name = combo.caption;
  if (FindUserVar(calc, name) >= 0) {
    // Cleared first so that ShowVarNames finds no choice to restore; otherwise a second record of
    // the same name would become the chosen one.
    combo.listIndex = -1;
    RemoveVariable(calc, name);
    ShowError(calc, "Variable Removed", Sound::Silent);
  } else {
    ShowError(calc, "Remove: Variable not found");
  }
  calc.Focus("btnenter");
}

void TypeVarCommand(Calc& calc) {
  // The space goes in even when nothing is selected ("3" becomes "3 ");
  // ENTER trims it again.
  std::string& entry = calc.Entry();
  // Separates the name from what is already typed, so "3" and the name "x" give "3 x". The name is
  // only added as text; nothing is recalled here.
  if (!entry.empty()) entry += ' ';
  entry += Combo(calc).caption;
  calc.Focus("btnenter");
}

void ClearAllVarsCommand(Calc& calc) {
  ClearUserVars(calc);
  ShowError(calc, "All User Variables Cleared.", Sound::Silent);
}

}  // namespace quorvel
