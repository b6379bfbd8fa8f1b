/*
 * Opens and closes the About window by setting its state directly; opening rebuilds its contents
 * first, closing clears its focus.
 */
#include "shell/about.h"

#include "core/calc.h"

namespace quorvel {

void OpenAbout(Calc& calc) {
  BuildAboutWindow(calc.frmabout);
  calc.frmabout.loaded = true;
  calc.frmabout.visible = true;
  calc.frmabout.modal = true;
  calc.frmabout.focus = "btnok";
}

void CloseAbout(Calc& calc) {
  calc.frmabout.visible = false;
  calc.frmabout.loaded = false;
  calc.frmabout.focus.clear();
  calc.Focus("btnenter");
}

}  // namespace quorvel
