/*
 * Applies Showmenus to the main window's three menus and its height, taking the visibility of
 * mnufile as the record of the current state.
 */
#include "core/menu_bar.h"

#include "core/accessible.h"
#include "core/calc.h"

namespace quorvel {

namespace {

constexpr const char* kMenus[] = {"mnufile", "mnuedit", "mnutools"};

}  // namespace

void ShowMenuBar(Calc& calc) {
  Form& w = calc.maincalc;
  const bool show = calc.Showmenus;
  // Read before the loop below overwrites mnufile's flag, or the height would never change.
  const bool shown = MenuBarShown(w);
  if (!show && shown) w.height -= kMenuBarTwips;
  if (show && !shown) w.height += kMenuBarTwips;
  for (const char* menu : kMenus) w[menu].visible = show;
}

bool MenuBarShown(const Form& mainWindow) {
  // The File menu stands for the whole bar.
  const Control* file = mainWindow.Find("mnufile");
  return file != nullptr && file->visible;
}

}  // namespace quorvel
