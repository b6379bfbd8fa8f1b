#include "core/menu_bar.h"

#include "core/calc.h"
#include "core/number_text.h"

namespace quorvel {

namespace {

constexpr int kMenuBarHeight = 240;
constexpr const char* kMenus[] = {"mnufile", "mnuedit", "mnutools"};

// The window's place as whole 16-bit twips; a value that would not fit is
// left as it stands rather than wrapped.
int Rounded16(int value) {
  std::optional<std::int16_t> r = RoundToInt16(static_cast<double>(value));
  return r ? *r : value;
}

}  // namespace

void ShowMenuBar(Calc& calc, bool hide) {
  Form& w = calc.maincalc;
  const int left = Rounded16(w.left), top = Rounded16(w.top), width = Rounded16(w.width);
  int height = Rounded16(w.height);
  // The File menu stands for the whole bar.
  const bool shown = w["mnufile"].visible;
  if (hide && shown) height -= kMenuBarHeight;
  if (!hide && !shown) height += kMenuBarHeight;
  for (const char* menu : kMenus) w[menu].visible = !hide;
  w.left = left;
  w.top = top;
  w.width = width;
  w.height = height;
}

}  // namespace quorvel
