#include "core/events.h"

#include <algorithm>

#include "core/accessible.h"
#include "core/calc.h"

namespace quorvel {

namespace {

Form* FormNamed(Calc& calc, std::string_view name) {
  if (name == "maincalc" || name == "main" || name.empty()) return &calc.maincalc;
  for (Form* dialog : calc.Dialogs())
    if (dialog->name == name) return dialog;
  return nullptr;
}

// The modal dialog that is open, if any: while it is, it takes every key
// and no other window can be clicked.
Form* OpenModal(Calc& calc) {
  for (Form* dialog : calc.Dialogs())
    if (dialog->modal && dialog->visible) return dialog;
  return nullptr;
}

// The button that Esc or the title bar's close stands for on a modal
// dialog: its cancel button, or else its default one (the About window's
// only button); a window that ignored them looked hung.
const Control* DismissButton(const Form& dialog) {
  const Control* b = dialog.CancelButton();
  return b != nullptr ? b : dialog.DefaultButton();
}

// Why no user could reach `c` on `form`, or "" when one could.
std::string Unreachable(const Form& form, const Control& c) {
  if (!c.visible) return "it is hidden";
  if (!c.enabled) return "it is disabled";
  const bool menu = c.kind == ControlKind::MenuItem || c.kind == ControlKind::Menu;
  // A menu item is reached through its menus, each of which must show.
  for (const Control* outer = form.Find(c.container); outer != nullptr;
       outer = form.Find(outer->container)) {
    if (!outer->visible) return (menu ? "its menu " : "its frame ") + outer->name + " is hidden";
    if (!outer->enabled) return (menu ? "its menu " : "its frame ") + outer->name + " is disabled";
    if (menu) continue;
    // The side panels lie beyond the narrow window's right edge.
    if (OutOfView(form, *outer))
      return "the " + outer->caption + " panel is not in view (the window is narrow)";
  }
  return "";
}

// Why a click on `name` could not be made, or "" with `form` and `control`
// set when it could.
std::string Refusal(Calc& calc, std::string_view name, Form*& form, Control*& control) {
  if (calc.ended) return "the program has ended";
  const ControlRef ref = SplitName(name);
  form = FormNamed(calc, ref.form);
  if (form == nullptr) return "there is no window " + ref.form;
  control = form->Find(ref.control);
  if (control == nullptr) return "there is no such control";
  if (const Form* modal = OpenModal(calc); modal != nullptr && form != modal)
    return "the window " + modal->caption + " is open over it";
  if (form != &calc.maincalc && !form->visible) return "its window " + form->name + " is not open";
  return Unreachable(*form, *control);
}

// A click ticks or clears a check box and chooses an option button,
// clearing the others of its group, as the mouse does.
void ClickState(Form& form, Control& c) {
  if (c.kind == ControlKind::CheckBox) {
    c.checked = !c.checked;
  } else if (c.kind == ControlKind::OptionButton) {
    for (Control& other : form.Controls())
      if (other.kind == ControlKind::OptionButton && other.container == c.container)
        other.checked = false;
    c.checked = true;
  }
}

bool SecondFunctionsShown(Calc& calc) {
  const Control* label = calc.maincalc.Find("lblfunction");
  return label != nullptr && label->visible;
}

// The toggle of a Shift press that nothing has paired yet is taken back:
// Shift was the modifier of something that is no second-function stroke.
void TakeBackShift(Calc& calc) {
  if (!calc.keys.shiftToggled) return;
  calc.keys.shiftToggled = false;
  calc.Run("2ndfunction");
}

// The row the list's keys are on, for the screen reader.
void SayRow(Calc& calc, int row) {
  calc.keys.row =
      RowReading(calc.lststack, row) + (calc.lststack.Selected(row) ? ", selected" : "");
}

// Up, Down and Ctrl+Space on the focused stack list; false for every other key.
bool ListKey(Calc& calc, const KeyEvent& key) {
  const bool move = key.code == vk::Up || key.code == vk::Down;
  if (!move && !(key.code == vk::Space && key.ctrl && !key.shift)) return false;
  StackList& list = calc.lststack;
  const int rows = list.Count();
  if (key.shift) TakeBackShift(calc);
  if (rows == 0) return true;
  // Without a current row (the stack changed under it) the keys start at level 1.
  int row = list.current;
  if (row < 0 || row >= rows) {
    row = rows - 1;
  } else if (move) {
    row = std::clamp(row + (key.code == vk::Up ? -1 : 1), 0, rows - 1);
  }
  if (!move) {
    list.SetSelected(row, !list.Selected(row));
    list.anchor = row;
  } else if (key.shift) {
    const int anchor = list.anchor >= 0 && list.anchor < rows ? list.anchor : row;
    list.ClearSelection();
    for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r) list.SetSelected(r, true);
    list.anchor = anchor;
  } else if (!key.ctrl) {
    list.ClearSelection();
    list.SetSelected(row, true);
    list.anchor = row;
  }
  list.current = row;
  list.ScrollIntoView(row);
  SayRow(calc, row);
  return true;
}

}  // namespace

ControlRef SplitName(std::string_view name) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {"maincalc", std::string(name)};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

bool Click(Calc& calc, std::string_view name, std::string* refusal) {
  Form* form = nullptr;
  Control* c = nullptr;
  std::string why = Refusal(calc, name, form, c);
  if (!why.empty()) {
    if (refusal != nullptr) *refusal = std::move(why);
    return false;
  }
  if (c->kind == ControlKind::Button) form->focus = c->name;
  ClickState(*form, *c);
  std::string key = form == &calc.maincalc ? c->name : form->name + "." + c->name;
  calc.Run(key);
  return true;
}

const Control* DialogKeyButton(const Form& dialog, int code) {
  // Esc presses a dialog's cancel button; a modal one, which would look
  // hung if Esc did nothing, falls back on its only way out.
  if (code == vk::Escape) return dialog.modal ? DismissButton(dialog) : dialog.CancelButton();
  if (code != vk::Return && !(dialog.modal && code == vk::Space)) return nullptr;
  // A modeless dialog's fields keep Space, and Enter there is always its
  // default button; a modal one has no fields, so Enter and Space press its
  // focused button, or its default one when none has the focus.
  if (dialog.modal) {
    const Control* focused = dialog.Find(dialog.focus);
    if (focused != nullptr && focused->kind == ControlKind::Button) return focused;
  }
  return dialog.DefaultButton();
}

bool MovesFocus(int code, bool ctrl) {
  return code == vk::Tab && !ctrl;
}

void KeyStroke(Calc& calc, const KeyEvent& key) {
  if (calc.ended) return;
  if (Form* modal = OpenModal(calc)) {
    if (const Control* b = DialogKeyButton(*modal, key.code))
      Click(calc, modal->name + "." + b->name);
    return;
  }
  KeyboardState& keys = calc.keys;
  // A stroke without Shift means Shift is up, whether or not its release
  // reached this window.
  if (!key.shift) keys.shiftHeld = false;
  if (key.code == vk::Shift && !keys.shiftHeld) {
    keys.shiftHeld = true;
    keys.secondAtShift = SecondFunctionsShown(calc);
  }
  if (calc.maincalc.focus == "lststack" && ListKey(calc, key)) return;
  bool cancelled = false;
  if (calc.hooks.KeyDown) cancelled = calc.hooks.KeyDown(calc, key.code, key.shift, key.ctrl);
  if (calc.ended) return;
  // The Shift press's toggle stands until a key with Shift pairs it.
  keys.shiftToggled = key.code == vk::Shift && key.shift && !cancelled;
  if (!cancelled && key.character != 0 && calc.hooks.KeyPress)
    calc.hooks.KeyPress(calc, key.character, key.repeat);
  if (calc.ended || cancelled || key.code != vk::Return) return;
  // The Exit button hands Enter on to the window's handlers, which consume
  // it, so Enter never exits.
  const std::string focused = calc.maincalc.focus;
  const Control* c = calc.maincalc.Find(focused);
  if (c == nullptr) return;
  if (c->kind == ControlKind::Button) {
    if (focused != "btnexit") Click(calc, focused);
  } else if (c->kind == ControlKind::ListBox || c->kind == ControlKind::ComboBox ||
             c->kind == ControlKind::TextBox) {
    // A row clicked or a variable picked leaves the focus there; what was
    // typed meanwhile is still meant for ENTER.
    Click(calc, "btnenter");
  }
}

void KeyUp(Calc& calc, int code) {
  if (code != vk::Shift) return;
  calc.keys.shiftHeld = false;
  calc.keys.shiftToggled = false;
}

void ClickWithShift(Calc& calc) {
  if (calc.ended || !calc.keys.shiftHeld) return;
  TakeBackShift(calc);
}

void SelectRows(Calc& calc, const std::vector<int>& rows, int current) {
  StackList& list = calc.lststack;
  list.ClearSelection();
  for (int r : rows) list.SetSelected(r, true);
  list.current = current >= 0 && current < list.Count() ? current : -1;
  // Shift+Up and Shift+Down after a click extend from the row clicked, and
  // after a Shift+click from the far end of the range, as in any list.
  list.anchor = list.current;
  if (list.current >= 0 && !rows.empty()) {
    const auto [low, high] = std::minmax_element(rows.begin(), rows.end());
    const bool range = *high - *low + 1 == static_cast<int>(rows.size());
    if (range && list.current == *high) list.anchor = *low;
    if (range && list.current == *low) list.anchor = *high;
  }
}

void ChooseItem(Calc& calc, std::string_view name, int row) {
  ControlRef ref = SplitName(name);
  Form* form = FormNamed(calc, ref.form);
  if (form == nullptr) return;
  Control* c = form->Find(ref.control);
  if (c == nullptr || c->kind != ControlKind::ComboBox) return;
  if (row < 0 || row >= static_cast<int>(c->items.size())) {
    c->listIndex = -1;
    c->caption.clear();
    return;
  }
  c->listIndex = row;
  c->caption = c->items[static_cast<std::size_t>(row)];
}

bool ChooseItemByText(Calc& calc, std::string_view name, std::string_view text) {
  ControlRef ref = SplitName(name);
  Form* form = FormNamed(calc, ref.form);
  if (form == nullptr) return false;
  Control* c = form->Find(ref.control);
  if (c == nullptr) return false;
  auto it = std::find(c->items.begin(), c->items.end(), text);
  if (it == c->items.end()) return false;
  ChooseItem(calc, name, static_cast<int>(it - c->items.begin()));
  return true;
}

void SetChecked(Calc& calc, std::string_view name, bool on) {
  ControlRef ref = SplitName(name);
  Form* form = FormNamed(calc, ref.form);
  if (form == nullptr) return;
  Control* c = form->Find(ref.control);
  if (c == nullptr) return;
  if (c->kind == ControlKind::OptionButton) {
    if (on) ClickState(*form, *c);  // cleared only by choosing another
    return;
  }
  c->checked = on;
}

void SetText(Calc& calc, std::string_view name, std::string_view text) {
  ControlRef ref = SplitName(name);
  Form* form = FormNamed(calc, ref.form);
  if (form == nullptr) return;
  Control* c = form->Find(ref.control);
  if (c == nullptr || c->kind != ControlKind::TextBox || c->locked || !c->enabled) return;
  c->caption = std::string(text);
}

void FocusControl(Calc& calc, std::string_view name) {
  ControlRef ref = SplitName(name);
  Form* form = FormNamed(calc, ref.form);
  if (form == nullptr || (form != &calc.maincalc && !form->visible)) return;
  const Control* c = form->Find(ref.control);
  if (c == nullptr || !c->visible || !c->enabled) return;
  if (c->kind == ControlKind::Menu || c->kind == ControlKind::MenuItem ||
      c->kind == ControlKind::Label)
    return;
  form->focus = c->name;
  if (form == &calc.maincalc && c->kind == ControlKind::ListBox) {
    StackList& list = calc.lststack;
    if (list.current < 0 || list.current >= list.Count()) {
      list.current = list.Count() - 1;
      list.anchor = list.current;
      list.ScrollIntoView(list.current);
    }
    // The row the keys start from is said as the list is entered.
    SayRow(calc, list.current);
  }
}

void ActivateForm(Calc& calc, std::string_view form) {
  const Form* f = FormNamed(calc, form);
  if (f != nullptr && f != &calc.maincalc && f->visible) calc.Run(f->name + ".Activate");
}

void CloseForm(Calc& calc, std::string_view form) {
  Form* f = form.empty() ? nullptr : FormNamed(calc, form);
  if (calc.ended || f == nullptr) return;
  if (f->modal) {
    // The title bar's close and Alt+F4 do what Esc does.
    if (const Control* b = DismissButton(*f)) Click(calc, f->name + "." + b->name);
    return;
  }
  calc.Run(f->name + ".Close");
}

}  // namespace quorvel
