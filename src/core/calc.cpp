#include "core/calc.h"

namespace quorvel {

Calc::Calc(Platform& p) : platform(p) {
  BuildMainWindow(maincalc);
  BuildOptionsDialog(frmoptions);
  BuildAboutWindow(frmabout);
  StackValues.assign(static_cast<std::size_t>(StackHeight) + 1, 0.0);
  UndoValues.assign(static_cast<std::size_t>(StackHeight) + 1, 0.0);
  UserVars.assign(kMaxUserVars + 1, UserVar{});
}

bool Calc::Run(std::string_view name) {
  auto it = commands.find(std::string(name));
  if (it == commands.end()) return false;
  // Copy first: a command may register or replace commands while it runs.
  Command command = it->second;
  command(*this);
  return true;
}

}  // namespace quorvel
