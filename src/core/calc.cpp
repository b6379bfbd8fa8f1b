#include "core/calc.h"

namespace quorvel {

Calc::Calc(Platform& p) : platform(p) {
  BuildMainWindow(maincalc);
  BuildOptionsDialog(frmoptions);
  BuildAboutWindow(frmabout);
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
