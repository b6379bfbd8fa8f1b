// The About window: modal, one button that closes it.
#pragma once

namespace quorvel {

class Calc;

// Loads the window afresh and shows it modal with the focus on its button.
void OpenAbout(Calc& calc);
// Unloads it; the main window's focus goes back to ENTER so that the Enter
// key pushes at once.
void CloseAbout(Calc& calc);

}  // namespace quorvel
