/*
 * Turns a form's outer size into its usable area in two passes over the top-level controls,
 * skipping menus.
 */
#include "core/window_frame.h"

#include <algorithm>

namespace quorvel {

namespace {

bool InMenus(const Control& c) {
  return c.kind == ControlKind::Menu || c.kind == ControlKind::MenuItem;
}

}  // namespace

bool MenuBarShown(const Form& form) {
  const Control* file = form.Find("mnufile");
  return file != nullptr && file->visible;
}

ClientArea WorkingArea(const Form& form) {
  const int menuTwips = MenuBarShown(form) ? kMenuBarTwips : 0;
  int height = form.height - kCaptionTwips - menuTwips;
  const int designedWidth = form.width - kBorderTwips;
  int width = designedWidth;
  int leftMargin = designedWidth;
  for (const Control& c : form.Controls())
    if (c.container.empty() && !InMenus(c)) leftMargin = std::min(leftMargin, c.left);
  for (const Control& c : form.Controls()) {
    if (!c.container.empty() || InMenus(c)) continue;
    // The main window keeps its designed height; other forms grow downwards to fit.
    if (form.name != "maincalc") height = std::max(height, c.top + c.height + kDialogMarginTwips);
    // With designedWidth 4910 and leftMargin 120, a control at 120 that is 4800 wide ends at 4920,
    // giving width 5040.
    if (c.left < designedWidth && c.left + c.width > designedWidth)
      width = std::max(width, c.left + c.width + leftMargin);
  }
  return {width, height};
}

}  // namespace quorvel
