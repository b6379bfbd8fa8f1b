#include "qt/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QWindow>

#include "qt/form_view.h"
#include "qt/long_line_edit.h"

namespace quorvel {

namespace {

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer* w) : QAccessibleWidget(w, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const Announcer*>(widget())->Text();
    return QAccessibleWidget::text(t);
  }
};

// A drop-down list as Qt 6.4 gives it to the desktop's accessibility bus
// has its chosen row as its name and nothing else a screen reader reads a
// value from, so Orca says "combo box" and never the row.  This one keeps
// its name (its label names it too), and shows the chosen row as its text,
// which a screen reader reads as the box's value.
class ComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ComboAccessible(QComboBox* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Combo()->currentText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Combo()->view() != nullptr && Combo()->view()->isVisible();
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction())
      Combo()->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }

  // The chosen row, read only.
  QString text(int start, int end) const override {
    const QString row = Combo()->currentText();
    start = qBound(0, start, int(row.size()));
    end = end < 0 ? int(row.size()) : qBound(start, end, int(row.size()));
    return row.mid(start, end - start);
  }
  int characterCount() const override { return int(Combo()->currentText().size()); }
  // The whole row counts as selected, as in a box that one types into: a
  // screen reader reads out a new text that comes selected, as one does
  // on choosing another row.
  void selection(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
  }
  int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // One run without attributes, the whole row (as for a line edit).
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// A plain top-level widget reads as a "filler" to the desktop's
// accessibility bus; a screen reader then does not say it is a window.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* w)
      : QAccessibleWidget(
            w, w->objectName() == "maincalc" ? QAccessible::Window : QAccessible::Dialog) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.modal = widget()->isModal();
    return s;
  }
};

// An item of a menu.  One with a check mark reads as a check box: the
// desktop's accessibility bus has no word here for a checkable menu item,
// so a screen reader would say its mark only while ticked.  One that opens
// a submenu has that menu as its child, and says so in its description: the
// bus's own role for such an item is not one the toolkit gives out, and a
// screen reader reads a menu item's name without its role.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

  bool isValid() const override { return !menu_.isNull() && !action_.isNull(); }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return menu_ != nullptr ? menu_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(menu_);
  }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && Submenu() != nullptr ? QAccessible::queryAccessibleInterface(Submenu())
                                              : nullptr;
  }
  int childCount() const override { return Submenu() != nullptr ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && Submenu() != nullptr && child->object() == Submenu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return QString(action_->text()).remove(QLatin1Char('&'));
    if (t == QAccessible::Description && Submenu() != nullptr) return QStringLiteral("submenu");
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = menu_->actionGeometry(action_);
    return QRect(menu_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    if (!isValid()) return QAccessible::MenuItem;
    if (action_->isSeparator()) return QAccessible::Separator;
    return action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.checkable = action_->isCheckable();
    s.checked = action_->isChecked();
    s.focusable = true;
    // One plain pointer, checked once: the guarded pointer is read again on
    // every use, which the compiler cannot see stays non-null.
    const QMenu* menu = menu_.data();
    if (menu == nullptr) return s;
    s.focused = menu->isVisible() && menu->activeAction() == action_;
    s.disabled = !action_->isEnabled();
    s.invisible = !menu->isVisible() || !action_->isVisible();
    s.hasPopup = Submenu() != nullptr;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }
  QStringList actionNames() const override {
    if (Submenu() != nullptr) return {showMenuAction()};
    return {action_ != nullptr && action_->isCheckable() ? toggleAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (!isValid() || !actionNames().contains(name)) return;
    if (Submenu() != nullptr)
      menu_->setActiveAction(action_);
    else
      action_->trigger();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QMenu* Submenu() const { return action_ != nullptr ? action_->menu() : nullptr; }
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

// A menu whose items are found by their actions whatever their role (a
// check item reads as a check box, which the toolkit's menu would not count
// among its items).
class MenuAccessible : public QAccessibleWidget {
 public:
  explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}
  int childCount() const override { return int(Menu()->actions().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAction*> actions = Menu()->actions();
    if (index < 0 || index >= actions.size()) return nullptr;
    QAction* action = actions.at(index);
    // Made once per action, and found again by it.
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(action)) return known;
    QAccessibleInterface* item = new MenuItemAccessible(Menu(), action);
    QAccessible::registerAccessibleInterface(item);
    return item;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return int(Menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAction* action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
    const int index = action != nullptr ? int(Menu()->actions().indexOf(action)) : -1;
    return index >= 0 ? child(index) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QString(Menu()->title()).remove(QLatin1Char('&'));
    return QAccessibleWidget::text(t);
  }
  // A menu hangs from the item that opens it, as the toolkit's own does:
  // a screen reader that finds other ancestors takes it for a new window.
  QAccessibleInterface* parent() const override {
    if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(Menu()->menuAction()))
      return item;
    return QAccessibleWidget::parent();
  }

 private:
  QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  // A checkable item of one of the menus (the menus make the others).
  if (auto* action = qobject_cast<QAction*>(object)) {
    auto* menu = qobject_cast<QMenu*>(action->parent());
    if (menu != nullptr && action->isCheckable() && action->menu() == nullptr)
      return new MenuItemAccessible(menu, action);
    return nullptr;
  }
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("QMenu")) return new MenuAccessible(static_cast<QMenu*>(object));
  if (className == QLatin1String("quorvel::Announcer"))
    return new AnnouncerAccessible(static_cast<Announcer*>(object));
  if (className == QLatin1String("quorvel::LongLineEdit"))
    return LongLineAccessible(static_cast<LongLineEdit*>(object));
  if (className == QLatin1String("QLineEdit"))
    return LineEditAccessible(static_cast<QLineEdit*>(object));
  if (className == QLatin1String("QComboBox"))
    return new ComboAccessible(static_cast<QComboBox*>(object));
  // FormWindow has no meta-object of its own: it asks as a QWidget.
  if (className == QLatin1String("QWidget")) {
    if (auto* window = dynamic_cast<FormWindow*>(object)) return new WindowAccessible(window);
    if (object->objectName() == QLatin1String(Announcer::kStatusBarName))
      return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
  }
  return nullptr;
}

}  // namespace

// The announcer stands in a status bar of its own: a screen reader says a
// notification of a status bar without the word "notification" before it.
Announcer::Announcer(QWidget* parent) : QWidget(MakeStatusBar(parent)) {
  setObjectName("announcer");
  setFocusPolicy(Qt::NoFocus);
  hide();
}

QWidget* Announcer::MakeStatusBar(QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(kStatusBarName);
  bar->setFocusPolicy(Qt::NoFocus);
  bar->hide();
  return bar;
}

void Announcer::Announce(const QString& text) {
  text_ = text;
  // The screen reader reads the name when it takes up the event, a moment
  // later; so one announcement per event, the whole text in it.
  QAccessibleEvent event(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

void SpeakChosenRows(QComboBox* combo) {
  QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo](const QString& now) {
    // Told as new text, which a screen reader reads out on the control
    // that has the focus.  (Told as the old text deleted first, it would
    // also say "selection deleted" each time.)
    QAccessibleTextInsertEvent event(combo, 0, now);
    QAccessible::updateAccessibility(&event);
  });
}

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

}  // namespace quorvel
