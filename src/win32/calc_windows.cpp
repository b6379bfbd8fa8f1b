#include "win32/calc_windows.h"

#include <cwctype>

#include "core/accessible.h"
#include "core/calc.h"
#include "core/events.h"
#include "win32/win_accessible.h"
#include "win32/win_platform.h"

namespace quorvel {

namespace {

constexpr UINT kRunDeferred = WM_APP + 1;

bool Down(int key) {
  return (::GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

CalcWindows::CalcWindows(Calc& calc, WinPlatform& platform) : calc_(calc), platform_(platform) {
  main_ = std::make_unique<FormWindow>(calc_, calc_.maincalc, *this, nullptr);
  main_->onClose = [this] { Dispatch([this] { CloseForm(calc_, "maincalc"); }); };
  platform_.owner = main_->Hwnd();
  platform_.beforeMessage = [this] {
    Render();
    returningTo_ = ::GetActiveWindow();
  };
  for (Form* form : calc_.Dialogs()) dialogs_.push_back({form, nullptr, false});
}

CalcWindows::~CalcWindows() {
  platform_.beforeMessage = nullptr;
  platform_.owner = nullptr;
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) it->window.reset();
  main_.reset();
}

FormWindow* CalcWindows::Dialog(std::string_view form) {
  for (DialogWindow& dialog : dialogs_)
    if (dialog.form->name == form) return dialog.window.get();
  return nullptr;
}

void CalcWindows::Dispatch(const std::function<void()>& event) {
  if (finished_) return;
  if (running_ > 0) {
    deferred_.push_back(event);
    ::PostMessageW(main_->Hwnd(), kRunDeferred, 0, 0);
    return;
  }
  // A screen-reader user hears what the event did, once a reader listens.
  const bool listened = ScreenReaderAsked();
  const SpokenState before = listened ? TakeSpokenState(calc_) : SpokenState{};
  if (!calc_.ended) {
    ++running_;
    event();
    --running_;
  }
  platform_.RingPending();
  Render();
  if (listened && !finished_) Announce(main_->Hwnd(), Announcement(before, calc_));
  // Events put off meanwhile run next; the note of them may have been lost
  // to a message box's own loop.
  if (!deferred_.empty()) ::PostMessageW(main_->Hwnd(), kRunDeferred, 0, 0);
}

void CalcWindows::RunDeferred() {
  if (running_ > 0 || deferred_.empty()) return;
  std::function<void()> event = std::move(deferred_.front());
  deferred_.pop_front();
  Dispatch(event);
}

void CalcWindows::SyncDialog(DialogWindow& dialog) {
  Form& form = *dialog.form;
  if (!form.visible) {
    if (dialog.shown && dialog.window) {
      // The window under a modal one takes its input back first, so that
      // the activation goes to it and not to another program.
      if (form.modal) ::EnableWindow(main_->Hwnd(), TRUE);
      ::ShowWindow(dialog.window->Hwnd(), SW_HIDE);
    }
    dialog.shown = false;
    return;
  }
  if (!dialog.window) {
    dialog.window = std::make_unique<FormWindow>(calc_, form, *this, main_->Hwnd());
    const std::string name = form.name;
    dialog.window->onClose = [this, name] { Dispatch([this, name] { CloseForm(calc_, name); }); };
    HWND hwnd = dialog.window->Hwnd();
    dialog.window->onActivate = [this, name, hwnd] {
      // The activation a closed message box hands back is not the user
      // returning to the dialog: its refill must not throw away what the
      // user was editing when the box came up.
      if (returningTo_ == hwnd) {
        returningTo_ = nullptr;
        return;
      }
      returningTo_ = nullptr;
      Dispatch([this, name] { ActivateForm(calc_, name); });
    };
  }
  if (!dialog.shown) {
    // Each opening loads the window afresh.
    dialog.window->Rebuild();
    if (form.modal) ::EnableWindow(main_->Hwnd(), FALSE);
    ::ShowWindow(dialog.window->Hwnd(), SW_SHOW);
    ::SetForegroundWindow(dialog.window->Hwnd());
    dialog.shown = true;
    dialog.window->Sync();  // the focus, now that it is active
  } else {
    dialog.window->Sync();
  }
}

void CalcWindows::Render() {
  if (finished_) return;
  if (calc_.ended) {
    Finish();
    return;
  }
  ++running_;
  main_->Sync();
  if (calc_.maincalc.visible && !::IsWindowVisible(main_->Hwnd())) {
    ::ShowWindow(main_->Hwnd(), SW_SHOW);
    ::SetForegroundWindow(main_->Hwnd());
    main_->Sync();
  }
  for (DialogWindow& dialog : dialogs_) SyncDialog(dialog);
  --running_;
  focus_ = ::GetFocus();
}

void CalcWindows::Finish() {
  finished_ = true;
  ::EnableWindow(main_->Hwnd(), TRUE);
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
    if (it->window) ::ShowWindow(it->window->Hwnd(), SW_HIDE);
  ::ShowWindow(main_->Hwnd(), SW_HIDE);
  ::PostQuitMessage(0);
}

void CalcWindows::FollowFocus() {
  if (finished_ || running_ > 0) return;
  HWND now = ::GetFocus();
  if (now == focus_ || now == nullptr) return;
  focus_ = now;
  FormWindow* window = nullptr;
  HWND root = ::GetAncestor(now, GA_ROOT);
  if (root == main_->Hwnd()) window = main_.get();
  for (DialogWindow& dialog : dialogs_)
    if (dialog.window && root == dialog.window->Hwnd()) window = dialog.window.get();
  if (window == nullptr) return;
  const std::string name = window->ControlOf(now);
  if (name.empty() || name == window->Model().focus) return;
  const std::string event = window->EventName(name);
  // Nothing to redraw: the control shows the focus already.
  FocusControl(calc_, event);
}

KeyEvent CalcWindows::StrokeOf(MSG& msg) {
  KeyEvent key;
  key.code = static_cast<int>(msg.wParam);
  key.shift = Down(VK_SHIFT);
  key.ctrl = Down(VK_CONTROL);
  key.repeat = (msg.lParam & (1L << 30)) != 0;
  // The character the key types follows as its own message once the key
  // is translated: it is taken here, so that one stroke carries both.
  ::TranslateMessage(&msg);
  MSG typed{};
  while (::PeekMessageW(&typed, msg.hwnd, WM_CHAR, WM_DEADCHAR, PM_REMOVE)) {
    if (typed.message == WM_CHAR && key.character == 0 && typed.wParam <= 0xFF)
      key.character = static_cast<int>(typed.wParam);
  }
  // The keypad's decimal key types the layout's decimal sign ("," on a
  // German keyboard); every number here is written with ".", so that is
  // what the key means.
  if (key.code == VK_DECIMAL) key.character = '.';
  return key;
}

// Key preview: the main window's keys all go to the calculator, none to the
// focused control (no Space click, no arrow keys in the list), except Alt
// combinations, which open the menus and press access keys, and Tab, which
// moves the focus.  The calculator sees Tab too, for Shift+Tab toggles the
// second functions as every key with Shift does.
bool CalcWindows::KeyOnMain(MSG& msg) {
  const bool alt = (msg.lParam & (1L << 29)) != 0;
  if (msg.message == WM_SYSCHAR) {
    if (main_->PressAccessKey(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(msg.wParam)))))
      return true;
    return false;  // the menus' access keys
  }
  if (msg.message == WM_SYSKEYDOWN && (alt || msg.wParam == VK_MENU)) return false;
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  const int code = static_cast<int>(msg.wParam);
  const bool repeat = (msg.lParam & (1L << 30)) != 0;
  // A modifier held down repeats its key-down; the calculator hears the
  // press once, as from any other keyboard.
  if (repeat && (code == VK_SHIFT || code == VK_CONTROL)) return true;
  const KeyEvent stroke = StrokeOf(msg);
  const bool moves = MovesFocus(stroke.code, stroke.ctrl);
  HWND from = ::GetFocus();
  Dispatch([this, stroke] { KeyStroke(calc_, stroke); });
  if (moves && !finished_) {
    if (HWND next = main_->NextInTabOrder(from, stroke.shift)) ::SetFocus(next);
  }
  return true;
}

// A dialog keeps its own keys for its fields, but the library says which
// button Enter, Esc (and on a modal dialog Space) press.  A modal dialog
// hands every other key to the calculator, and the window under it sees
// none.
bool CalcWindows::KeyOnDialog(const Form& form, FormWindow& window, MSG& msg) {
  if (msg.message == WM_KEYDOWN) {
    // The key code alone: a modeless dialog's fields still need the
    // character messages that taking the whole stroke would remove.
    const int code = static_cast<int>(msg.wParam);
    if (const Control* button = DialogKeyButton(form, code)) {
      const std::string name = form.name + "." + button->name;
      Dispatch([this, name] { Click(calc_, name); });
      return true;
    }
    if (form.modal) {
      const KeyEvent stroke = StrokeOf(msg);
      Dispatch([this, stroke] { KeyStroke(calc_, stroke); });
      return true;
    }
  }
  if (form.modal && (msg.message == WM_CHAR || msg.message == WM_KEYUP)) return true;
  // Tab, Shift+Tab and the arrows between option buttons, as in any dialog.
  return ::IsDialogMessageW(window.Hwnd(), &msg) != FALSE;
}

bool CalcWindows::PreTranslate(MSG& msg) {
  if (finished_) return false;
  if (msg.message == kRunDeferred) {
    RunDeferred();
    return true;
  }
  const UINT m = msg.message;
  // A click on the main window with Shift held (a range of rows in the
  // list) takes back the toggle of the second functions that the Shift
  // press made: Shift was only the click's modifier.
  if (m == WM_LBUTTONDOWN && (msg.wParam & MK_SHIFT) != 0 && msg.hwnd != nullptr &&
      ::GetAncestor(msg.hwnd, GA_ROOT) == main_->Hwnd()) {
    Dispatch([this] { ClickWithShift(calc_); });
    return false;
  }
  if (m == WM_MOUSEMOVE && msg.hwnd != nullptr) {
    HWND over = ::GetAncestor(msg.hwnd, GA_ROOT);
    if (over == main_->Hwnd()) main_->Hover(msg.hwnd);
    for (DialogWindow& dialog : dialogs_)
      if (dialog.window && over == dialog.window->Hwnd()) dialog.window->Hover(msg.hwnd);
    return false;
  }
  const bool key =
      m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_CHAR || m == WM_SYSCHAR || m == WM_KEYUP;
  if (!key || msg.hwnd == nullptr) return false;
  // Shift let go ends the user's action of holding it, whichever window
  // has the keyboard; the screen reader then hears what changed.
  if (m == WM_KEYUP && msg.wParam == VK_SHIFT) Dispatch([this] { KeyUp(calc_, vk::Shift); });
  HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
  for (DialogWindow& dialog : dialogs_)
    if (dialog.window && dialog.shown && root == dialog.window->Hwnd())
      return KeyOnDialog(*dialog.form, *dialog.window, msg);
  if (root != main_->Hwnd()) return false;
  // An open modal dialog takes the keys of the window under it too.
  for (DialogWindow& dialog : dialogs_)
    if (dialog.form->modal && dialog.form->visible && dialog.window)
      return KeyOnDialog(*dialog.form, *dialog.window, msg);
  if (m == WM_CHAR || m == WM_KEYUP) return m == WM_CHAR;  // a character without its key
  return KeyOnMain(msg);
}

int CalcWindows::Run() {
  MSG msg{};
  while (!finished_ && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!PreTranslate(msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
      if (main_) main_->Dispatched(msg);
    }
    FollowFocus();
  }
  return 0;
}

}  // namespace quorvel
