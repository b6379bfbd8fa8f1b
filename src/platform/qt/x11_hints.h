// The one window hint Qt has no word for on an X11 desktop (nor on
// Windows): keeping the main window out of the task bar.  (Qt's own hints already ask for a
// fixed size and for no minimize, maximize or close function.)
#pragma once

class QWidget;

namespace quorvel {

// Asks the window manager to leave `window` out of the task bar.  Call it
// with mapped = false once the native window exists and
// before it is first shown (the state goes in with the map), and with
// mapped = true after it is shown (for window managers that read the
// state only from a request).  On Windows the window becomes a tool window
// before it is shown.  Does nothing elsewhere.
void KeepOutOfTaskBar(QWidget* window, bool mapped);

}  // namespace quorvel
