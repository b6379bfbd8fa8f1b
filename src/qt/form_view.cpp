#include "qt/form_view.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "core/accessible.h"
#include "core/calc.h"
#include "core/events.h"
#include "core/menu_bar.h"
#include "qt/accessibility.h"
#include "qt/form_fonts.h"
#include "qt/icon.h"
#include "qt/long_line_edit.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "qt/stack_list_view.h"

namespace quorvel {

namespace {

// A window opens at its designed place.  Where a screen is too small or too
// densely scaled for that place, the window moves just far enough to stand
// whole on the screen it would open on, title bar included.
QPoint OnScreen(QWidget* window, QPoint at, QSize size) {
  QScreen* screen = QGuiApplication::screenAt(at);
  if (screen == nullptr) screen = window->screen();
  if (screen == nullptr) return at;
  const QRect area = screen->availableGeometry();
  const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
  const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width()));
  const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height() - title));
  return {x, y};
}

bool SameColour(const std::optional<Rgb>& a, const std::optional<Rgb>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->r == b->r && a->g == b->g && a->b == b->b);
}

QColor Colour(const Rgb& rgb) {
  return QColor(rgb.r, rgb.g, rgb.b);
}

void ApplyColours(QWidget* w, const Control& c) {
  const bool field = c.kind == ControlKind::TextBox || c.kind == ControlKind::ListBox ||
                     c.kind == ControlKind::ComboBox;
  const ColourPair colours = FixedColours(c);
  if (!colours.fore && !colours.back) {
    // A palette of its own on every widget makes Qt resolve each one apart
    // when the window is first shown; most controls take the window's.
    if (w->testAttribute(Qt::WA_SetPalette)) w->setPalette(QPalette());
    if (!field) w->setAutoFillBackground(false);
    return;
  }
  QPalette p = w->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    if (colours.fore) {
      const QColor fore = Colour(*colours.fore);
      p.setColor(group, field ? QPalette::Text : QPalette::WindowText, fore);
      p.setColor(group, QPalette::ButtonText, fore);
    }
    if (colours.back)
      p.setColor(group, field ? QPalette::Base : QPalette::Window, Colour(*colours.back));
  }
  w->setPalette(p);
  if (!field) w->setAutoFillBackground(colours.back.has_value() && !c.transparent);
}

// True when `label` carries the caption of a check box or an option button
// that stands just to its left (the boxes are drawn without text of their own).
bool BesideIndicator(const Form& form, const Control& label) {
  for (const Control& c : form.Controls()) {
    if ((c.kind != ControlKind::CheckBox && c.kind != ControlKind::OptionButton) ||
        c.container != label.container)
      continue;
    const int gap = label.left - (c.left + c.width);
    if (gap >= 0 && gap < 120 && c.top < label.top + label.height && label.top < c.top + c.height)
      return true;
  }
  return false;
}

// The longest tooltip shown: the message line may be given a paste.
constexpr int kLongestTip = 2000;

// True when `text` fits a line edit's text area whole.
bool Fits(const QLineEdit* edit, const QString& text) {
  if (text.size() > kLongestTip) return false;
  QStyleOptionFrame frame;
  frame.initFrom(edit);
  frame.lineWidth =
      edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
  const QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
  const QMargins margins = edit->textMargins();
  // Qt keeps two pixels on either side of the text inside that area.
  const int room = area.width() - margins.left() - margins.right() - 4;
  return edit->fontMetrics().horizontalAdvance(text) <= room;
}

Qt::Alignment LabelAlignment(Align align) {
  switch (align) {
    case Align::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

// A line that Tab enters keeps its text unselected: a screen reader reads
// a selection made on entering ahead of the line itself (and a character
// short), then "unselected" when the focus leaves.
template <typename Edit>
class UnselectedOnTab : public Edit {
 public:
  using Edit::Edit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QFocusEvent entered(event->type(), Qt::OtherFocusReason);
    Edit::focusInEvent(&entered);
  }
};

// Gives every row of a list the one height the model asks for, so that the
// rows stand beside their level labels whatever the font.  The rows are as
// wide as the list whatever the width answered here, so the text is not
// laid out to measure it: the view asks again after every insert.
class RowHeightDelegate : public QStyledItemDelegate {
 public:
  RowHeightDelegate(QObject* parent, int height) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(1, height_);
  }

 private:
  int height_;
};

}  // namespace

void FormWindow::closeEvent(QCloseEvent* event) {
  if (closing) {
    event->accept();
    return;
  }
  event->ignore();
  if (onCloseRequest) onCloseRequest();
}

bool FormWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::WindowActivate && !IsReturnFromMessageBox(this) && onActivate)
    onActivate();
  return handled;
}

FormView::FormView(Calc& calc, Form& form, EventSink& sink, QWidget* parent, Qt::WindowFlags flags)
    : calc_(calc), form_(form), sink_(sink) {
  window_ = new FormWindow(parent, flags);
  window_->setObjectName(Q(form.name));
  window_->setWindowIcon(ProgramIcon());
  // The focus is where the user puts it: a click into a box or Tab moves
  // it, and the model learns of it here rather than putting it back.
  QObject::connect(qApp, &QApplication::focusChanged, window_,
                   [this](QWidget*, QWidget* now) { FollowFocus(now); });
}

FormView::~FormView() {
  delete window_;
}

int FormView::Px(int twips) const {
  int dpi = window_->logicalDpiX();
  if (dpi <= 0) dpi = 96;
  return qRound(twips * dpi / 1440.0);
}

FormView::Drawn* FormView::DrawnOf(const Control& c) {
  const std::size_t at = static_cast<std::size_t>(&c - form_.Controls().data());
  return at < drawn_.size() ? &drawn_[at] : nullptr;
}

const FormView::Drawn* FormView::DrawnOf(const Control& c) const {
  return const_cast<FormView*>(this)->DrawnOf(c);
}

const FormView::Drawn* FormView::DrawnOf(std::string_view name) const {
  const Control* c = form_.Find(name);
  return c == nullptr ? nullptr : DrawnOf(*c);
}

QWidget* FormView::Widget(std::string_view name) const {
  const Drawn* d = DrawnOf(name);
  if (d == nullptr) return nullptr;
  if (d->deferred && d->menu == nullptr && d->action == nullptr) {
    // Asked for before it was first shown: made now.  The widget is part
    // of the view's drawing, not of its observable state.
    auto* self = const_cast<FormView*>(this);
    return self->Realize(*form_.Find(name), const_cast<Drawn&>(*d));
  }
  return d->widget;
}

QAction* FormView::Action(std::string_view name) const {
  const Drawn* d = DrawnOf(name);
  if (d == nullptr) return nullptr;
  const Control* c = form_.Find(name);
  if (c->kind == ControlKind::Menu || c->kind == ControlKind::MenuItem) {
    // Whoever asks for a menu or an item is about to look into it.
    const std::string top = TopMenu(*c);
    if (std::find(filledMenus_.begin(), filledMenus_.end(), top) == filledMenus_.end())
      const_cast<FormView*>(this)->FillMenu(top);
  }
  return d->menu != nullptr ? d->menu->menuAction() : d->action;
}

std::string FormView::EventName(const std::string& control) const {
  return form_.name == "maincalc" ? control : form_.name + "." + control;
}

std::string FormView::ControlOf(const QWidget* w) const {
  for (; w != nullptr && w != window_; w = w->parentWidget()) {
    const Control* c = form_.Find(S(w->objectName()));
    const Drawn* d = c == nullptr ? nullptr : DrawnOf(*c);
    if (d != nullptr && d->widget == w) return c->name;
  }
  return {};
}

void FormView::FollowFocus(QWidget* now) {
  if (syncing_ || now == nullptr || now->window() != window_) return;
  const std::string name = ControlOf(now);
  if (name.empty() || name == form_.focus) return;
  // Nothing to redraw: the widget shows the focus already.  Only the
  // model's record of it moves.
  FocusControl(calc_, EventName(name));
  appliedFocus_ = form_.focus;
  // The stack list reached from the keyboard says the row it is on once
  // the move is over (a click says the row clicked by itself).
  const Control* c = form_.Find(name);
  if (c != nullptr && c->kind == ControlKind::ListBox &&
      QGuiApplication::mouseButtons() == Qt::NoButton) {
    const std::string event = EventName(name);
    QMetaObject::invokeMethod(
        window_, [this, event] { Send([this, event] { FocusControl(calc_, event); }); },
        Qt::QueuedConnection);
  }
}

void FormView::Rebuild() {
  builtNames_.clear();
  Sync();
}

void FormView::Build() {
  stackView_.reset();
  stackWidget_ = nullptr;
  drawn_.clear();
  drawn_.resize(form_.Controls().size());
  menus_.clear();
  filledMenus_.clear();
  delete client_;
  delete menuBar_;
  menuBar_ = nullptr;
  client_ = new QWidget(window_);
  client_->setObjectName(Q(form_.name + ".client"));
  // Set before the controls are made, so that they start with it.
  commonFont_ = CommonFont(form_);
  client_->setFont(ResolvedFont(commonFont_));
  builtNames_.clear();
  builtWidth_ = builtHeight_ = builtLeft_ = builtTop_ = -1;
  builtCaption_.clear();
  appliedFocus_.clear();
  for (const Control& c : form_.Controls()) {
    builtNames_.push_back(c.name);
    if (c.kind == ControlKind::Menu || c.kind == ControlKind::MenuItem) {
      if (c.kind == ControlKind::Menu && c.container.empty()) {
        MakeMenu(c);
        const std::string name = c.name;
        QObject::connect(DrawnOf(c)->menu, &QMenu::aboutToShow, window_,
                         [this, name] { FillMenu(name); });
      } else {
        DrawnOf(c)->deferred = true;
      }
      continue;
    }
    Drawn d;
    // The controls that cannot be seen at start (the second functions, the
    // level labels, the radian indicator, the side panels beyond the narrow
    // window's edge with all they hold) are made when they first come into
    // view: most sessions never show most of them, and each would be made,
    // polished and measured, its font loaded, before the window could appear.
    if (!InView(form_, c) && c.kind != ControlKind::ListBox) {
      d.deferred = true;
      *DrawnOf(c) = std::move(d);
      continue;
    }
    QWidget* parent = client_;
    if (const std::string frame = DrawnInside(form_, c); !frame.empty())
      if (QWidget* w = Widget(frame)) parent = w;
    d.widget = MakeWidget(c, parent);
    d.widget->setObjectName(Q(c.name));
    *DrawnOf(c) = std::move(d);
  }
  // Tab follows the reading order, not the order of declaration (the
  // widgets made later take their places in it as they are made).
  QWidget* previous = nullptr;
  for (const std::string& name : ReadingOrder(form_)) {
    const Drawn* drawn = DrawnOf(name);
    QWidget* w = drawn == nullptr ? nullptr : drawn->widget;
    if (w == nullptr) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, w);
    previous = w;
  }
  // A label beside a box without a caption names it to a screen reader.
  for (const Control& c : form_.Controls()) {
    const std::string label = LabelOf(form_, c);
    // Not an option button's: a screen reader takes the label of an option
    // button for the name of its group, and says it twice.
    if (label.empty() || c.kind == ControlKind::OptionButton) continue;
    if (auto* text = qobject_cast<QLabel*>(Widget(label))) text->setBuddy(Widget(c.name));
  }
  client_->show();
}

QWidget* FormView::Realize(const Control& c, Drawn& d) {
  QWidget* parent = client_;
  if (const std::string frame = DrawnInside(form_, c); !frame.empty())
    if (QWidget* inside = Widget(frame)) parent = inside;
  QWidget* w = MakeWidget(c, parent);
  w->setObjectName(Q(c.name));
  d.widget = w;
  d.deferred = false;
  d.fresh = true;
  // A widget made later stands above its siblings and comes last in the
  // Tab order; it is put back where the form's order has it: under the
  // next sibling made, and after the last control made before it in
  // reading order that can take the focus (Qt orders only those).
  const auto& controls = form_.Controls();
  const auto at =
      std::find_if(controls.begin(), controls.end(), [&](const Control& x) { return &x == &c; });
  QWidget* before = nullptr;
  for (const std::string& name : ReadingOrder(form_)) {
    if (name == c.name) break;
    const Drawn* drawn = DrawnOf(name);
    if (drawn != nullptr && drawn->widget != nullptr && drawn->widget != w &&
        drawn->widget->focusPolicy() != Qt::NoFocus)
      before = drawn->widget;
  }
  for (auto it = at == controls.end() ? at : at + 1; it != controls.end(); ++it) {
    const Drawn* drawn = DrawnOf(*it);
    if (drawn == nullptr || drawn->widget == nullptr) continue;
    if (drawn->widget->parentWidget() == parent) {
      w->stackUnder(drawn->widget);
      break;
    }
  }
  if (before != nullptr && w->focusPolicy() != Qt::NoFocus) QWidget::setTabOrder(before, w);
  ApplyWidget(c, d);
  Remember(d, c);
  return w;
}

// A click on a button or a box is the control's Click event.
void FormView::ConnectClick(QAbstractButton* button, const std::string& name) {
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [this, name] { Send([this, name] { Click(calc_, EventName(name)); }); });
}

QWidget* FormView::MakeStackList(QWidget* parent) {
  auto* list = new StackListWidget(parent);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setUniformItemSizes(true);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setDragEnabled(false);
  // A one-pixel frame leaves the designed height room for six whole
  // rows of 180 twips at every DPI (1104 twips = 6 x 180 + 24).
  list->setFrameStyle(QFrame::Box | QFrame::Plain);
  list->setLineWidth(1);
  stackWidget_ = list;
  stackView_ = std::make_unique<StackListView>(list, calc_.lststack);
  QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list, [this] {
    if (!stackView_ || stackView_->Syncing()) return;
    const std::vector<int> rows = stackView_->SelectedRows();
    const int current = stackView_->CurrentRow();
    Send([this, rows, current] {
      SelectRows(calc_, rows, current);
      if (stackView_) stackView_->SelectionTaken();
    });
  });
  return list;
}

QWidget* FormView::MakeWidget(const Control& c, QWidget* parent) {
  const std::string name = c.name;
  switch (c.kind) {
    case ControlKind::Button: {
      auto* b = new QPushButton(parent);
      b->setAutoDefault(false);
      b->setDefault(c.isDefault && form_.name != "maincalc");
      ConnectClick(b, name);
      return b;
    }
    case ControlKind::TextBox: {
      // A box the user only reads may be given a text of any length.
      QLineEdit* e = c.locked ? static_cast<QLineEdit*>(new UnselectedOnTab<LongLineEdit>(parent))
                              : new UnselectedOnTab<QLineEdit>(parent);
      QObject::connect(e, &QLineEdit::textEdited, e, [this, name](const QString& text) {
        const std::string value = S(text);
        Send([this, name, value] { SetText(calc_, EventName(name), value); });
      });
      return e;
    }
    case ControlKind::ListBox:
      return MakeStackList(parent);
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(false);
      SpeakChosenRows(combo);
      QObject::connect(combo, &QComboBox::activated, combo, [this, name](int row) {
        Send([this, name, row] { ChooseItem(calc_, EventName(name), row); });
      });
      return combo;
    }
    case ControlKind::Frame:
      return new QGroupBox(parent);
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(parent);
      // The library ticks or clears the box; the widget follows the model.
      ConnectClick(box, name);
      return box;
    }
    case ControlKind::OptionButton: {
      // The model keeps the group exclusive.  Qt's grouping stays on, for a
      // screen reader knows an option button from a check box only by it
      // (and the arrow keys move within the group); the redraw below lets
      // the model clear the group's checked button, which Qt would refuse.
      auto* option = new QRadioButton(parent);
      ConnectClick(option, name);
      return option;
    }
    case ControlKind::Picture: {
      auto* picture = new QLabel(parent);
      picture->setPixmap(AboutPicture());
      picture->setScaledContents(true);
      return picture;
    }
    case ControlKind::Label:
    case ControlKind::Menu:
    case ControlKind::MenuItem:
      break;
  }
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

void FormView::MakeMenu(const Control& c) {
  if (menuBar_ == nullptr) {
    menuBar_ = new QMenuBar(window_);
    menuBar_->setNativeMenuBar(false);
    menuBar_->setObjectName(Q(form_.name + ".menubar"));
  }
  Drawn d;
  const std::string name = c.name;
  auto parent = menus_.find(c.container);
  if (c.kind == ControlKind::Menu) {
    d.menu =
        parent == menus_.end() ? menuBar_->addMenu(QString()) : parent->second->addMenu(QString());
    d.menu->setObjectName(Q(name));
    menus_[name] = d.menu;
  } else {
    if (parent == menus_.end()) return;
    d.action = parent->second->addAction(QString());
    d.action->setObjectName(Q(name));
    QObject::connect(d.action, &QAction::triggered, d.action,
                     [this, name] { Send([this, name] { Click(calc_, EventName(name)); }); });
  }
  if (Drawn* at = DrawnOf(c)) *at = std::move(d);
}

std::string FormView::TopMenu(const Control& c) const {
  const Control* menu = &c;
  for (int depth = 0; depth < 8 && !menu->container.empty(); ++depth) {
    const Control* up = form_.Find(menu->container);
    if (up == nullptr) break;
    menu = up;
  }
  return menu->name;
}

void FormView::FillMenu(const std::string& top) {
  if (std::find(filledMenus_.begin(), filledMenus_.end(), top) != filledMenus_.end()) return;
  filledMenus_.push_back(top);
  for (const Control& c : form_.Controls()) {
    if (c.kind != ControlKind::Menu && c.kind != ControlKind::MenuItem) continue;
    Drawn* d = DrawnOf(c);
    if (d == nullptr || !d->deferred || TopMenu(c) != top) continue;
    MakeMenu(c);
    ApplyMenu(c, *d);
    Remember(*d, c);
  }
}

const Control& FormView::Last(const Drawn& d) {
  static const Control kNone;
  return d.last != nullptr ? *d.last : kNone;
}

void FormView::Remember(Drawn& d, const Control& c) {
  if (d.last != nullptr)
    *d.last = c;
  else
    d.last = std::make_unique<Control>(c);
  d.fresh = false;
}

void FormView::ApplyMenu(const Control& c, Drawn& d) {
  const Control& l = Last(d);
  const bool all = d.fresh;
  QAction* action = d.menu != nullptr ? d.menu->menuAction() : d.action;
  if (action == nullptr) return;
  if (all || l.caption != c.caption) {
    if (d.menu != nullptr) d.menu->setTitle(Q(c.caption));
    action->setText(Q(c.caption));
  }
  if (all || l.visible != c.visible) action->setVisible(c.visible);
  if (all || l.enabled != c.enabled) action->setEnabled(c.enabled);
  if (d.action != nullptr) {
    // An item with a check mark is checkable while unticked too, so that a
    // screen reader says "not checked" rather than nothing.
    d.action->setCheckable(c.checkMark || c.checked);
    d.action->setChecked(c.checked);
  }
}

const FontSpec& FormView::InheritedFont(const Control& c) const {
  const std::string frame = DrawnInside(form_, c);
  const Control* container = frame.empty() ? nullptr : form_.Find(frame);
  return container != nullptr ? container->font : commonFont_;
}

QRect FormView::Place(const Control& c, const QWidget* w) const {
  int left = c.left, top = c.top;
  DrawnInside(form_, c, &left, &top);
  QRect place(Px(left), Px(top), Px(c.width), Px(c.height));
  if (c.kind != ControlKind::CheckBox && c.kind != ControlKind::OptionButton) return place;
  // The boxes were designed to the indicator's size at 96 DPI; at other
  // sizes the style's indicator can be a pixel or two larger than its box
  // and would be cut.  Such a box grows about its centre, so the indicator
  // stays where it was designed and its label does not move.
  const bool radio = c.kind == ControlKind::OptionButton;
  const int needWidth = w->style()->pixelMetric(
      radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w);
  const int needHeight = w->style()->pixelMetric(
      radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, w);
  const int growX = std::max(0, needWidth - place.width());
  const int growY = std::max(0, needHeight - place.height());
  return place.adjusted(-growX / 2, -growY / 2, growX - growX / 2, growY - growY / 2);
}

// What every kind of control shares: place, font, colours, enabled and
// the texts a screen reader speaks.
void FormView::ApplyCommon(const Control& c, const Drawn& d) {
  QWidget* w = d.widget;
  const Control& l = Last(d);
  const bool all = d.fresh;
  if (all || l.left != c.left || l.top != c.top || l.width != c.width || l.height != c.height)
    w->setGeometry(Place(c, w));
  if (all || !SameFont(l.font, c.font)) {
    if (!SameFont(c.font, InheritedFont(c)))
      w->setFont(ResolvedFont(c.font));
    else if (w->testAttribute(Qt::WA_SetFont))
      w->setFont(QFont());  // back to the one it inherits
  }
  if (all || !SameColour(l.fore, c.fore) || !SameColour(l.back, c.back) ||
      l.transparent != c.transparent)
    ApplyColours(w, c);
  if (all || l.enabled != c.enabled) w->setEnabled(c.enabled);
  if (all || l.caption != c.caption || l.description != c.description) {
    const QString spoken = Q(AccessibleName(c));
    if (w->accessibleName() != spoken) w->setAccessibleName(spoken);
    w->setAccessibleDescription(Q(AccessibleDescription(c)));
    // What a screen reader says about a cryptic caption ("xrty", "n[C]")
    // is what a sighted user needs to learn it too.  A box named by the
    // label beside it has that on the screen already; a tooltip would be
    // read again as its description.
    w->setToolTip(LabelOf(form_, c).empty() ? Q(c.description) : QString());
  }
}

void FormView::ApplyLabel(QLabel* label, const Control& c, const Drawn& d) {
  const Control& l = Last(d);
  const bool all = d.fresh;
  const bool captionChanged = all || l.caption != c.caption;
  if (captionChanged) label->setText(Q(c.caption));
  if (all || l.align != c.align) label->setAlignment(LabelAlignment(c.align));
  if (all || l.border != c.border) {
    label->setFrameShape(c.border ? QFrame::Box : QFrame::NoFrame);
    label->setLineWidth(1);
  }
  // The style's indicators come out a little larger than the boxes
  // designed for them; a caption set close beside one keeps a gap.
  // (A margin on any other label would take the place of its border.)
  if (all && BesideIndicator(form_, c)) label->setContentsMargins(Px(kIndicatorGapTwips), 0, 0, 0);
  // A label tall enough for two lines wraps its text.
  if (all || l.height != c.height || !SameFont(l.font, c.font))
    label->setWordWrap(Px(c.height) >= 2 * QFontMetrics(label->font()).lineSpacing());
}

void FormView::ApplyTextBox(QLineEdit* edit, const Control& c, const Drawn& d) {
  const Control& l = Last(d);
  const bool all = d.fresh;
  const bool captionChanged = all || l.caption != c.caption;
  // A paste may be as long as the user likes; ENTER takes all of it, so
  // the line shows all of it.
  if (all) edit->setMaxLength(std::numeric_limits<int>::max());
  const QString text = Q(c.caption);
  if (edit->text() != text) {
    if (auto* long_line = qobject_cast<LongLineEdit*>(edit))
      long_line->SetWholeText(text);
    else
      edit->setText(text);
    // A line the user only reads (the message line) is read from its
    // first character; the entry line keeps its end, where typing lands.
    if (c.locked && c.enabled) edit->setCursorPosition(0);
  }
  if (all || l.locked != c.locked) edit->setReadOnly(c.locked);
  // A line the user only reads shows in its tooltip what does not fit.
  if (c.locked && c.enabled && (captionChanged || l.width != c.width))
    edit->setToolTip(Fits(edit, text) ? QString() : text.left(kLongestTip));
  // A disabled or locked box is one the user cannot type into; the
  // disabled entry line must never take the focus either.
  if (!c.enabled) edit->setFocusPolicy(Qt::NoFocus);
  // A line the user only reads is reached by Tab; selecting its text
  // with the mouse leaves the focus where it was.
  else if (c.locked)
    edit->setFocusPolicy(Qt::TabFocus);
}

void FormView::ApplyWidget(const Control& c, Drawn& d) {
  QWidget* w = d.widget;
  const Control& l = Last(d);
  const bool all = d.fresh;
  const QSignalBlocker block(w);
  ApplyCommon(c, d);
  const bool captionChanged = all || l.caption != c.caption;
  switch (c.kind) {
    case ControlKind::Button:
      if (captionChanged) static_cast<QPushButton*>(w)->setText(Q(c.caption));
      break;
    case ControlKind::Label:
      ApplyLabel(static_cast<QLabel*>(w), c, d);
      break;
    case ControlKind::TextBox:
      ApplyTextBox(static_cast<QLineEdit*>(w), c, d);
      break;
    case ControlKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(w);
      if (all || l.items != c.items) {
        combo->clear();
        for (const std::string& item : c.items) combo->addItem(Q(item));
      }
      if (combo->currentIndex() != c.listIndex) combo->setCurrentIndex(c.listIndex);
      break;
    }
    case ControlKind::Frame:
      if (captionChanged) static_cast<QGroupBox*>(w)->setTitle(Q(c.caption));
      break;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
      auto* button = static_cast<QAbstractButton*>(w);
      if (captionChanged) button->setText(Q(c.caption));
      if (button->isChecked() != c.checked) {
        const bool grouped = button->autoExclusive();
        button->setAutoExclusive(grouped && c.checked);
        button->setChecked(c.checked);
        button->setAutoExclusive(grouped);
      }
      break;
    }
    case ControlKind::ListBox:
      if ((all || l.rowHeight != c.rowHeight) && c.rowHeight > 0) {
        auto* list = static_cast<QListView*>(w);
        QAbstractItemDelegate* old = list->itemDelegate();
        list->setItemDelegate(new RowHeightDelegate(list, Px(c.rowHeight)));
        if (old != nullptr && old->parent() == list) old->deleteLater();
      }
      break;
    case ControlKind::Picture:
    case ControlKind::Menu:
    case ControlKind::MenuItem:
      break;
  }
  // The side panels of the narrow window are not shown at all, rather than
  // drawn past its edge: Tab and a screen reader would reach them there.
  const bool shown = c.visible && !OutOfView(form_, c);
  if (all || w->isHidden() == shown) w->setVisible(shown);
}

void FormView::ApplyWindow() {
  if (builtCaption_ != form_.caption || builtWidth_ < 0) {
    window_->setWindowTitle(Q(form_.caption));
    builtCaption_ = form_.caption;
  }
  const bool menuShown = menuBar_ != nullptr && MenuBarShown(form_);
  if (builtWidth_ == form_.width && builtHeight_ == form_.height && builtMenu_ == menuShown &&
      builtLeft_ == form_.left && builtTop_ == form_.top)
    return;
  const ClientArea area = WorkingArea(form_);
  // The model's height counts the menu bar as kMenuBarTwips; the bar Qt draws
  // may be taller, so the client area keeps its own height below it.
  const int menuPx = menuShown ? menuBar_->sizeHint().height() : 0;
  const int width = Px(area.width);
  const int height = Px(area.height);
  if (menuBar_ != nullptr) {
    menuBar_->setVisible(menuShown);
    menuBar_->setGeometry(0, 0, width, menuPx);
  }
  client_->setGeometry(0, menuPx, width, height);
  window_->setFixedSize(width, height + menuPx);
  // A new place in the model is taken as designed; a window that only
  // grew (FCN->) stays where the user has it unless it would leave the screen.
  const bool placed = builtLeft_ != form_.left || builtTop_ != form_.top;
  const QPoint at = placed ? QPoint(Px(form_.left), Px(form_.top)) : window_->pos();
  const QPoint fit = OnScreen(window_, at, window_->size());
  if (placed || fit != at) window_->move(fit);
  builtWidth_ = form_.width;
  builtHeight_ = form_.height;
  builtLeft_ = form_.left;
  builtTop_ = form_.top;
  builtMenu_ = menuShown;
}

// The focus is moved only when a command moved it in the model, or when
// this redraw took it from its widget (a control hidden or disabled under
// it); otherwise it stays where the user put it.
void FormView::ApplyFocus(const QWidget* focusBefore) {
  const bool commanded = form_.focus != appliedFocus_;
  const bool displaced = window_->focusWidget() != focusBefore;
  appliedFocus_ = form_.focus;
  if (!commanded && !displaced) return;
  QWidget* w = form_.focus.empty() ? nullptr : Widget(form_.focus);
  if (displaced && w != nullptr && w->isHidden()) {
    const std::string heir = FocusHeir(form_, form_.focus);
    if (QWidget* successor = Widget(heir);
        successor != nullptr && successor->isVisibleTo(window_)) {
      FocusControl(calc_, EventName(heir));
      appliedFocus_ = form_.focus;
      w = successor;
    }
  }
  if (w == nullptr || !w->isVisibleTo(window_) || !w->isEnabled()) {
    // The model's control cannot hold it; the model follows the widget Qt
    // gave it to.
    if (displaced) {
      const std::string name = ControlOf(window_->focusWidget());
      if (!name.empty()) FocusControl(calc_, EventName(name));
      appliedFocus_ = form_.focus;
    }
    return;
  }
  if (window_->focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
}

void FormView::Sync() {
  const auto& controls = form_.Controls();
  syncing_ = true;
  if (!form_.HoldsControls(builtNames_)) Build();
  const QWidget* focusBefore = window_->focusWidget();
  auto* message =
      &form_ == &calc_.maincalc ? qobject_cast<QLineEdit*>(Widget("txterror")) : nullptr;
  const QString messageBefore = message != nullptr ? message->text() : QString();
  for (const Control& c : controls) {
    Drawn* drawn = DrawnOf(c);
    if (drawn == nullptr) continue;
    Drawn& d = *drawn;
    if (d.deferred) {
      const bool menu = c.kind == ControlKind::Menu || c.kind == ControlKind::MenuItem;
      if (!menu && InView(form_, c)) Realize(c, d);
      continue;
    }
    if (d.widget != nullptr)
      ApplyWidget(c, d);
    else
      ApplyMenu(c, d);
    Remember(d, c);
  }
  if (message != nullptr && messageGeneration_ != calc_.messageGeneration) {
    messageGeneration_ = calc_.messageGeneration;
    // A new text is told to the screen reader by the line edit itself; the
    // same message written again must be heard again, or a user who makes
    // the same mistake twice hears nothing the second time.
    if (message->text() == messageBefore) {
      QAccessibleTextUpdateEvent again(message, 0, messageBefore, messageBefore);
      QAccessible::updateAccessibility(&again);
    }
  }
  ApplyWindow();
  if (stackView_) stackView_->Sync();
  ApplyFocus(focusBefore);
  syncing_ = false;
}

}  // namespace quorvel
