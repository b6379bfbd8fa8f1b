// The calculator as a renderer sees it: how to make one, start it, feed it
// the user's events and draw it.
//
// This is the composition root, the one place that knows every subsystem
// and puts a calculator together from them.  main() with the Qt window,
// quorvel-script, the tests, the fuzzers and the benchmarks all make their
// calculator here, so there is one way to make one.  The other direction,
// the calls the calculator makes out of the library, is src/platform/
// platform.h.
//
// The contract, in order:
//
//  1. Make.  The renderer owns a Platform and calls MakeCalculator with it;
//     the Calc keeps a reference, so the Platform outlives the Calc.  The
//     renderer may now build its widgets from the model (nothing is shown:
//     every Form's `visible` is false) and may put settings and files in
//     place.
//  2. Start.  Startup once, then draw.  Start-up may show message boxes
//     through the Platform (a missing data file); a renderer that wants its
//     window on the screen under the box draws before each box
//     (QtPlatform::beforeMessage does).
//  3. Events.  For each thing the user does, one call of core/events.h:
//       a click on a button, check box, option button or menu item: Click
//         (the library ticks the box or chooses the option itself; the
//         widget only follows the model when it draws);
//       a key on the main window or the About window: KeyStroke, with the
//         key-down code, its modifiers and the character it types (the
//         window sees every key first; Alt combinations stay with the
//         renderer for the menus' access keys);
//       a key on a dialog that the dialog's own fields do not take: Enter
//         and Esc are clicks on the Form's DefaultButton and CancelButton;
//       the user's selection in the stack list: SelectRows;
//       a row chosen in a drop-down: ChooseItem; a text box edited: SetText;
//       a dialog becoming the active window: ActivateForm;
//       the window manager's close request: CloseForm (only for a Form
//         whose `closeBox` is set, and for the main window).
//     Events run one at a time, each to its end, on the thread that made the
//     Calc.  An event that arrives while another runs (a window activated
//     under a message box) is put off until that one returns.
//  4. Draw.  After each event the renderer brings its widgets up to date
//     from the model and nothing else:
//       calc.maincalc, calc.frmoptions, calc.frmabout: each Form's place,
//         caption, `visible`, `modal`, `closeBox`, `focus` and its Controls
//         (caption, place, visible, enabled, checked, items, listIndex, ...);
//         a Form that turns visible is drawn afresh from its Controls;
//       calc.lststack: the rows through StackList::TakeChanges (a list of
//         inserted, removed and rewritten rows, or a reset to redraw all),
//         the selected flags when `selectionGeneration` moved, `current`
//         and `top`;
//       calc.messageGeneration: when it moved, the message line was written
//         again (also with the same text), so a screen reader should hear it;
//       calc.ended: the calculator has ended (Exit, or the close request of
//         the main window); the renderer closes every window and sends no
//         further event.  The Platform's EndProcess has been called.
//     The renderer keeps no state of its own beyond what it needs to change
//     only what changed.
#pragma once

#include "core/calc.h"
#include "core/events.h"

namespace quorvel {

class Platform;

// A ready calculator on `platform`: its windows' models built, every
// command registered by control name and the hooks connected.  It is not
// started, so that a caller may still put settings and files in place.
Calc MakeCalculator(Platform& platform);

// Start-up: reads the settings, sizes the arrays, shows the main window,
// shapes it from the settings and restores the stack and variables.  Runs
// once; a second call does nothing.
void Startup(Calc& calc);

}  // namespace quorvel
