// The window hints Qt has no word for on an X11 desktop.  Elsewhere (on a
// Wayland desktop, say) they do nothing, and say nothing.
#pragma once

class QWidget;

namespace quorvel {

// Starts the look-ups the hints need, so that setting them later does not
// wait on the X server.  Optional: the hints ask for themselves otherwise.
void PrepareWindowHints();

// Asks the window manager for a title bar without a minimize or maximize
// button, with a close button only when `closeBox`.  Qt's own hints for a
// title-only window name the functions but no decorations, which some
// window managers (openbox) read as "all buttons".  Call it once the
// native window exists and before it is first shown.
void AskForTitleBarButtons(QWidget* window, bool closeBox);

// Asks the window manager to leave `window` out of the task bar.  Call it
// BeforeMap once the native window exists and before it is first shown
// (the state goes in with the map), and AfterMap after it is shown (for
// window managers that read the state only from a request).  Does nothing
// elsewhere.
enum class Mapping { BeforeMap, AfterMap };
void KeepOutOfTaskBar(QWidget* window, Mapping when);

}  // namespace quorvel
