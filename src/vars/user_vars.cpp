#include "vars/user_vars.h"

#include <algorithm>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"
#include "entry/enter.h"

namespace quorvel {

namespace {

unsigned char Folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

Control& Combo(Calc& calc) { return calc.Main("cmbvars"); }

// The one blank record after the stored ones.
void KeepOneBlank(Calc& calc) {
  calc.UserVars.resize(static_cast<std::size_t>(calc.UserVarCount) + 1);
  calc.UserVars.back() = UserVar{};
}

}  // namespace

bool IsAcceptableVarName(std::string_view name) {
  if (name.empty()) return false;
  if (name == "e" || name == "E" || name == "+" || name == "-" || name == "%") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == '"' || u < 0x20 || u == 0x7F;
  });
}

int FindUserVar(const Calc& calc, std::string_view name) {
  const int count = std::min<int>(calc.UserVarCount, static_cast<int>(calc.UserVars.size()));
  for (int i = 0; i < count; ++i)
    if (calc.UserVars[static_cast<std::size_t>(i)].Name == name) return i;
  return -1;
}

void AppendUserVar(Calc& calc, const std::string& name, double value) {
  if (calc.UserVarCount >= kMaxUserVars) return;
  calc.UserVars.resize(static_cast<std::size_t>(calc.UserVarCount) + 2);
  calc.UserVars[static_cast<std::size_t>(calc.UserVarCount)] = UserVar{name, value};
  ++calc.UserVarCount;
  KeepOneBlank(calc);
  AddComboName(Combo(calc), name);
}

void ClearUserVars(Calc& calc) {
  calc.UserVarCount = 0;
  calc.UserVars.assign(1, UserVar{});
  Control& combo = Combo(calc);
  combo.items.clear();
  combo.listIndex = -1;
  combo.caption.clear();
}

bool RemoveVariable(Calc& calc, const std::string& name) {
  const int at = FindUserVar(calc, name);
  if (at < 0) return false;
  calc.UserVars.erase(calc.UserVars.begin() + at);
  --calc.UserVarCount;
  KeepOneBlank(calc);
  return true;
}

void RecallVariable(Calc& calc) {
  // Copied: PushEntry redraws, and a name is compared against every record.
  const std::string name = Combo(calc).caption;
  for (int i = 0; i < calc.UserVarCount; ++i) {
    const UserVar& v = calc.UserVars[static_cast<std::size_t>(i)];
    if (v.Name != name) continue;
    PushEntry(calc, FormatGeneral(v.Value));
    ShowError(calc, "Variable Recalled", false);
  }
}

bool VarNameLess(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char fa = Folded(a[i]), fb = Folded(b[i]);
    if (fa != fb) return fa < fb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

void AddComboName(Control& combo, const std::string& name) {
  auto at = std::upper_bound(combo.items.begin(), combo.items.end(), name,
                             [](const std::string& x, const std::string& y) { return VarNameLess(x, y); });
  const int row = static_cast<int>(at - combo.items.begin());
  combo.items.insert(at, name);
  if (combo.listIndex >= row) ++combo.listIndex;
}

void RemoveComboRow(Control& combo, int row) {
  if (row < 0 || row >= static_cast<int>(combo.items.size())) return;
  combo.items.erase(combo.items.begin() + row);
  if (combo.listIndex == row) {
    combo.listIndex = -1;
    combo.caption.clear();
  } else if (combo.listIndex > row) {
    --combo.listIndex;
  }
}

void StoreCommand(Calc& calc) {
  EnterCommand(calc);
  calc.Focus("btnenter");
  if (calc.StackDepth <= 0) {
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
    if (!IsAcceptableVarName(name)) {
      ShowError(calc, "Invalid Variable Name!");
      return;
    }
    const int at = FindUserVar(calc, name);
    const double value = PopValue(calc, 0, true);
    calc.Entry().clear();
    if (at >= 0) {
      calc.UserVars[static_cast<std::size_t>(at)].Value = value;
      ShowError(calc, "Variable " + name + "Overwritten.", false);
      return;
    }
    AppendUserVar(calc, name, value);
    ShowError(calc, "Stored variable " + name + ".", false);
    return;
  }
  const std::string name = Combo(calc).caption;
  if (name.empty()) {
    ShowError(calc, "Store error: No variable Name supplied!");
    return;
  }
  const int at = FindUserVar(calc, name);
  if (at < 0) return;
  calc.UserVars[static_cast<std::size_t>(at)].Value = PopValue(calc, 0, true);
  calc.Entry().clear();
  ShowError(calc, "Variable " + name + " Overwritten", false);
}

void EnterVarCommand(Calc& calc) { RecallVariable(calc); }

void ClearVarCommand(Calc& calc) {
  Control& combo = Combo(calc);
  if (RemoveVariable(calc, combo.caption)) {
    RemoveComboRow(combo, combo.listIndex);
    ShowError(calc, "Variable Removed", false);
  } else {
    ShowError(calc, "Remove: Variable not found");
  }
  calc.Focus("btnenter");
}

void TypeVarCommand(Calc& calc) {
  // The space goes in even when nothing is selected ("3" becomes "3 ");
  // ENTER trims it again.
  std::string& entry = calc.Entry();
  if (!entry.empty()) entry += ' ';
  entry += Combo(calc).caption;
  calc.Focus("btnenter");
}

void ClearAllVarsCommand(Calc& calc) {
  ClearUserVars(calc);
  ShowError(calc, "All User Variables Cleared.", false);
}

}  // namespace quorvel
