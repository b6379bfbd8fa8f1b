// The calculator's windows on the desktop: the main window, the options
// dialog and the About window drawn from the model, with every key of the
// main window routed through one window-level filter to the calculator.
#pragma once

#include <QObject>
#include <memory>

#include "platform/qt/form_view.h"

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
  FormView* Options() { return options_.get(); }
  FormView* About() { return about_.get(); }
  Announcer& Announcements() { return *announcer_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SyncDialog(std::unique_ptr<FormView>& view, Form& form, bool& shown, Qt::WindowFlags flags,
                  bool modal);
  void Finish();
  bool KeyOnMain(QEvent* event);
  bool KeyOnOptions(QEvent* event);

  Calc& calc_;
  std::unique_ptr<FormView> main_;
  std::unique_ptr<FormView> options_;
  std::unique_ptr<FormView> about_;
  Announcer* announcer_ = nullptr;  // a child of the main window
  bool optionsShown_ = false;
  bool aboutShown_ = false;
  bool finished_ = false;
  int running_ = 0;
};

// Maps the faces the windows name onto the fonts a Linux desktop has.
void InstallFontSubstitutes();

}  // namespace quorvel
