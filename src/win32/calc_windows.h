// The calculator's windows on Windows: the main window and every dialog of
// the model drawn from it, the events they send run one at a time, and
// every key of the main window routed to the calculator before the control
// with the focus sees it.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/events.h"
#include "win32/form_window.h"

namespace quorvel {

class Calc;
class WinPlatform;

class CalcWindows : public EventSink {
 public:
  CalcWindows(Calc& calc, WinPlatform& platform);
  ~CalcWindows() override;

  // Brings every window up to date from the model: shows, hides and
  // redraws them, and closes them all once the calculator has ended.
  void Render();

  // Runs one user event, then redraws.  An event that arrives while another
  // runs or while the windows are redrawn (a window activated under a
  // message box, or by being shown) is put off until that one is done.
  void Dispatch(const std::function<void()>& event) override;

  // Takes the keys of our windows before the control with the focus does;
  // true when the message was used up.  Called by the message loop for
  // every message it gets.
  bool PreTranslate(MSG& msg);
  // The focus moved by the user's doing (a click into the list, Tab in a
  // dialog): the model follows.  Called by the message loop after each
  // message.
  void FollowFocus();

  // Runs the message loop until the calculator has ended.
  int Run();

  FormWindow& Main() { return *main_; }
  FormWindow* Dialog(std::string_view form);

 private:
  struct DialogWindow {
    Form* form;
    std::unique_ptr<FormWindow> window;  // made when the dialog first opens
    bool shown = false;
  };
  void SyncDialog(DialogWindow& dialog);
  void Finish();
  bool KeyOnMain(MSG& msg);
  bool KeyOnDialog(const Form& form, FormWindow& window, MSG& msg);
  KeyEvent StrokeOf(MSG& msg);
  void RunDeferred();

  Calc& calc_;
  WinPlatform& platform_;
  std::unique_ptr<FormWindow> main_;
  std::vector<DialogWindow> dialogs_;
  std::deque<std::function<void()>> deferred_;
  HWND focus_ = nullptr;
  HWND returningTo_ = nullptr;  // the window a message box hands the activation back to
  bool finished_ = false;
  int running_ = 0;
};

}  // namespace quorvel
