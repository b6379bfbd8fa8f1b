#include "qt/calc_view.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMetaObject>
#include <QMouseEvent>

#include "core/accessible.h"
#include "core/calc.h"
#include "core/events.h"
#include "core/font_faces.h"
#include "qt/accessibility.h"
#include "qt/icon.h"
#include "qt/key_map.h"
#include "qt/program_style.h"
#include "qt/wayland_surface.h"
#include "qt/x11_hints.h"

namespace quorvel {

namespace {

// The main window is an ordinary top-level window, so that the task bar
// and the window switchers list it: one that is minimized by accident can
// always be found again.  The dialogs belong to it (transient for it) and
// stay out of both.
const Qt::WindowFlags kMainWindow = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
const Qt::WindowFlags kFixedDialog = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

enum class TaskBar { Listed, Left };

// Shows a window for the first time with the hints Qt cannot give it.
void ShowWithHints(QWidget* window, bool closeBox, TaskBar taskBar) {
  window->winId();  // the native window, for the hints to go on
  AskForTitleBarButtons(window, closeBox);
  if (taskBar == TaskBar::Left) KeepOutOfTaskBar(window, Mapping::BeforeMap);
  window->show();
  if (taskBar == TaskBar::Left) KeepOutOfTaskBar(window, Mapping::AfterMap);
}

bool IsKeyEvent(const QEvent* event) {
  const QEvent::Type t = event->type();
  return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

// A dialog's title bar: a close box only where the model gives it one.
Qt::WindowFlags DialogFlags(const Form& form) {
  return form.closeBox ? kFixedDialog | Qt::WindowCloseButtonHint : kFixedDialog;
}

}  // namespace

void InstallFontSubstitutes() {
  for (const char* face : {"Arial", "Arial Narrow", "MS Sans Serif"}) {
    QStringList standIns;
    for (const std::string& standIn : FontStandIns(face))
      standIns << QString::fromStdString(standIn);
    QFont::insertSubstitutions(face, standIns);
  }
}

CalcView::CalcView(Calc& calc) : calc_(calc) {
  PrepareWindowHints();
  InstallFontSubstitutes();
  InstallProgramStyle();
  InstallAccessibility();
  // Message boxes take the program's icon too.
  QApplication::setWindowIcon(ProgramIcon());
  // No maximize button, no close box, a size the user cannot change.
  main_ = std::make_unique<FormView>(calc_, calc_.maincalc, *this, nullptr, kMainWindow);
  main_->Window()->onCloseRequest = [this] { Dispatch([this] { CloseForm(calc_, "maincalc"); }); };
  announcer_ = new Announcer(main_->Window());
  for (Form* form : calc_.Dialogs()) dialogs_.push_back({form, nullptr, false});
  qApp->installEventFilter(this);
}

CalcView::~CalcView() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
  // The dialogs belong to the main window: they go first, the last opened
  // first.
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) it->view.reset();
  main_.reset();
}

FormView* CalcView::Dialog(std::string_view form) {
  for (DialogWindow& dialog : dialogs_)
    if (dialog.form->name == form) return dialog.view.get();
  return nullptr;
}

void CalcView::Dispatch(const std::function<void()>& event) {
  if (finished_) return;
  if (running_ > 0) {
    QMetaObject::invokeMethod(
        this, [this, event] { Dispatch(event); }, Qt::QueuedConnection);
    return;
  }
  // A screen-reader user hears what the event did to level 1 and the
  // message line, as a sighted user sees it.
  const SpokenState before = TakeSpokenState(calc_);
  if (!calc_.ended) {
    ++running_;
    event();
    --running_;
  }
  Render();
  if (finished_) return;
  const std::string spoken = Announcement(before, calc_);
  if (!spoken.empty()) announcer_->Announce(QString::fromStdString(spoken));
}

void CalcView::SyncDialog(DialogWindow& dialog) {
  Form& form = *dialog.form;
  std::unique_ptr<FormView>& view = dialog.view;
  bool& shown = dialog.shown;
  if (!form.visible) {
    if (shown && view) HideHandingOnTheKeyboard(view->Window());
    shown = false;
    return;
  }
  if (!view) {
    view = std::make_unique<FormView>(calc_, form, *this, main_->Window(), DialogFlags(form));
    if (form.modal) view->Window()->setWindowModality(Qt::ApplicationModal);
    const std::string name = form.name;
    view->Window()->onCloseRequest = [this, name] {
      Dispatch([this, name] { CloseForm(calc_, name); });
    };
    view->Window()->onActivate = [this, name] {
      Dispatch([this, name] { ActivateForm(calc_, name); });
    };
  }
  if (!shown) {
    // Each opening loads the window afresh.
    view->Rebuild();
    ShowWithHints(view->Window(), form.closeBox, TaskBar::Left);
    view->Window()->raise();
    view->Window()->activateWindow();
    shown = true;
  } else {
    view->Sync();
    // Shown again while open (F2 a second time): brought forward, so the
    // keys go to it.
    if (dialog.showRequests != form.showRequests) {
      view->Window()->raise();
      view->Window()->activateWindow();
    }
  }
  dialog.showRequests = form.showRequests;
}

void CalcView::Render() {
  if (finished_) return;
  if (calc_.ended) {
    Finish();
    return;
  }
  main_->Sync();
  if (calc_.maincalc.visible && !main_->Window()->isVisible())
    ShowWithHints(main_->Window(), calc_.maincalc.closeBox, TaskBar::Listed);
  for (DialogWindow& dialog : dialogs_) SyncDialog(dialog);
}

void CalcView::Finish() {
  finished_ = true;
  std::vector<FormView*> views;
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) views.push_back(it->view.get());
  views.push_back(main_.get());
  for (FormView* view : views) {
    if (view == nullptr) continue;
    view->Window()->closing = true;
    view->Window()->close();
  }
  QCoreApplication::exit(0);
}

// Key preview: the main window's keys all go to the calculator, none to
// the focused widget (no Space click, no arrow keys in the list), except
// Alt combinations, which open the menus and press access keys, and Tab,
// which moves the focus.  The calculator sees Tab too, for Shift+Tab
// toggles the second functions as every key with Shift does, and so
// undoes the toggle of the Shift press before it.
bool CalcView::KeyOnMain(QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  const bool repeat = repeats_.IsRepeat(*key);
  if (key->modifiers().testFlag(Qt::AltModifier) && key->key() != Qt::Key_Alt) return false;
  KeyEvent stroke = ToKeyEvent(*key);
  stroke.repeat = stroke.repeat || repeat;
  // The menu bar watches Alt alone too, to take the keyboard on its release.
  if (MovesFocus(stroke.code, stroke.ctrl) || key->key() == Qt::Key_Alt) {
    if (event->type() == QEvent::KeyPress) Dispatch([this, stroke] { KeyStroke(calc_, stroke); });
    return false;
  }
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress) Dispatch([this, stroke] { KeyStroke(calc_, stroke); });
  if (event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Shift && !key->isAutoRepeat()) {
    // A click just made with Shift counts before Shift is let go.
    if (shiftClick_) FinishShiftClick();
    Dispatch([this] { KeyUp(calc_, vk::Shift); });
  }
  return true;
}

void CalcView::FinishShiftClick() {
  shiftClick_ = false;
  Dispatch([this] { ClickWithShift(calc_); });
}

// A click made with Shift held (a range of rows) takes back the Shift
// press's toggle once the click itself is done.
void CalcView::MouseOnMain(QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease) return;
  if (!static_cast<QMouseEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier)) return;
  if (shiftClick_) return;
  shiftClick_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (shiftClick_) FinishShiftClick();
      },
      Qt::QueuedConnection);
}

// A dialog keeps its own keys for its fields, but the library says which
// button Enter, Esc (and on a modal dialog Space) press.  A modal dialog
// hands every other key to the calculator, and the window under it sees
// none.
bool CalcView::KeyOnDialog(const Form& form, QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  const KeyEvent stroke = ToKeyEvent(*key);
  const Control* button = DialogKeyButton(form, stroke.code);
  if (button == nullptr && !form.modal) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return true;
  if (button != nullptr) {
    const std::string name = form.name + "." + button->name;
    Dispatch([this, name] { Click(calc_, name); });
  } else {
    Dispatch([this, stroke] { KeyStroke(calc_, stroke); });
  }
  return true;
}

bool CalcView::eventFilter(QObject* watched, QEvent* event) {
  if (finished_ || !watched->isWidgetType()) return false;
  if (event->type() == QEvent::MouseButtonRelease) {
    if (static_cast<QWidget*>(watched)->window() == main_->Window()) MouseOnMain(event);
    return false;
  }
  if (!IsKeyEvent(event)) return false;
  // An open menu keeps its own keys: the arrows move within and between
  // the menus (a menu passes Left and Right on to its bar), Enter picks and
  // Esc closes.  Message boxes and menus are windows of their own.
  if (QApplication::activePopupWidget() != nullptr || qobject_cast<QMenuBar*>(watched) != nullptr)
    return false;
  QWidget* window = static_cast<QWidget*>(watched)->window();
  const bool onMain = window == main_->Window();
  for (const DialogWindow& dialog : dialogs_)
    if (dialog.view && window == dialog.view->Window()) return KeyOnDialog(*dialog.form, event);
  if (!onMain) return false;
  // An open modal dialog takes the keys of the window under it too.
  for (const DialogWindow& dialog : dialogs_)
    if (dialog.form->modal && dialog.form->visible) return KeyOnDialog(*dialog.form, event);
  return KeyOnMain(event);
}

}  // namespace quorvel
