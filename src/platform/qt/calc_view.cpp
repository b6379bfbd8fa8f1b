#include "platform/qt/calc_view.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMetaObject>

#include "core/accessible.h"
#include "core/calc.h"
#include "core/events.h"
#include "entry/keyboard.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/icon.h"
#include "platform/qt/key_map.h"
#include "platform/qt/program_style.h"
#include "platform/qt/x11_hints.h"

namespace quorvel {

namespace {

// The main window is an ordinary top-level window, so that the task bar
// and the window switchers list it: one that is minimized by accident can
// always be found again.  The dialogs belong to it (transient for it) and
// stay out of both.
const Qt::WindowFlags kMainWindow = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
const Qt::WindowFlags kFixedDialog = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Shows a window for the first time with the hints Qt cannot give it.
void ShowWithHints(QWidget* window, bool closeBox, bool inTaskBar) {
  window->winId();  // the native window, for the hints to go on
  AskForTitleBarButtons(window, closeBox);
  if (!inTaskBar) KeepOutOfTaskBar(window, false);
  window->show();
  if (!inTaskBar) KeepOutOfTaskBar(window, true);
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
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
  QFont::insertSubstitutions("Arial Narrow", {"Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans Condensed"});
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans", "Sans Serif"});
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
  qApp->installEventFilter(this);
}

CalcView::~CalcView() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
  about_.reset();
  options_.reset();
  main_.reset();
}

void CalcView::Dispatch(const std::function<void()>& event) {
  if (finished_) return;
  if (running_ > 0) {
    QMetaObject::invokeMethod(this, [this, event] { Dispatch(event); }, Qt::QueuedConnection);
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

void CalcView::SyncDialog(std::unique_ptr<FormView>& view, Form& form, bool& shown,
                          Qt::WindowFlags flags, bool modal) {
  if (!form.visible) {
    if (shown && view) view->Window()->hide();
    shown = false;
    return;
  }
  if (!view) {
    view = std::make_unique<FormView>(calc_, form, *this, main_->Window(), flags);
    if (modal) view->Window()->setWindowModality(Qt::ApplicationModal);
    const std::string name = form.name;
    view->Window()->onCloseRequest = [this, name] { Dispatch([this, name] { CloseForm(calc_, name); }); };
    if (name == "frmoptions")
      view->Window()->onActivate = [this] { Dispatch([this] { ActivateForm(calc_, "frmoptions"); }); };
  }
  if (!shown) {
    // Each opening loads the window afresh.
    view->Rebuild();
    ShowWithHints(view->Window(), form.closeBox, false);
    view->Window()->raise();
    view->Window()->activateWindow();
    shown = true;
  } else {
    view->Sync();
  }
}

void CalcView::Render() {
  if (finished_) return;
  if (calc_.ended) {
    Finish();
    return;
  }
  main_->Sync();
  if (calc_.maincalc.visible && !main_->Window()->isVisible())
    ShowWithHints(main_->Window(), calc_.maincalc.closeBox, true);
  SyncDialog(options_, calc_.frmoptions, optionsShown_, DialogFlags(calc_.frmoptions),
             calc_.frmoptions.modal);
  SyncDialog(about_, calc_.frmabout, aboutShown_, DialogFlags(calc_.frmabout),
             calc_.frmabout.modal);
}

void CalcView::Finish() {
  finished_ = true;
  for (FormView* view : {about_.get(), options_.get(), main_.get()}) {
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
  if (key->modifiers().testFlag(Qt::AltModifier) && key->key() != Qt::Key_Alt) return false;
  const KeyEvent stroke = ToKeyEvent(*key);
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
  return true;
}

// The options dialog keeps its own keys for its fields; Enter and Esc
// press the buttons the model names as its default and cancel buttons.
bool CalcView::KeyOnOptions(QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  const int k = key->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (!enter && k != Qt::Key_Escape) return false;
  const Form& form = calc_.frmoptions;
  const Control* button = enter ? form.DefaultButton() : form.CancelButton();
  if (button == nullptr) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    const std::string name = form.name + "." + button->name;
    Dispatch([this, name] { Click(calc_, name); });
  }
  return true;
}

bool CalcView::eventFilter(QObject* watched, QEvent* event) {
  if (finished_ || !IsKeyEvent(event) || !watched->isWidgetType()) return false;
  // An open menu keeps its own keys: the arrows move within and between
  // the menus (a menu passes Left and Right on to its bar), Enter picks and
  // Esc closes.  Message boxes and menus are windows of their own.
  if (QApplication::activePopupWidget() != nullptr || qobject_cast<QMenuBar*>(watched) != nullptr)
    return false;
  QWidget* window = static_cast<QWidget*>(watched)->window();
  const bool onMain = window == main_->Window();
  const bool onAbout = about_ && window == about_->Window();
  if (onAbout || (onMain && calc_.frmabout.visible)) {
    // The About window is modal; the calculator decides what its keys do.
    if (event->type() == QEvent::ShortcutOverride) event->accept();
    if (event->type() == QEvent::KeyPress) {
      const KeyEvent stroke = ToKeyEvent(*static_cast<QKeyEvent*>(event));
      Dispatch([this, stroke] { KeyStroke(calc_, stroke); });
    }
    return true;
  }
  if (onMain) return KeyOnMain(event);
  if (options_ && window == options_->Window()) return KeyOnOptions(event);
  return false;
}

}  // namespace quorvel
