// The menu bar: File, Edit and Tools, shown or hidden together.
#pragma once

namespace quorvel {

class Calc;

// Hides (hide = true) or shows the three menus.  The window's outer height
// changes by the bar's 240 twips only when the bar's visibility changes,
// so the working area below it keeps its size.
void ShowMenuBar(Calc& calc, bool hide);

}  // namespace quorvel
