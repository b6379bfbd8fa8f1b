// Draws one window of the model with Qt widgets and hands what the user
// does with them back to the calculator as events.
//
// The view is generic: one widget per control of the Form, at the control's
// place and size (twips turned into pixels by the screen's logical DPI),
// frames as the parents of their controls, and for the main window a menu
// bar built from the Menu and MenuItem controls.  It keeps a copy of each
// control as last drawn so that a redraw touches only what changed.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model.h"

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QMenuBar;

namespace quorvel {

class Calc;
class StackListView;

// Runs one user event against the calculator and redraws afterwards.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void Dispatch(const std::function<void()>& event) = 0;
};

// A top-level window that passes close requests and activation on rather
// than acting on them itself.
class FormWindow : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void()> onCloseRequest;
  std::function<void()> onActivate;
  bool closing = false;  // set when the program really ends

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
};

class FormView {
 public:
  static constexpr int kIndicatorGapTwips = 45;

  FormView(Calc& calc, Form& form, EventSink& sink, QWidget* parent, Qt::WindowFlags flags);
  ~FormView();
  FormView(const FormView&) = delete;
  FormView& operator=(const FormView&) = delete;

  FormWindow* Window() const { return window_; }
  QWidget* Widget(std::string_view name) const;
  QAction* Action(std::string_view name) const;
  QMenuBar* MenuBar() const { return menuBar_; }
  QListView* StackWidget() const { return stackWidget_; }
  int Px(int twips) const;

  // Brings the widgets up to date; builds them on the first call and anew
  // when the form's set of controls changed.
  void Sync();
  void Rebuild();

 private:
  struct Drawn {
    QWidget* widget = nullptr;
    QAction* action = nullptr;
    QMenu* menu = nullptr;
    // The control as last drawn, kept only once it has been drawn: most
    // controls are put off at start, and a copy for each would be heap the
    // first frame never reads.
    std::unique_ptr<Control> last;
    bool fresh = true;
    // Not made yet: a control hidden at start (made when first shown) or a
    // menu's item (made when its menu is first opened); either also when
    // asked for.
    bool deferred = false;
  };

  void Build();
  QWidget* MakeWidget(const Control& c, QWidget* parent);
  QWidget* MakeStackList(QWidget* parent);
  void ConnectClick(QAbstractButton* button, const std::string& name);
  // Makes the widget of a control whose making was put off, drawn as the
  // model has it, in the place among its siblings and in the Tab order
  // that it would have had if made with the others.
  QWidget* Realize(const Control& c, Drawn& d);
  // What is drawn for a control, nullptr for one added since the build.
  Drawn* DrawnOf(const Control& c);
  const Drawn* DrawnOf(const Control& c) const;
  const Drawn* DrawnOf(std::string_view name) const;
  void MakeMenu(const Control& c);
  // Makes the items and submenus of the menu bar's menu `top`: left until
  // it is first opened, or one of them is asked for.
  void FillMenu(const std::string& top);
  std::string TopMenu(const Control& c) const;
  QRect Place(const Control& c, const QWidget* w) const;
  // The font a control's widget has without one of its own: its frame's,
  // or the one set on the working area.
  const FontSpec& InheritedFont(const Control& c) const;
  // What a control looked like when last drawn (an empty control before
  // that), and the note that it is drawn so now.
  static const Control& Last(const Drawn& d);
  static void Remember(Drawn& d, const Control& c);
  void ApplyWidget(const Control& c, Drawn& d);
  void ApplyCommon(const Control& c, const Drawn& d);
  void ApplyLabel(QLabel* label, const Control& c, const Drawn& d);
  void ApplyTextBox(QLineEdit* edit, const Control& c, const Drawn& d);
  void ApplyMenu(const Control& c, Drawn& d);
  void ApplyWindow();
  void ApplyFocus(const QWidget* focusBefore);
  void FollowFocus(QWidget* now);
  // The control a widget draws (or lies inside), "" for none.
  std::string ControlOf(const QWidget* w) const;
  std::string EventName(const std::string& control) const;
  void Send(const std::function<void()>& event) { sink_.Dispatch(event); }

  Calc& calc_;
  Form& form_;
  EventSink& sink_;
  FormWindow* window_ = nullptr;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QListView* stackWidget_ = nullptr;
  std::unique_ptr<StackListView> stackView_;
  // One for each of the form's controls as built, at the same index: one
  // allocation, and no second copy of every name.
  std::vector<Drawn> drawn_;
  std::unordered_map<std::string, QMenu*> menus_;
  std::vector<std::string> filledMenus_;
  std::vector<std::string> builtNames_;
  int builtWidth_ = -1, builtHeight_ = -1, builtLeft_ = -1, builtTop_ = -1;
  bool builtMenu_ = false;
  std::string builtCaption_;
  FontSpec commonFont_;
  std::string appliedFocus_;
  std::uint64_t messageGeneration_ = 0;
  bool syncing_ = false;  // inside Sync: focus moves are the redraw's own
};

}  // namespace quorvel
