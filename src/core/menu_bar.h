// The menu bar: File, Edit and Tools, shown or hidden together.  Start-up,
// the options dialog and F6 all show it as Showmenus says, so it lives with
// the main window's model where each of them can reach it.
#pragma once

namespace quorvel {

class Calc;

// Hides (hide = true) or shows the three menus.  The window's outer height
// changes by the bar's 240 twips only when the bar's visibility changes,
// so the working area below it keeps its size.
void ShowMenuBar(Calc& calc, bool hide);

}  // namespace quorvel
