// Closing a window on a Wayland desktop without leaving the keyboard with
// no one.  Elsewhere it is a plain hide.
#pragma once

class QWidget;

namespace quorvel {

// Hides `window` so that the compositor hands the keyboard to the window
// below at once.  weston fades a closed window out and keeps the keyboard
// from every window until the fade ends (about a second, in which typed
// keys are lost); a window that shows nothing any more when it goes is
// taken away at once, without a fade.
void HideHandingOnTheKeyboard(QWidget* window);

}  // namespace quorvel
