#include "core/menu_bar.h"

#include "core/calc.h"

namespace quorvel {

namespace {

constexpr int kMenuBarHeight = 240;
constexpr const char* kMenus[] = {"mnufile", "mnuedit", "mnutools"};

}  // namespace

void ShowMenuBar(Calc& calc, bool hide) {
  Form& w = calc.maincalc;
  // The File menu stands for the whole bar.
  const bool shown = w["mnufile"].visible;
  if (hide && shown) w.height -= kMenuBarHeight;
  if (!hide && !shown) w.height += kMenuBarHeight;
  for (const char* menu : kMenus) w[menu].visible = !hide;
}

}  // namespace quorvel
