// The events that reach the calculator: what the Qt layer sends when the
// user acts, and what quorvel-script sends from a script.  Each event runs
// to completion before the next; afterwards the view redraws from the model.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class Calc;
class Form;
struct Control;

// Virtual-key codes of the keys the calculator knows by name.
namespace vk {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Escape = 27,
                     Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37,
                     Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112, F2 = 113,
                     F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120,
                     F10 = 121, F11 = 122, F12 = 123;
}  // namespace vk

// A click on a control, as the mouse makes it.  `name` is a control of the
// main window ("btnenter", "btnnumber(7)", "mnueditcopy") or
// "frmoptions.NAME" / "frmabout.NAME".  A button takes the focus before its
// command runs; a check box is ticked or cleared and an option button chosen
// (the others of its frame cleared), then the control's command runs if it
// has one.  The Qt window sends every click of a button, check box or option
// button here.  Clicks that no user could make (a hidden or disabled
// control, one in a hidden frame or menu, a panel outside the narrow window,
// anything but the About window while it is open) change nothing; answers
// whether the click was taken, and otherwise says why in `refusal` (one
// short phrase, such as "the Variables panel is not in view (the window is
// narrow)").
bool Click(Calc& calc, std::string_view name, std::string* refusal = nullptr);

// One key stroke on the main window: the key-down of `code` with its
// modifiers, then the key-press of `character` (0 for none), then, for the
// Enter key, the activation of the focused button (ENTER's own command
// when the focus is on a control that is no button: the stack list, a
// drop-down, the message line).  `repeat` marks a stroke that the
// keyboard's auto-repeat made while the key is held down.
//
// With the stack list focused, its own keys move in it instead: Up and Down
// move the current row and select it alone, with Shift they extend the
// selection from where it was started, with Ctrl they move the current row
// only, and Ctrl+Space selects or clears the current row.  Every other key
// keeps its meaning there.
struct KeyEvent {
  int code = 0;
  bool shift = false;
  bool ctrl = false;
  int character = 0;
  bool repeat = false;
};
void KeyStroke(Calc& calc, const KeyEvent& key);

// The button a key presses on a dialog while the dialog itself has the
// keyboard: Esc its cancel button (a modal dialog without one, its default
// button); Enter its default button, and on a modal dialog Enter and Space
// its focused button; nullptr for any other key or a dialog without such a
// button.  KeyStroke follows the same rule for a modal dialog.  A renderer
// leaves every other key of a modeless dialog to the dialog's own fields,
// and hands those of a modal one to KeyStroke.
const Control* DialogKeyButton(const Form& dialog, int code);

// Tab (Shift+Tab too) belongs to the window's own focus navigation: the
// window moves the focus to the next control in reading order, and still
// hands the stroke to KeyStroke (with Shift, it toggles as any key does).
bool MovesFocus(int code, bool ctrl);
// A key let go.  Only Shift's matters: it ends the user's action of
// holding Shift, after which the screen reader hears whether the second
// functions changed.
void KeyUp(Calc& calc, int code);
// A mouse click on the main window made while Shift is held (Shift+click
// selects a range of rows).  The toggle of the second functions that the
// Shift press made is taken back, as a key typed with Shift takes it back:
// Shift was only the click's modifier.
void ClickWithShift(Calc& calc);

// The user's selection in the stack list: exactly `rows` selected, and
// `current` the current row (-1 for none).  Rows outside the list are ignored.
void SelectRows(Calc& calc, const std::vector<int>& rows, int current);

// A drop-down's chosen row (-1 clears it): "cmbvars", "frmoptions.cmbfixdigits".
void ChooseItem(Calc& calc, std::string_view name, int row);
// Chooses the row whose text is `text`; false when there is none.
bool ChooseItemByText(Calc& calc, std::string_view name, std::string_view text);
// A check box ticked or cleared, or an option button chosen (on = true),
// whether or not a user could reach it; quorvel-script's `check`.
void SetChecked(Calc& calc, std::string_view name, bool on);
// The text of an editable text box: "frmoptions.txtstacksize".
void SetText(Calc& calc, std::string_view name, std::string_view text);
// The window moved its focus to a control by itself (a click into a box,
// Tab in the options dialog): "lststack" or "frmoptions.txtstacksize".
// The model follows, so that the next redraw leaves the focus where the
// user put it.  Names that are no control of an open window are ignored.
// The stack list taking the focus with no current row gets level 1 (the
// bottom row) as its current row, so the keys start from there.
void FocusControl(Calc& calc, std::string_view name);
// A dialog became the active window: "frmoptions".  Runs the dialog's
// command "<form>.Activate" if it has one (the options dialog refills
// itself) and the dialog is open.
void ActivateForm(Calc& calc, std::string_view form);
// A close request from the window manager: "maincalc" (or "main"),
// "frmoptions" or "frmabout".  A modal dialog closes as Esc closes it; any
// other window runs its command "<form>.Close", as activating one runs
// "<form>.Activate" (the main window's is the exit, the options dialog's
// unloads it).
void CloseForm(Calc& calc, std::string_view form);

// Splits "frmoptions.btnok" into the form and the control; a bare name is
// a control of the main window.
struct ControlRef {
  std::string form;
  std::string control;
};
ControlRef SplitName(std::string_view name);

}  // namespace quorvel
