// The application's style: the desktop's own, with two changes.
//
// The focused control always shows a dotted focus frame.  Qt's styles draw
// it only after the focus was moved with the keyboard, and Tab belongs to
// the calculator; since Enter presses the focused button, a user must be
// able to see which one that is.
//
// The icon every menu bar asks for when it is made (the arrow of the button
// it shows only when its menus do not fit) is loaded the first time it is
// drawn.  Loading it at once starts the icon theme and reads the
// image-format plugins, a good part of the start-up time, for a button the
// main window never shows.
#pragma once

namespace quorvel {

// Puts the style in place once; later calls leave it as it is.
void InstallProgramStyle();

}  // namespace quorvel
