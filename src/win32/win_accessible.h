// What a Windows screen reader hears of the calculator's windows.
//
// Each control answers the system's accessibility questions (WM_GETOBJECT
// for its client object) with the names and descriptions of the model, the
// ones the Qt window gives the desktop's accessibility bus; the stack list
// answers for its rows with their readings ("level 3: 7"), which a list
// that keeps no rows of its own could not say.  The system's own object for
// the control answers everything else.
//
// Nothing of this costs anything until a screen reader first asks: the
// accessibility library and COM are loaded then, and the events and
// announcements below are raised only from then on.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace quorvel {

class FormWindow;
class StackList;

// The name of the class to make a control of the system's class
// `systemClass` of (BUTTON, STATIC, EDIT, LISTBOX, COMBOBOX): the same name,
// standing, for the windows this program makes, for a class of ours that
// draws and behaves as the system's and can answer for itself.  Made at
// the first call for each class.
const wchar_t* ServedClass(const wchar_t* systemClass);

// Lets `control`, a child window of `window` made of a ServedClass that
// draws one of its form's controls, answer for itself; `rows` is the stack
// list's model when the control is the stack list, else nullptr.  Both
// must outlive the control window.  No call to the system.
void ServeAccessibility(HWND control, const FormWindow& window, const StackList* rows);

// True once a screen reader (or any accessibility client) has asked one of
// our controls about itself.
bool ScreenReaderAsked();

// Tells screen readers what the last redraw did to the stack list: the
// row that became current while the list has the focus, and a change of
// the selected rows.  Nothing before a screen reader has asked.
void TellStackRows(HWND list);

// Says `text` aloud through a status line of the main window that nobody
// sees: its name becomes the text, and the change is raised as a live
// region's and a name's change.  Nothing for "" or before a screen reader
// has asked.
void Announce(HWND mainWindow, const std::string& text);

}  // namespace quorvel
