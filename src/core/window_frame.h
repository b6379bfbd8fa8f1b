// The working area of a window: what is left of a Form's designed outer
// size once the frame, the title bar and the menu bar are taken off, grown
// where the design cuts its own controls.  Every renderer sizes its windows
// by this, so that the windows come out alike on every desktop.
#pragma once

#include "core/model.h"

namespace quorvel {

// The frame the designed outer sizes include: a border of kBorderTwips
// across, a title bar with borders of kCaptionTwips down, and a menu bar
// of kMenuBarTwips when it shows.
inline constexpr int kBorderTwips = 90;
inline constexpr int kCaptionTwips = 360;
inline constexpr int kMenuBarTwips = 240;
// The room left below a dialog's lowest control.
inline constexpr int kDialogMarginTwips = 120;

struct ClientArea {
  int width = 0;   // twips
  int height = 0;  // twips, the menu bar not included
};

// True when the form has a menu bar and it shows.
bool MenuBarShown(const Form& form);

// The working area of `form` below its menu bar.  The dialogs' designed
// heights leave their lowest buttons partly below the edge, and the
// designed widths cut a few twips off the lines and panels that reach the
// right edge: such a window grows until every control shows whole, with
// the margin on the right that its controls keep on the left.  A control
// that starts beyond the right edge is one kept out of view on purpose.
ClientArea WorkingArea(const Form& form);

}  // namespace quorvel
