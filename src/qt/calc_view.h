// The calculator's windows on the desktop: the main window and every
// dialog of the model drawn from it, with every key of the main window
// routed through one window-level filter to the calculator.
#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "qt/form_view.h"
#include "qt/key_map.h"

namespace quorvel {

class Announcer;
class Calc;

class CalcView : public QObject, public EventSink {
 public:
  explicit CalcView(Calc& calc);
  ~CalcView() override;

  // Brings every window up to date from the model: shows, hides and
  // redraws them, and closes them all once the calculator has ended.
  void Render();

  // Runs one user event, then redraws.  An event that arrives while
  // another is still running (a window activated under a message box) is
  // put off until that one is done.
  void Dispatch(const std::function<void()>& event) override;

  FormView& Main() { return *main_; }
  // A dialog's window ("frmoptions", "frmabout"), or nullptr until it
  // first opens.
  FormView* Dialog(std::string_view form);
  Announcer& Announcements() { return *announcer_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct DialogWindow {
    Form* form;
    std::unique_ptr<FormView> view;  // made when the dialog first opens
    bool shown = false;
    std::uint64_t showRequests = 0;  // the model's count when last brought forward
  };
  void SyncDialog(DialogWindow& dialog);
  void Finish();
  bool KeyOnMain(QEvent* event);
  void MouseOnMain(QEvent* event);
  void FinishShiftClick();
  bool KeyOnDialog(const Form& form, QEvent* event);

  Calc& calc_;
  std::unique_ptr<FormView> main_;
  std::vector<DialogWindow> dialogs_;  // in the model's order
  Announcer* announcer_ = nullptr;     // a child of the main window
  bool finished_ = false;
  bool shiftClick_ = false;
  AutoRepeat repeats_;  // a click with Shift waits for its button's command
  int running_ = 0;
};

// Maps the faces the windows name onto the fonts a Linux desktop has.
void InstallFontSubstitutes();

}  // namespace quorvel
