// The menu bar: File, Edit and Tools, shown or hidden together as
// Showmenus says.  Start-up, the options dialog and F6 all set Showmenus
// and then show the bar by it, so it lives with the main window's model
// where each of them can reach it.
#pragma once

namespace quorvel {

class Calc;
class Form;

// Shows the three menus while Showmenus is set and hides them otherwise.
// The window's outer height changes by the bar's kMenuBarTwips only when
// the bar's visibility changes, so the working area below it keeps its size.
void ShowMenuBar(Calc& calc);

// Whether the main window shows its menu bar: what a renderer draws and
// the working area leaves room for.
bool MenuBarShown(const Form& mainWindow);

}  // namespace quorvel
