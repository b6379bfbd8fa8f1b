// A keyboard-only and a screen-reader user: Tab reaches every control in
// reading order, menus keep their own keys, each result and message is
// said aloud, the windows say what kind they are, and the fixed colours
// stay readable under a dark palette.
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <map>
#include <vector>

#include "core/accessible.h"
#include "core/calc.h"
#include "core/events.h"
#include "core/stack_store.h"
#include "gui_support.h"
#include "qt/accessibility.h"
#include "qt/calc_view.h"

using namespace quorvel;

namespace {

// What the accessibility layer was told.
struct Heard {
  QAccessible::Event type;
  QAccessible::Role role;
  QString name;
  QString inserted;  // the text of a TextInserted event
};
std::vector<Heard> heard;

void Listen(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  QString inserted;
  if (event->type() == QAccessible::TextInserted)
    inserted = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
  heard.push_back({event->type(), iface != nullptr ? iface->role() : QAccessible::NoRole,
                   iface != nullptr ? iface->text(QAccessible::Name) : QString(), inserted});
}

// What a screen reader says aloud: the names of the notifications shown.
QStringList Spoken() {
  QStringList said;
  for (const Heard& h : heard)
    if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification) said << h.name;
  return said;
}

double Luminance(QColor c) {
  auto channel = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(QColor a, QColor b) {
  double la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

// The strongest contrast between the middle of a widget's inside and its
// text: the background is the colour most pixels have, the text the pixel
// that differs most from it.
double TextContrast(QWidget* w, int margin = 3) {
  const QImage image = w->grab().toImage();
  const QRect inside = image.rect().adjusted(margin, margin, -margin, -margin);
  std::map<QRgb, int> counts;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
  QRgb background = 0;
  int most = -1;
  for (auto [rgb, n] : counts)
    if (n > most) most = n, background = rgb;
  double best = 1;
  for (auto [rgb, n] : counts) best = std::max(best, Contrast(QColor(rgb), QColor(background)));
  return best;
}

// The controls of `form` that Tab stops at, in the library's reading order:
// those the user can see and use.
QStringList TabStops(const quorvel::Form& form) {
  QStringList stops;
  for (const std::string& name : quorvel::ReadingOrder(form)) {
    const quorvel::Control* c = form.Find(name);
    if (c != nullptr && c->enabled && quorvel::InView(form, *c))
      stops << QString::fromStdString(name);
  }
  return stops;
}

// The stops from the one after `from` round to `from` itself.
QStringList CycleAfter(const QStringList& stops, const QString& from) {
  const qsizetype at = stops.indexOf(from);
  return stops.mid(at + 1) + stops.mid(0, at + 1);
}

}  // namespace

class AccessTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  RunningCalc running_;
  Calc* calc_ = nullptr;
  CalcView* view_ = nullptr;

  QWidget* Find(const char* name) { return view_->Main().Widget(name); }
  // The control with the focus in a window (the main window by default).
  QString Focused(QWidget* window = nullptr) {
    QWidget* w = (window != nullptr ? window : view_->Main().Window())->focusWidget();
    return w != nullptr ? w->objectName() : QString();
  }
  // Presses Tab (or Shift+Tab) on what has the focus, as the keyboard does.
  void Tab(bool back = false, QWidget* window = nullptr) {
    QWidget* w = (window != nullptr ? window : view_->Main().Window())->focusWidget();
    QVERIFY(w != nullptr);
    if (back)
      QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
    else
      QTest::keyClick(w, Qt::Key_Tab);
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + "/config"));
  }
  void init() {
    running_.Start(home_.path().toStdString());
    calc_ = running_.calc.get();
    view_ = running_.view.get();
    view_->Main().Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view_->Main().Window()));
  }
  void cleanup() { running_.Stop(); }

  void tabVisitsTheShownControlsInReadingOrderAndTheModelFollows() {
    QCOMPARE(Focused(), QString("btnenter"));
    // From ENTER to the end of the keypad, round to the message line at the
    // top, and on through the rows to ENTER again: the hidden second
    // functions, the disabled entry line and the panels beyond the narrow
    // window's edge are passed over.
    const QStringList cycle = CycleAfter(TabStops(calc_->maincalc), "btnenter");
    QVERIFY(cycle.contains("btnpi") && !cycle.contains("btnasin") && !cycle.contains("cmbvars"));
    QStringList visited;
    for (int i = 0; i < cycle.size(); ++i) {
      Tab();
      visited << Focused();
      QCOMPARE(QString::fromStdString(calc_->maincalc.focus), Focused());
    }
    QCOMPARE(visited, cycle);
    // Shift+Tab goes back, and leaves the second functions as they were
    // (the Shift press toggles them, the key with Shift toggles them back).
    Tab(true);
    QCOMPARE(Focused(), QString("btntan"));
    Tab(true);
    QCOMPARE(Focused(), QString("btncos"));
    QVERIFY(Find("btnsin")->isVisible());
    QVERIFY(!Find("btnasin")->isVisible());
    // Enter presses the button Tab reached; the command gives the focus back to ENTER.
    QTest::keyClick(view_->Main().Window()->focusWidget(), Qt::Key_Return);
    QCOMPARE(calc_->stack.Depth(), std::int16_t(0));  // cos of nothing: a message
    QCOMPARE(calc_->Message().empty(), false);
    QCOMPARE(Focused(), QString("btnenter"));
    Tab(true);
    Tab(true);
    Tab(true);
    QCOMPARE(Focused(), QString("btnsin"));
    // The second functions, made when first shown, take their places in
    // the order; the focus stays at its place when they swap in under it.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(Find("btnsin"), &shift);
    QCOMPARE(Focused(), QString("btnasin"));
    Find("btntodeg")->setFocus(Qt::TabFocusReason);
    const QStringList want = CycleAfter(TabStops(calc_->maincalc), "btntodeg").mid(0, 9);
    QVERIFY(want.contains("btnoptions") && want.contains("btnxrooty"));
    QStringList second;
    for (int i = 0; i < want.size(); ++i) {
      Tab();
      second << Focused();
    }
    QCOMPARE(second, want);
  }

  void tabReachesThePanelsOnceTheWindowIsWidened() {
    QTest::keyClick(view_->Main().Window()->focusWidget(), Qt::Key_PageUp);  // FCN->
    QVERIFY(Find("Frame2")->isVisible());
    Find("btnplus")->setFocus(Qt::TabFocusReason);
    // Past the keypad, the panels come before the top of the window again.
    QStringList want = CycleAfter(TabStops(calc_->maincalc), "btnplus");
    want = want.mid(0, want.indexOf("txterror") + 1);
    QVERIFY(want.contains("cmbvars") && want.contains("btnaverage"));
    QStringList visited;
    for (int i = 0; i < want.size(); ++i) {
      Tab();
      visited << Focused();
    }
    QCOMPARE(visited, want);
    // Narrowed again, the panels are out of reach once more.
    QTest::keyClick(view_->Main().Window()->focusWidget(), Qt::Key_PageUp);
    QVERIFY(!Find("Frame2")->isVisible());
    Find("btnplus")->setFocus(Qt::TabFocusReason);
    Tab();
    QCOMPARE(Focused(), QString("txterror"));
  }

  void tabInTheOptionsDialogGoesFrameByFrame() {
    QTest::keyClick(view_->Main().Window()->focusWidget(), Qt::Key_F2);
    FormView* options = view_->Dialog("frmoptions");
    QVERIFY(options != nullptr);
    // A dialog counts as active while its owner is; the arrow keys need
    // the dialog itself to be the active window.
    QApplication::setActiveWindow(options->Window());
    QTRY_COMPARE(QApplication::activeWindow(), options->Window());
    options->Widget("chkpromptonexit")->setFocus(Qt::TabFocusReason);
    QStringList want = CycleAfter(TabStops(calc_->frmoptions), "chkpromptonexit");
    want.removeAll("optradians");
    QVERIFY(want.contains("chksavestack") && want.contains("btncancel"));
    QStringList visited;
    for (int i = 0; i < want.size() + 1 && visited.size() < want.size(); ++i) {
      Tab(false, options->Window());
      // On X the option buttons are one stop, the arrows moving between
      // them; elsewhere Qt stops on the unchosen one too.
      if (Focused(options->Window()) != "optradians") visited << Focused(options->Window());
    }
    QCOMPARE(visited, want);
    options->Widget("optdegrees")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(options->Widget("optdegrees"), Qt::Key_Down);
    QCOMPARE(Focused(options->Window()), QString("optradians"));
    QVERIFY(calc_->frmoptions["optradians"].checked);
    QVERIFY(!calc_->frmoptions["optdegrees"].checked);
    // The option buttons say they are option buttons, the drop-downs are
    // labelled by the labels above them.
    QAccessibleInterface* radio =
        QAccessible::queryAccessibleInterface(options->Widget("optradians"));
    QCOMPARE(radio->role(), QAccessible::RadioButton);
    QVERIFY(radio->state().checked);
    QCOMPARE(radio->text(QAccessible::Name), QString("Radians"));
    QCOMPARE(qobject_cast<QLabel*>(options->Widget("lbldig2"))->buddy(),
             options->Widget("cmbfixdigits"));
    QAccessibleInterface* combo =
        QAccessible::queryAccessibleInterface(options->Widget("cmbdelimeter"));
    bool labelled = false;
    for (const auto& [other, relation] : combo->relations(QAccessible::Label))
      labelled = labelled || other->text(QAccessible::Name) == "Separate Stack Values using:";
    QVERIFY(labelled);
    // Its chosen row is its value and its text, for a screen reader reads
    // a drop-down's value from its text.
    QCOMPARE(combo->text(QAccessible::Name), QString("Separate Stack Values using"));
    QCOMPARE(combo->text(QAccessible::Value), QString("Space"));
    QVERIFY(combo->textInterface() != nullptr);
    QCOMPARE(combo->textInterface()->text(0, -1), QString("Space"));
  }

  void menusKeepTheirOwnKeys() {
    // The keys a menu lives by; none of them may reach the calculator.
    int keysSeen = 0;
    calc_->hooks.KeyDown = [&](Calc&, int code, bool, bool) {
      keysSeen += (code >= 37 && code <= 40) || code == 13 || code == 27;
      return false;
    };
    QMenuBar* bar = view_->Main().MenuBar();
    QVERIFY(bar != nullptr && bar->isVisible());
    QAction* file = view_->Main().Action("mnufile");
    QAction* edit = view_->Main().Action("mnuedit");
    QAction* tools = view_->Main().Action("mnutools");
    QTest::keyClick(view_->Main().Window()->focusWidget(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QCOMPARE(bar->activeAction(), file);
    // Right moves on to Edit and Tools; Down walks the open menu.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_COMPARE(bar->activeAction(), edit);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_COMPARE(bar->activeAction(), tools);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->activeAction(), view_->Main().Action("mnutoolsfunctions"));
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), view_->Main().Action("mnusecond"));
    // A check item says its state, unticked too.
    QAccessibleInterface* second = QAccessible::queryAccessibleInterface(menu)->child(1);
    QVERIFY(second != nullptr);
    QCOMPARE(second->text(QAccessible::Name), QString("2nd Function"));
    QCOMPARE(second->role(), QAccessible::CheckBox);
    QVERIFY(second->state().checkable);
    QVERIFY(!second->state().checked);
    // The items hang from their menu, and the submenu's item from its menu.
    QCOMPARE(second->parent()->object(), menu);
    QAccessibleInterface* functions = QAccessible::queryAccessibleInterface(menu)->child(0);
    QCOMPARE(functions->text(QAccessible::Name), QString("Functions"));
    QCOMPARE(functions->childCount(), 1);
    QCOMPARE(functions->child(0)->parent()->object(), functions->object());
    // The submenu's item says that it opens one (a screen reader reads a
    // menu item's description after its name); a plain item says nothing more.
    QCOMPARE(functions->text(QAccessible::Description), QString("submenu"));
    QVERIFY(functions->state().hasPopup);
    QCOMPARE(second->text(QAccessible::Description), QString());
    QVERIFY(!second->state().hasPopup);
    // Enter picks the item: the second functions come on.
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(Find("btnasin")->isVisible());
    QCOMPARE(keysSeen, 0);
    // Esc closes an open menu without a key reaching the calculator.
    QTest::keyClick(view_->Main().Window()->focusWidget(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(keysSeen, 0);
  }

  void resultsAndMessagesAreAnnouncedOnceEach() {
    heard.clear();
    if (!StartAccessibilityBridge(Listen))
      QSKIP("no accessibility bus: run under dbus-run-session on xcb");
    QWidget* enter = Find("btnenter");
    QTest::keyClicks(enter, "12");
    QCOMPARE(Spoken(), QStringList());  // the key echo is the screen reader's own
    QTest::keyClick(enter, Qt::Key_Return);
    QTest::keyClicks(enter, "3+");
    QTest::keyClicks(enter, "--");
    QTest::keyClick(enter, Qt::Key_Delete);
    QTest::keyClick(enter, Qt::Key_Home);
    const QStringList said = Spoken();
    // A new row chosen in a drop-down with the arrow keys is told as its new text.
    QTest::keyClick(enter, Qt::Key_F2);
    QWidget* separator = view_->Dialog("frmoptions")->Widget("cmbdelimeter");
    heard.clear();
    QTest::keyClick(separator, Qt::Key_Down);
    QStringList rows;
    for (const Heard& h : heard)
      if (h.type == QAccessible::TextInserted && h.role == QAccessible::ComboBox)
        rows << h.inserted;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::setActive(false);
    QCOMPARE(rows, QStringList({"Enter"}));
    QCOMPARE(said,
             QStringList({"level 1: 12", "level 1: 15", "Subtract error: Not enough Arguments!",
                          "Subtract error: Not enough Arguments!", "level 1: empty. Ready",
                          "level 1: 15"}));
    // The announcer is never on the screen, so neither Tab nor a review meets it.
    QVERIFY(!view_->Announcements().isVisible());
    QCOMPARE(view_->Announcements().focusPolicy(), Qt::NoFocus);
    // It stands in a status bar, whose notifications a screen reader says
    // without naming their role first.
    QAccessibleInterface* announcer =
        QAccessible::queryAccessibleInterface(&view_->Announcements());
    QCOMPARE(announcer->role(), QAccessible::Notification);
    QCOMPARE(announcer->parent()->role(), QAccessible::StatusBar);
  }

  void theStackRowsSayTheirLevels() {
    view_->Dispatch([this] {
      PushEntry(*calc_, "2.5");
      PushEntry(*calc_, "7");
    });
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Find("lststack"));
    QCOMPARE(list->text(QAccessible::Name), QString("stack"));
    QStringList rows;
    for (int i = 0; i < list->childCount(); ++i)
      if (QAccessibleInterface* row = list->child(i);
          row != nullptr && row->role() == QAccessible::ListItem)
        rows << row->text(QAccessible::Name);
    QCOMPARE(rows, QStringList({"empty", "empty", "empty", "empty", "level 2: 2.5", "level 1: 7"}));
    QCOMPARE(list->role(), QAccessible::List);
    // A review by the pointer finds a row by its place on the screen.
    const QRect last = list->child(list->childCount() - 1)->rect();
    QVERIFY(!last.isEmpty());
    QAccessibleInterface* at = list->childAt(last.center().x(), last.center().y());
    QVERIFY(at != nullptr);
    QCOMPARE(at->text(QAccessible::Name), QString("level 1: 7"));
  }

  // The stack list from the keyboard, with real key and mouse events: the
  // first Tab lands on level 1, the arrows move, select and extend, an
  // operation takes the selection, Enter on the list is ENTER's, and Shift
  // as a modifier leaves the second functions alone.  A screen reader
  // hears each row moved to.
  void theStackListWorksFromTheKeyboard() {
    heard.clear();
    const bool bridge = StartAccessibilityBridge(Listen);
    view_->Dispatch([this] {
      for (const char* v : {"1", "2", "3", "4"}) PushEntry(*calc_, v);
    });
    auto* list = qobject_cast<QListView*>(Find("lststack"));
    QVERIFY(list != nullptr);
    auto selected = [list] {
      QList<int> rows;
      for (const QModelIndex& i : list->selectionModel()->selectedIndexes()) rows << i.row();
      std::sort(rows.begin(), rows.end());
      return rows;
    };
    Find("txterror")->setFocus(Qt::TabFocusReason);
    Tab();
    QCOMPARE(Focused(), QString("lststack"));
    QCOMPARE(list->currentIndex().row(), 5);
    QCOMPARE(selected(), QList<int>());
    // Entered from the keyboard, the list says the row it is on.
    if (bridge) QTRY_VERIFY(Spoken().contains("level 1: 4"));
    heard.clear();
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(selected(), QList<int>({4}));
    QCOMPARE(list->currentIndex().row(), 4);
    QTest::keyClick(list, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(selected(), QList<int>({3, 4}));
    QVERIFY(Find("btnsin")->isVisible());
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(selected(), QList<int>({2, 3, 4}));
    QCOMPARE(calc_->Entry(), std::string());
    if (bridge)
      QCOMPARE(Spoken(), QStringList({"level 2: 3, selected", "level 3: 2, selected", "level 4: 1",
                                      "level 4: 1, selected"}));
    // "+" totals the selected rows and the focus goes back to ENTER.
    QTest::keyClick(list, Qt::Key_Plus);
    QCOMPARE(calc_->stack.Depth(), std::int16_t(2));
    QCOMPARE(calc_->stack.Values()[0], 6.0);
    QCOMPARE(Focused(), QString("btnenter"));
    // A click on a row moves the focus there; what is typed then is still
    // pushed by Enter.
    const QRect row = list->visualRect(list->model()->index(4, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(Focused(), QString("lststack"));
    QTest::keyClicks(list, "77");
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(calc_->stack.Depth(), std::int16_t(3));
    QCOMPARE(calc_->stack.Values()[0], 77.0);
    QCOMPARE(calc_->Entry(), std::string());
    QCOMPARE(Focused(), QString("btnenter"));
    // Shift+click selects a range and leaves sin, cos and tan as they were.
    const QRect top = list->visualRect(list->model()->index(3, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::keyPress(list, Qt::Key_Shift);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, top.center());
    QTest::keyRelease(list, Qt::Key_Shift, Qt::ShiftModifier);
    QTRY_VERIFY(!calc_->keys.shiftHeld);
    QCOMPARE(selected(), QList<int>({3, 4}));
    QVERIFY(Find("btnsin")->isVisible());
    QVERIFY(!Find("btnasin")->isVisible());
    // Shift alone still toggles.
    QTest::keyClick(Find("btnenter"), Qt::Key_Shift);
    QVERIFY(Find("btnasin")->isVisible());
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::setActive(false);
  }

  // A turn of the wheel or a drag of the scroll bar leaves the focus on
  // ENTER; the message line and the list are reached by Tab.
  void scrollingAndSelectingTextLeaveTheFocusWhereItWas() {
    view_->Dispatch([this] {
      for (int i = 0; i < 20; ++i) PushEntry(*calc_, std::to_string(i));
    });
    auto* list = qobject_cast<QListView*>(Find("lststack"));
    QCOMPARE(Focused(), QString("btnenter"));
    QScrollBar* bar = list->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    const int before = bar->value();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, 3));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, 3));
    QVERIFY(bar->value() != before);
    QCOMPARE(Focused(), QString("btnenter"));
    QWheelEvent wheel(QPointF(10, 10), list->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    QCOMPARE(Focused(), QString("btnenter"));
    QWidget* message = Find("txterror");
    QTest::mousePress(message, Qt::LeftButton, Qt::NoModifier, QPoint(3, message->height() / 2));
    QTest::mouseMove(message, QPoint(message->width() - 3, message->height() / 2));
    QTest::mouseRelease(message, Qt::LeftButton, Qt::NoModifier,
                        QPoint(message->width() - 3, message->height() / 2));
    QCOMPARE(Focused(), QString("btnenter"));
    QTest::keyClicks(Find("btnenter"), "5");
    QTest::keyClick(Find("btnenter"), Qt::Key_Return);
    QCOMPARE(calc_->stack.Values()[0], 5.0);
  }

  // The options dialog's boxes belong to the frames drawn round them and
  // say their names once: no description repeats the name.
  void theOptionsBoxesBelongToTheirFramesAndSayTheirNamesOnce() {
    QTest::keyClick(Find("btnenter"), Qt::Key_F2);
    FormView* options = view_->Dialog("frmoptions");
    QVERIFY(options != nullptr);
    for (const char* name : {"chkpromptonexit", "chksavestack", "chksavesettings", "chksavevars"}) {
      QAccessibleInterface* box = QAccessible::queryAccessibleInterface(options->Widget(name));
      QVERIFY(box != nullptr && box->parent() != nullptr);
      QCOMPARE(box->parent()->text(QAccessible::Name), QString("On Exit"));
      QCOMPARE(box->text(QAccessible::Description), QString());
    }
    QAccessibleInterface* radio =
        QAccessible::queryAccessibleInterface(options->Widget("optdegrees"));
    QCOMPARE(radio->text(QAccessible::Name), QString("Degrees"));
    QCOMPARE(radio->text(QAccessible::Description), QString());
    // Still where they were drawn: beside their labels.
    QWidget* box = options->Widget("chksavestack");
    QWidget* label = options->Widget("Label3");
    const QPoint boxAt = box->mapTo(options->Window(), box->rect().center());
    const QPoint labelAt = label->mapTo(options->Window(), QPoint(0, label->height() / 2));
    QVERIFY(boxAt.x() < labelAt.x() && labelAt.x() - boxAt.x() < 40);
    QVERIFY(std::abs(boxAt.y() - labelAt.y()) < 8);
  }

  // A line reached by Tab is read whole, once: its text is not selected on
  // entering, and its one run of attributes spans all of it.  An option
  // button's label does not stand in as the name of its group.
  void linesAreReadWholeAndOptionButtonsOnce() {
    Find("btnplus")->setFocus(Qt::TabFocusReason);
    Tab();
    QCOMPARE(Focused(), QString("txterror"));
    auto* message = qobject_cast<QLineEdit*>(Find("txterror"));
    QVERIFY(!message->hasSelectedText());
    QTest::keyClick(Find("btnenter"), Qt::Key_F2);
    FormView* options = view_->Dialog("frmoptions");
    auto* size = qobject_cast<QLineEdit*>(options->Widget("txtstacksize"));
    QCOMPARE(size->text(), QString(" 50"));
    for (QWidget* line : {static_cast<QWidget*>(message), static_cast<QWidget*>(size)}) {
      QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(line)->textInterface();
      QVERIFY(text != nullptr);
      int start = -1, end = -1;
      text->attributes(0, &start, &end);
      QCOMPARE(start, 0);
      QCOMPARE(end, text->characterCount());
      QCOMPARE(text->text(start, end), qobject_cast<QLineEdit*>(line)->text());
    }
    QAccessibleInterface* radio =
        QAccessible::queryAccessibleInterface(options->Widget("optdegrees"));
    for (const auto& [label, relation] : radio->relations(QAccessible::Label))
      QVERIFY(label->text(QAccessible::Name) != "Degrees");
  }

  void theWindowsSayWhatKindTheyAre() {
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(view_->Main().Window());
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), QString("Quorvel v. 1.02"));
    QTest::keyClick(view_->Main().Window()->focusWidget(), Qt::Key_F2);
    QCOMPARE(QAccessible::queryAccessibleInterface(view_->Dialog("frmoptions")->Window())->role(),
             QAccessible::Dialog);
    QVERIFY(!QAccessible::queryAccessibleInterface(view_->Dialog("frmoptions")->Window())
                 ->state()
                 .modal);
    view_->Dispatch([this] { Click(*calc_, "frmoptions.btncancel"); });
    QTest::keyClick(Find("btnenter"), Qt::Key_F8);
    QAccessibleInterface* about =
        QAccessible::queryAccessibleInterface(view_->Dialog("frmabout")->Window());
    QCOMPARE(about->role(), QAccessible::Dialog);
    QVERIFY(about->state().modal);
    // The panels of the narrow window are not on the screen for anyone.
    view_->Dispatch([this] { Click(*calc_, "frmabout.btnok"); });
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(Find("Frame1"));
    QVERIFY(panel->state().invisible);
    QVERIFY(QAccessible::queryAccessibleInterface(Find("btnaverage"))->state().invisible);
  }

  void theFixedColoursStayReadableUnderADarkPalette() {
    running_.Stop();
    const QPalette before = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(32, 32, 32));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::AlternateBase, QColor(24, 24, 24));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    dark.setColor(QPalette::Button, QColor(48, 48, 48));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    QApplication::setPalette(dark);
    running_.Start(home_.path().toStdString());
    calc_ = running_.calc.get();
    view_ = running_.view.get();
    QVERIFY(QTest::qWaitForWindowExposed(view_->Main().Window()));
    view_->Dispatch([this] { PushEntry(*calc_, "2.5"); });
    view_->Dispatch([this] { calc_->Entry() = "12345"; });
    view_->Main().Window()->grab().save(ScreenshotPath("main-dark-palette"));
    // Each fixed pair keeps its designed contrast: dark grey on white for
    // the entry line (grey on black, about 2:1, without its field colour),
    // blue on light grey for the message line, purple on white in the list.
    const double entry = TextContrast(Find("txtStatus"));
    const double message = TextContrast(Find("txterror"));
    const double list =
        TextContrast(qobject_cast<QAbstractScrollArea*>(Find("lststack"))->viewport());
    // An unticked check box and option button keep a border that stands
    // out from their black field.
    QTest::keyClick(Find("btnenter"), Qt::Key_F2);
    FormView* options = view_->Dialog("frmoptions");
    QVERIFY(options != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(options->Window()));
    options->Window()->grab().save(ScreenshotPath("options-dark-palette"));
    const double box = TextContrast(options->Widget("chksavestack"), 0);
    const double radio = TextContrast(options->Widget("optradians"), 0);
    QApplication::setPalette(before);
    QVERIFY2(box >= 3, qPrintable(QString::number(box)));
    QVERIFY2(radio >= 3, qPrintable(QString::number(radio)));
    QVERIFY2(entry >= 7, qPrintable(QString::number(entry)));
    QVERIFY2(message >= 4.5, qPrintable(QString::number(message)));
    QVERIFY2(list >= 7, qPrintable(QString::number(list)));
  }
};

QTEST_MAIN(AccessTest)
#include "gui_access_test.moc"
