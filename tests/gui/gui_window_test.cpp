// The windows draw the model and send what the user does back to it.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "calculator.h"
#include "core/accessible.h"
#include "core/calc.h"
#include "core/events.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "gui_support.h"
#include "qt/calc_view.h"
#include "qt/icon.h"
#include "qt/long_line_edit.h"
#include "qt/qt_platform.h"

using namespace quorvel;

namespace {

// icon_pixels.inc as PaintedIcon paints it now.
QByteArray IconTable(const std::vector<int>& sizes) {
  QByteArray text =
      "// The program icon's pixels, as PaintedIcon (icon.cpp) paints them: premultiplied ARGB,\n"
      "// row by row.  Written by gui_window_test when the drawing changes.\n";
  QByteArray list;
  for (int size : sizes) {
    const QImage image = PaintedIcon(size);
    const QByteArray name = "kIcon" + QByteArray::number(size);
    text += "constexpr std::uint32_t " + name + "[] = {";
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if ((y * size + x) % 8 == 0) text += "\n   ";
        text += " 0x" + QByteArray::number(image.pixel(x, y), 16).rightJustified(8, '0') + ",";
      }
    }
    text += "\n};\n";
    list += (list.isEmpty() ? "" : ", ") + ("{" + QByteArray::number(size) + ", " + name + "}");
  }
  return text + "constexpr IconPixels kIconPixels[] = {" + list + "};\n";
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  RunningCalc running_;
  TestPlatform* platform_ = nullptr;
  Calc* calc_ = nullptr;
  CalcView* view_ = nullptr;

  template <typename T = QWidget>
  T* Find(const char* name) {
    QWidget* w = view_->Main().Widget(name);
    T* typed = qobject_cast<T*>(w);
    if (typed == nullptr) qWarning("no widget %s", name);
    return typed;
  }
  void Push(const char* text) { PushEntry(*calc_, text); }
  QListView* List() { return view_->Main().StackWidget(); }
  int ListCount() { return List()->model()->rowCount(); }
  QModelIndex Row(int r) { return List()->model()->index(r, 0); }
  QString RowText(int r) { return Row(r).data().toString(); }
  QPoint RowCentre(int r) { return List()->visualRect(Row(r)).center(); }
  QList<int> SelectedRows() {
    QList<int> rows;
    for (const QModelIndex& index : List()->selectionModel()->selectedIndexes())
      rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  QStringList ListRows() {
    QStringList rows;
    for (int r = 0; r < ListCount(); ++r) rows << RowText(r);
    return rows;
  }
  QStringList ModelRows() {
    QStringList rows;
    for (const std::string& row : calc_->lststack.Rows()) rows << QString::fromStdString(row);
    return rows;
  }
  bool Has(const char* command) { return calc_->commands.count(command) != 0; }
  // The offscreen platform hands the activation back to the main window a
  // moment after a dialog closes, and then may leave the application with
  // no active window, where a window manager gives it to the window just
  // shown; ask again until the window has it.
  static bool Activate(QWidget* window) {
    for (int i = 0; i < 50 && !window->isActiveWindow(); ++i) {
      window->activateWindow();
      QTest::qWait(10);
      if (!window->isActiveWindow() && window->windowHandle() == QGuiApplication::focusWindow())
        QApplication::setActiveWindow(window);
    }
    return window->isActiveWindow();
  }
  // Ctrl+V as a keyboard types it: the control character, not a "v".
  void PasteKey() {
    QWidget* target =
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Find("btnenter");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
    QApplication::sendEvent(target, &press);
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + "/config"));
  }

  void init() {
    running_.Start(home_.path().toStdString());
    platform_ = running_.platform.get();
    calc_ = running_.calc.get();
    view_ = running_.view.get();
    QVERIFY(QTest::qWaitForWindowExposed(view_->Main().Window()));
  }

  void cleanup() { running_.Stop(); }

  void windowOpensWithCaptionAndSize() {
    FormWindow* window = view_->Main().Window();
    QCOMPARE(window->windowTitle(), QString("Quorvel v. 1.02"));
    QCOMPARE(window->logicalDpiX(), 96);
    // Outer 2910 x 5895 twips less the frame allowance: 2820 x 5535 twips,
    // widened to hold the message and entry lines whole (to 2832) with the
    // left margin of 60 on their right too.
    QWidget* client = window->findChild<QWidget*>("maincalc.client");
    QVERIFY(client != nullptr);
    QCOMPARE(client->size(), QSize(193, 369));
    QCOMPARE(window->width(), 193);
    QWidget* message = Find("txterror");
    QCOMPARE(message->x(), 4);
    QCOMPARE(client->width() - message->geometry().right() - 1, message->x());
    QCOMPARE(window->minimumSize(), window->maximumSize());  // the user cannot resize it
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QMenuBar* bar = view_->Main().MenuBar();
    QVERIFY(bar != nullptr);
    const bool shown = calc_->maincalc["mnufile"].visible;
    QCOMPARE(bar->isVisible(), shown);
    // The bar sits above the working area, which keeps its size.
    QCOMPARE(client->y(), shown ? bar->height() : 0);
    QCOMPARE(window->height(), 369 + client->y());
    window->grab().save(ScreenshotPath("main-narrow"));
  }

  void controlsStandWhereTheModelSays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("parent");
    // twips / 15, rounded: btnenter 1680,3360 1152x312; lststack after a
    // first start without level labels 60,360 2772x1104.
    QTest::newRow("btnenter") << "btnenter" << QRect(112, 224, 77, 21) << true << "maincalc.client";
    QTest::newRow("lststack") << "lststack" << QRect(4, 24, 185, 74) << true << "maincalc.client";
    QTest::newRow("btnclear") << "btnclear" << QRect(152, 272, 37, 45) << true << "maincalc.client";
    QTest::newRow("btnasin hidden")
        << "btnasin" << QRect(4, 224, 29, 21) << false << "maincalc.client";
    QTest::newRow("lblrad hidden")
        << "lblrad" << QRect(4, 124, 41, 17) << false << "maincalc.client";
    // The panels are not shown until FCN-> widens the window to them.
    QTest::newRow("cmbvars in its frame") << "cmbvars" << QRect(8, 16, 77, 18) << false << "Frame2";
    QTest::newRow("btnaverage in its frame")
        << "btnaverage" << QRect(48, 132, 37, 25) << false << "Frame1";
  }
  void controlsStandWhereTheModelSays() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(QString, parent);
    QWidget* w = Find(name.toUtf8().constData());
    QVERIFY(w != nullptr);
    QCOMPARE(w->objectName(), name);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(w->isVisibleTo(view_->Main().Window()), visible);
    QCOMPARE(w->parentWidget()->objectName(), parent);
  }

  void controlsCarryTheirKindsAndNames() {
    FormWindow* window = view_->Main().Window();
    // The panels lie beyond the window's width until it is widened.
    QVERIFY(Find("Frame2")->x() >= window->width());
    QCOMPARE(qobject_cast<QGroupBox*>(Find("Frame2"))->title(), QString("Variables"));
    auto* about = Find<QPushButton>("btnabout");
    QCOMPARE(about->text(), QString("&About..."));
    QCOMPARE(about->accessibleName(), QString("About..."));
    QCOMPARE(Find("btnpi")->accessibleName(), QString("pi"));
    QCOMPARE(Find("btnpi")->accessibleDescription(), QString::fromUtf8("\xCF\x80"));
    QCOMPARE(Find("btnpi")->toolTip(), QString("push pi"));
    QCOMPARE(Find<QPushButton>("btnpi")->text(), QString::fromUtf8("\xCF\x80"));
    auto* message = Find<QLineEdit>("txterror");
    QCOMPARE(message->text(), QString("Ready"));
    QVERIFY(message->isReadOnly());
    QCOMPARE(message->palette().color(QPalette::Base), QColor(192, 192, 192));
    auto* entry = Find<QLineEdit>("txtStatus");
    QVERIFY(!entry->isEnabled());
    QCOMPARE(entry->focusPolicy(), Qt::NoFocus);
    QCOMPARE(entry->text(), QString());
    QCOMPARE(entry->palette().color(QPalette::Disabled, QPalette::Text), QColor(64, 64, 64));
    QListView* list = List();
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(ListCount(), 6);
    QVERIFY(Find("btnenter")->hasFocus());
    QCOMPARE(Find<QLabel>("lbldeg")->frameShape(), QFrame::Box);
    QVERIFY(Find<QLabel>("lbldeg")->font().pointSizeF() == 6.75);
    // Menus come from the model's menu controls, in their order.
    QAction* tools = view_->Main().Action("mnutools");
    QVERIFY(tools != nullptr && tools->menu() != nullptr);
    QStringList items;
    for (QAction* a : tools->menu()->actions()) items << a->text();
    QCOMPARE(items, QStringList({"Functions", "2nd Function", "&Options"}));
  }

  // A menu's items are made when it is first opened, from the model as it
  // stands then.
  void aMenuIsFilledWhenFirstOpened() {
    QMenuBar* bar = view_->Main().MenuBar();
    QVERIFY(bar != nullptr);
    QMenu* edit = nullptr;
    for (QAction* a : bar->actions())
      if (a->menu() != nullptr && a->menu()->objectName() == "mnuedit") edit = a->menu();
    QVERIFY(edit != nullptr);
    QVERIFY(edit->actions().isEmpty());
    calc_->maincalc["mnueditcut"].enabled = false;
    view_->Render();
    emit edit->aboutToShow();
    QStringList items;
    for (QAction* a : edit->actions()) items << a->text();
    QCOMPARE(items, QStringList({"Select &All", "&Copy", "&Paste", "Cu&t"}));
    QVERIFY(!edit->actions().last()->isEnabled());
    // Later changes of the model reach the items made.
    calc_->maincalc["mnueditcut"].enabled = true;
    view_->Render();
    QVERIFY(edit->actions().last()->isEnabled());
  }

  void theMenuBarsOverflowArrowIsTheStylesOwn() {
    // The arrow is loaded only when drawn; drawn, it must be the style's.
    auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(proxy != nullptr && proxy->baseStyle() != nullptr);
    std::unique_ptr<QStyle> plain(QStyleFactory::create(proxy->baseStyle()->name()));
    QVERIFY(plain != nullptr);
    auto* arrow = view_->Main().MenuBar()->findChild<QToolButton*>("qt_menubar_ext_button");
    QVERIFY(arrow != nullptr);
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
      const QImage wanted = plain->standardIcon(which).pixmap(16).toImage();
      QVERIFY(!wanted.isNull());
      QCOMPARE(QApplication::style()->standardIcon(which).pixmap(16).toImage(), wanted);
    }
    QCOMPARE(arrow->icon().pixmap(16).toImage(),
             plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage());
  }

  void aClickReachesTheLibraryAndTheWidgetsShowIt() {
    Push("5");
    Push("7");
    view_->Render();
    QCOMPARE(ListRows().last(), QString("7"));
    QCOMPARE(ListRows().at(4), QString("5"));
    QTest::mouseClick(Find("btnclear"), Qt::LeftButton);
    QCOMPARE(calc_->stack.Depth(), std::int16_t(0));
    QCOMPARE(ListRows(), QStringList(6, QString()));
    QVERIFY(Find("btnenter")->hasFocus() || calc_->maincalc.focus != "btnenter");
    QTest::mouseClick(Find("btnundo"), Qt::LeftButton);
    QCOMPARE(calc_->stack.Depth(), std::int16_t(2));
    QCOMPARE(ListRows().mid(4), QStringList({"5", "7"}));
    QCOMPARE(Find<QLineEdit>("txterror")->text(), QString::fromStdString(calc_->Message()));
  }

  void keysGoToTheCalculatorNotToTheFocusedWidget() {
    struct Stroke {
      int code, character;
      bool shift, ctrl, repeat = false;
    };
    std::vector<Stroke> strokes;
    calc_->hooks.KeyDown = [&](Calc&, int code, bool shift, bool ctrl) {
      strokes.push_back({code, 0, shift, ctrl});
      return false;
    };
    calc_->hooks.KeyPress = [&](Calc&, int character, bool repeat) {
      if (!strokes.empty()) {
        strokes.back().character = character;
        strokes.back().repeat = repeat;
      }
    };
    int enters = 0;
    calc_->Register("btnenter", [&](Calc&) { ++enters; });
    QWidget* enter = Find("btnenter");
    QVERIFY(enter->hasFocus());
    struct Case {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      QString text;
      Stroke want;
    };
    const Case cases[] = {
        {Qt::Key_Space, Qt::NoModifier, " ", {32, 32, false, false}},
        {Qt::Key_A, Qt::NoModifier, "a", {65, 'a', false, false}},
        {Qt::Key_E, Qt::ShiftModifier, "E", {69, 'E', true, false}},
        {Qt::Key_7, Qt::KeypadModifier, "7", {55, '7', false, false}},
        {Qt::Key_Plus, Qt::KeypadModifier, "+", {107, '+', false, false}},
        {Qt::Key_Comma, Qt::NoModifier, ",", {188, ',', false, false}},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", {8, 8, false, false}},
        {Qt::Key_PageUp, Qt::NoModifier, "", {33, 0, false, false}},
        {Qt::Key_F5, Qt::NoModifier, "", {116, 0, false, false}},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", {46, 0, false, false}},
        {Qt::Key_Shift, Qt::NoModifier, "", {16, 0, true, false}},
        {Qt::Key_C, Qt::ControlModifier, "\x03", {67, 3, false, true}},
        {Qt::Key_Down, Qt::NoModifier, "", {40, 0, false, false}},
        // The keypad's decimal key types "." also where the layout's decimal sign is ",".
        {Qt::Key_Comma, Qt::KeypadModifier, ",", {110, '.', false, false}},
        {Qt::Key_Period, Qt::KeypadModifier, ".", {110, '.', false, false}},
    };
    for (const Case& c : cases) {
      strokes.clear();
      QKeyEvent press(QEvent::KeyPress, c.key, c.mods, c.text);
      QApplication::sendEvent(enter, &press);
      QKeyEvent release(QEvent::KeyRelease, c.key, c.mods, c.text);
      QApplication::sendEvent(enter, &release);
      QCOMPARE(strokes.size(), std::size_t(1));
      QCOMPARE(strokes[0].code, c.want.code);
      QCOMPARE(strokes[0].character, c.want.character);
      QCOMPARE(strokes[0].shift, c.want.shift);
      QCOMPARE(strokes[0].ctrl, c.want.ctrl);
    }
    // Space did not press the focused button; Enter does, by the library's rule.
    QCOMPARE(enters, 0);
    QTest::keyClick(enter, Qt::Key_Return);
    QCOMPARE(enters, 1);
    // Auto-repeat gives one stroke per repeat, each marked as one.
    strokes.clear();
    for (int i = 0; i < 3; ++i) {
      QKeyEvent repeat(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5", true);
      QApplication::sendEvent(enter, &repeat);
    }
    QCOMPARE(strokes.size(), std::size_t(3));
    for (const Stroke& s : strokes) QVERIFY(s.repeat && s.character == '5');
    // The arrow keys move in the list by the calculator's rule, not Qt's:
    // the focus comes in at level 1, and Up selects the row above it alone.
    QListView* list = List();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(SelectedRows(), QList<int>({4}));
    QCOMPARE(calc_->lststack.SelectedCount(), 1);
    QVERIFY(calc_->lststack.Selected(4));
  }

  void typingOnTheKeyboardRunsTheCalculator() {
    QVERIFY(calc_->hooks.KeyPress && Has("btnplus"));
    QWidget* window = view_->Main().Window();
    QTest::keyClicks(window, "2");
    QCOMPARE(Find<QLineEdit>("txtStatus")->text(), QString("2"));
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClicks(window, "3");
    QTest::keyClick(window, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(ListRows().last(), QString("5"));
    // The keypad's decimal key on a layout that types "," there.
    QTest::keyClicks(window, "1");
    QTest::keyClick(window, Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClicks(window, "5");
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(ListRows().last(), QString("1.5"));
    QCOMPARE(Find<QLineEdit>("txtStatus")->text(), QString());
    QVERIFY(Find("btnenter")->hasFocus());
  }

  void aSelectionInTheListReachesTheModelAndBack() {
    for (const char* v : {"1", "2", "3", "4", "5", "6", "7", "8"}) Push(v);
    view_->Render();
    QListView* list = List();
    QCOMPARE(ListCount(), 8);
    list->scrollTo(Row(7));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(7));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(5));
    QVERIFY(calc_->lststack.Selected(7));
    QVERIFY(calc_->lststack.Selected(5));
    QVERIFY(!calc_->lststack.Selected(6));
    QCOMPARE(calc_->lststack.SelectedCount(), 2);
    QCOMPARE(calc_->lststack.current, 5);
    // And a selection made by a command shows in the widget.
    calc_->lststack.ClearSelection();
    calc_->lststack.SetSelected(2, true);
    view_->Render();
    QCOMPARE(SelectedRows().size(), 1);
    QCOMPARE(SelectedRows().first(), 2);
    view_->Main().Window()->grab().save(ScreenshotPath("main-selection"));
  }

  void rowsSelectedWithTheMouseAreSummedByPlus() {
    for (const char* v : {"1", "2", "3", "4"}) Push(v);
    view_->Render();
    QListView* list = List();
    // Levels 1 and 3 (the rows of 4 and 2), picked with a click and a Ctrl+click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(5));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(3));
    QTest::mouseClick(Find("btnplus"), Qt::LeftButton);
    QCOMPARE(ListRows(), QStringList({"", "", "", "1", "3", "6"}));
    QCOMPARE(SelectedRows().size(), 0);
  }

  void scrollingTheListMovesTheModelsTopRow() {
    for (int i = 1; i <= 20; ++i) Push(std::to_string(i).c_str());
    view_->Render();
    QListView* list = List();
    QScrollBar* bar = list->verticalScrollBar();
    QCOMPARE(bar->value(), calc_->lststack.top);
    QVERIFY(calc_->lststack.top > 3);
    bar->setValue(3);
    QCOMPARE(calc_->lststack.top, 3);
    // The wheel scrolls the list and the model with it.
    const QPoint centre = list->viewport()->rect().center();
    QWheelEvent wheel(centre, list->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    QVERIFY(bar->value() > 3);
    QCOMPARE(calc_->lststack.top, bar->value());
    // A redraw keeps the place the user scrolled to; a push scrolls again.
    const int scrolled = bar->value();
    view_->Render();
    QCOMPARE(bar->value(), scrolled);
    Push("21");
    view_->Render();
    QCOMPARE(bar->value(), calc_->lststack.top);
    QCOMPARE(RowText(calc_->lststack.Count() - 1), QString("21"));
  }

  void aPushOntoADeepStackTouchesOneRow() {
    calc_->stack.SetHeight(1024);
    QCOMPARE(calc_->stack.Height(), std::int16_t(1024));
    for (int i = 1; i <= 1023; ++i) Push(std::to_string(i).c_str());
    view_->Render();
    QListView* list = List();
    QCOMPARE(ListCount(), 1023);
    int inserted = 0, removed = 0, reset = 0;
    QAbstractItemModel* rows = list->model();
    QObject counting;  // the connections end with this test
    connect(rows, &QAbstractItemModel::rowsInserted, &counting,
            [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
    connect(rows, &QAbstractItemModel::rowsRemoved, &counting,
            [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });
    connect(rows, &QAbstractItemModel::modelReset, &counting, [&] { ++reset; });
    Push("1024");
    view_->Render();
    QCOMPARE(inserted, 1);
    QCOMPARE(removed, 0);
    QCOMPARE(reset, 0);
    QCOMPARE(ListRows(), ModelRows());
    QCOMPARE(RowText(1023), QString("1024"));
    QCOMPARE(list->verticalScrollBar()->value(), calc_->lststack.top);
    // Dropping level 3 removes its one row.
    PopValue(*calc_, 2, PopMode::Remove);
    view_->Render();
    QCOMPARE(removed, 1);
    QCOMPARE(inserted, 1);
    QCOMPARE(ListRows(), ModelRows());
    // A rebuild of the model's list redraws it whole and still matches.
    ClearStack(*calc_);
    view_->Render();
    QCOMPARE(ListRows(), QStringList(6, QString()));
  }

  void aNewMaskRedrawsADeepListWithoutRebuildingIt() {
    calc_->stack.SetHeight(2047);
    for (int i = 1; i <= 2000; ++i) Push((std::to_string(i) + ".25").c_str());
    view_->Render();
    QListView* list = List();
    int changed = 0, reset = 0;
    QObject counting;
    connect(list->model(), &QAbstractItemModel::dataChanged, &counting, [&] { ++changed; });
    connect(list->model(), &QAbstractItemModel::modelReset, &counting, [&] { ++reset; });
    calc_->FixDigits = 1;
    RefreshStack(*calc_);
    view_->Render();
    QCOMPARE(reset, 0);
    QVERIFY(changed > 0);
    QCOMPARE(RowText(1999), QString("2000.3"));
    QCOMPARE(ListRows(), ModelRows());
    QCOMPARE(list->verticalScrollBar()->value(), calc_->lststack.top);
    // What a screen reader reads for a row: its level and value.
    QCOMPARE(Row(1999).data(Qt::AccessibleTextRole).toString(), QString("level 1: 2000.3"));
    QCOMPARE(Row(0).data(Qt::AccessibleTextRole).toString(), QString("level 2000: 1.3"));
    // Click and Shift+click select the span between them.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(1997));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, RowCentre(1999));
    QCOMPARE(SelectedRows(), QList<int>({1997, 1998, 1999}));
    QCOMPARE(calc_->lststack.SelectedCount(), 3);
    QCOMPARE(calc_->lststack.current, 1999);
    ClearStack(*calc_);
    view_->Render();
    QCOMPARE(Row(5).data(Qt::AccessibleTextRole).toString(), QString("empty"));
  }

  // On a scrolled list a push or a removal moves the rows on screen by a
  // blit and paints only the row that comes into view; whatever a stroke
  // paints, the window must show what a full repaint of the list shows.
  void aDeepListRepaintsOnlyWhatChanged() {
    calc_->stack.SetHeight(2047);
    for (int i = 1; i <= 50; ++i) Push((std::to_string(i) + ".5").c_str());
    view_->Render();
    QListView* list = List();
    QWidget* viewport = list->viewport();
    const int rowHeight = list->visualRect(Row(0)).height();
    QVERIFY(rowHeight > 0);
    struct Painted : QObject {
      QRegion region;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
      }
    } painted;
    viewport->installEventFilter(&painted);
    auto shown = [&] {
      // What the window holds now, against the list painted afresh.
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      const QPoint at = viewport->mapTo(viewport->window(), QPoint(0, 0));
      const QImage screen = viewport->window()
                                ->screen()
                                ->grabWindow(viewport->window()->winId(), at.x(), at.y(),
                                             viewport->width(), viewport->height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
      const QImage fresh = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
      return screen == fresh;
    };
    QVERIFY(shown());
    struct Stroke {
      const char* name;
      std::function<void()> run;
      int rowsPainted;  // at most; -1 any
    };
    const std::vector<Stroke> strokes = {
        {"push", [this] { PushEntry(*calc_, "51.5"); }, 1},
        {"removal", [this] { PopValue(*calc_, 0, PopMode::Remove); }, 1},
        {"two removals",
         [this] { PopValue(*calc_, 0, PopMode::Remove), PopValue(*calc_, 0, PopMode::Remove); }, 2},
        {"push", [this] { PushEntry(*calc_, "7"); }, 1},
        {"scroll up", [this] { calc_->lststack.top -= 3; }, 3},
        {"push into a scrolled list", [this] { PushEntry(*calc_, "8"); }, -1},
        {"selection",
         [this] {
           SelectRows(*calc_, {46, 47}, 47);
         },
         2},
        {"new mask",
         [this] {
           calc_->FixDigits = 2;
           RefreshStack(*calc_);
         },
         -1},
        {"removal of a selected row", [this] { PopValue(*calc_, 1, PopMode::Remove); }, -1},
    };
    for (const Stroke& stroke : strokes) {
      painted.region = QRegion();
      view_->Dispatch(stroke.run);
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      const QRegion region = painted.region;
      QVERIFY2(shown(), stroke.name);
      if (stroke.rowsPainted >= 0)
        QVERIFY2(
            !region.isEmpty() && region.boundingRect().height() <= stroke.rowsPainted * rowHeight,
            stroke.name);
      QCOMPARE(ListRows(), ModelRows());
      QCOMPARE(list->verticalScrollBar()->value(), calc_->lststack.top);
    }
  }

  void theOptionsDialogOpensAndAppliesTheStackSize() {
    QVERIFY(Has("mnuoptions"));
    QAction* options = view_->Main().Action("mnuoptions");
    QVERIFY(options != nullptr);
    options->trigger();
    FormView* dialog = view_->Dialog("frmoptions");
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->Window()->isVisible());
    QCOMPARE(dialog->Window()->windowTitle(), QString("Quorvel Options"));
    auto* size = qobject_cast<QLineEdit*>(dialog->Widget("txtstacksize"));
    QVERIFY(size != nullptr);
    QCOMPARE(size->text(), QString(" 50"));
    // The dialog's own fields take their keys and report their changes.
    auto* beep = qobject_cast<QCheckBox*>(dialog->Widget("chkbeeponerrors"));
    QVERIFY(beep != nullptr);
    const bool beepWas = calc_->frmoptions["chkbeeponerrors"].checked;
    QCOMPARE(beep->isChecked(), beepWas);
    QTest::mouseClick(beep, Qt::LeftButton);
    QCOMPARE(calc_->frmoptions["chkbeeponerrors"].checked, !beepWas);
    QTest::mouseClick(beep, Qt::LeftButton);
    QCOMPARE(calc_->frmoptions["chkbeeponerrors"].checked, beepWas);
    QCOMPARE(beep->isChecked(), beepWas);
    // An option button is chosen and clears its group, on the screen too.
    auto* radians = qobject_cast<QRadioButton*>(dialog->Widget("optradians"));
    auto* degrees = qobject_cast<QRadioButton*>(dialog->Widget("optdegrees"));
    QVERIFY(radians != nullptr && degrees != nullptr);
    const bool wasRadians = calc_->frmoptions["optradians"].checked;
    QTest::mouseClick(wasRadians ? degrees : radians, Qt::LeftButton);
    QCOMPARE(calc_->frmoptions["optradians"].checked, !wasRadians);
    QCOMPARE(calc_->frmoptions["optdegrees"].checked, wasRadians);
    QCOMPARE(radians->isChecked(), !wasRadians);
    QCOMPARE(degrees->isChecked(), wasRadians);
    QTest::mouseClick(wasRadians ? radians : degrees, Qt::LeftButton);
    QCOMPARE(calc_->frmoptions["optradians"].checked, wasRadians);
    auto* digits = qobject_cast<QComboBox*>(dialog->Widget("cmbfixdigits"));
    QVERIFY(digits != nullptr);
    QCOMPARE(digits->count(), 16);
    digits->setFocus();
    QTest::keyClick(digits, Qt::Key_Down);
    QCOMPARE(calc_->frmoptions["cmbfixdigits"].listIndex, digits->currentIndex());
    QVERIFY(digits->currentIndex() > 0);
    size->setFocus();
    size->selectAll();
    QTest::keyClicks(size, "100");
    QCOMPARE(QString::fromStdString(calc_->frmoptions["txtstacksize"].caption), QString("100"));
    // Every button lies inside the dialog, Cancel included.
    QWidget* cancel = dialog->Widget("btncancel");
    QVERIFY(cancel->geometry().bottom() < cancel->parentWidget()->height());
    QVERIFY(cancel->parentWidget()->height() <= dialog->Window()->height());
    dialog->Window()->grab().save(ScreenshotPath("options"));
    QVERIFY(Has("frmoptions.btnok"));
    QTest::mouseClick(dialog->Widget("btnok"), Qt::LeftButton);
    QCOMPARE(calc_->stack.Height(), std::int16_t(100));
    QVERIFY(!dialog->Window()->isVisible());
  }

  void theAboutWindowIsModalAndClosesByEnter() {
    QVERIFY(Has("btnabout"));
    QTest::mouseClick(Find("btnabout"), Qt::LeftButton);
    FormView* about = view_->Dialog("frmabout");
    QVERIFY(about != nullptr);
    QVERIFY(about->Window()->isVisible());
    QCOMPARE(about->Window()->windowModality(), Qt::ApplicationModal);
    QVERIFY(!about->Window()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(qobject_cast<QLabel*>(about->Widget("Label1"))->text(),
             QString("Quorvel Version 1.02"));
    QVERIFY(qobject_cast<QLabel*>(about->Widget("lblabout"))->wordWrap());
    QVERIFY(!qobject_cast<QLabel*>(about->Widget("Image1"))->pixmap().isNull());
    QWidget* ok = about->Widget("btnok");
    QVERIFY(ok->geometry().bottom() < about->Window()->height());
    QVERIFY(QTest::qWaitForWindowExposed(about->Window()));
    about->Window()->grab().save(ScreenshotPath("about"));
    QTest::keyClick(about->Widget("btnok"), Qt::Key_Return);
    QVERIFY(!calc_->frmabout.visible);
    QVERIFY(!about->Window()->isVisible());
    QCOMPARE(calc_->maincalc.focus, std::string("btnenter"));
    // The title bar's close (and Alt+F4, which asks the same) and Esc
    // close it as its button does.
    QTest::keyClick(Find("btnenter"), Qt::Key_F8);
    QVERIFY(about->Window()->isVisible());
    about->Window()->close();
    QVERIFY(!calc_->frmabout.visible);
    QVERIFY(!about->Window()->isVisible());
    QTest::keyClick(Find("btnenter"), Qt::Key_F8);
    QVERIFY(about->Window()->isVisible());
    QTest::keyClick(about->Widget("btnok"), Qt::Key_Escape);
    QVERIFY(!about->Window()->isVisible());
    QCOMPARE(view_->Main().Window()->focusWidget(), Find("btnenter"));
  }

  void everyControlHasANameAndCrypticOnesSayWhatTheyDoAndTheWindowsShareOneIcon() {
    view_->Dispatch([this] { Click(*calc_, "mnuoptions"); });
    view_->Dispatch([this] { Click(*calc_, "frmoptions.btncancel"); });
    view_->Dispatch([this] { Click(*calc_, "btnabout"); });
    std::vector<std::pair<Form*, FormView*>> forms{{&calc_->maincalc, &view_->Main()}};
    if (view_->Dialog("frmoptions") != nullptr)
      forms.emplace_back(&calc_->frmoptions, view_->Dialog("frmoptions"));
    if (view_->Dialog("frmabout") != nullptr)
      forms.emplace_back(&calc_->frmabout, view_->Dialog("frmabout"));
    QCOMPARE(forms.size(), std::size_t(3));
    for (auto [form, view] : forms) {
      for (const Control& c : form->Controls()) {
        QWidget* w = view->Widget(c.name);
        if (w == nullptr) continue;  // menus: their captions are their names
        QVERIFY2(!w->accessibleName().trimmed().isEmpty(), c.name.c_str());
        QCOMPARE(w->accessibleName(), QString::fromStdString(AccessibleName(c)));
        QCOMPARE(w->accessibleDescription(), QString::fromStdString(AccessibleDescription(c)));
        // A line the user only reads has what does not fit as its tooltip.
        // A box named by the label beside it has no tooltip to repeat it.
        if (!LabelOf(*form, c).empty())
          QCOMPARE(w->toolTip(), QString());
        else if (!(c.kind == ControlKind::TextBox && c.locked && c.enabled))
          QCOMPARE(w->toolTip(), QString::fromStdString(c.description));
      }
    }
    // Captions that say little aloud are named for what they do, and
    // keep the caption as their description.
    for (const char* name :
         {"btnxrooty", "btncombin", "btnpermute", "btnback", "btneex", "btndivide", "btnminus",
          "btnplus", "btndot", "btnfactorial", "lblfunction"}) {
      QWidget* w = Find(name);
      QVERIFY(w != nullptr);
      const QString caption = qobject_cast<QAbstractButton*>(w) != nullptr
                                  ? qobject_cast<QAbstractButton*>(w)->text()
                                  : qobject_cast<QLabel*>(w)->text();
      QVERIFY2(w->accessibleName() != caption && w->accessibleDescription() == caption, name);
    }
    // The lines are named for what they are; their texts are their values.
    QCOMPARE(Find("txterror")->accessibleName(), QString("message line"));
    QCOMPARE(Find("txtStatus")->accessibleName(), QString("entry line"));
    // One picture on the three windows' title bars and in the task switcher.
    const QImage icon = ProgramIcon().pixmap(32).toImage();
    QVERIFY(!icon.isNull());
    QCOMPARE(forms.size(), std::size_t(3));
    for (auto [form, view] : forms)
      QCOMPARE(view->Window()->windowIcon().pixmap(32).toImage(), icon);
    QCOMPARE(QApplication::windowIcon().pixmap(32).toImage(), icon);
    // The icon is made from stored pixels, which must be the drawing's at
    // every size; when the drawing changes, the new table is left in the
    // build folder to be copied over src/qt/icon_pixels.inc.
    const std::vector<int> sizes{16, 32, 48, 64};
    QList<QSize> made = ProgramIcon().availableSizes();
    QCOMPARE(made.size(), qsizetype(sizes.size()));
    bool same = true;
    for (int size : sizes) {
      QVERIFY(made.contains(QSize(size, size)));
      const QImage stored =
          ProgramIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      same = same && stored == PaintedIcon(size);
    }
    if (!same) {
      QFile table(QStringLiteral(QUORVEL_BUILD_DIR) + "/icon_pixels.inc");
      QVERIFY(table.open(QIODevice::WriteOnly) && table.write(IconTable(sizes)) > 0);
    }
    QVERIFY2(same, "the stored icon is not the drawing: see icon_pixels.inc in the build folder");
  }

  // What a user meets in the first minutes, with real key and mouse events.

  void theFocusStaysWhereTheUserPutIt() {
    QVERIFY(Has("mnuoptions") && Has("frmoptions.btnok"));
    // The first opening ends on OK, which the dialog then records as its focus.
    view_->Dispatch([this] { Click(*calc_, "mnuoptions"); });
    FormView* dialog = view_->Dialog("frmoptions");
    QVERIFY(dialog != nullptr);
    QVERIFY(Activate(dialog->Window()));
    QTest::mouseClick(dialog->Widget("btnok"), Qt::LeftButton);
    QVERIFY(!dialog->Window()->isVisible());
    // The next time, a click into the box and typing keep the focus there:
    // every stroke redraws the dialog, and none puts the focus back on OK.
    view_->Dispatch([this] { Click(*calc_, "mnuoptions"); });
    QVERIFY(Activate(dialog->Window()));
    auto* size = qobject_cast<QLineEdit*>(dialog->Widget("txtstacksize"));
    QVERIFY(size != nullptr);
    QTest::mouseClick(size, Qt::LeftButton);
    QVERIFY(size->hasFocus());
    QCOMPARE(calc_->frmoptions.focus, std::string("txtstacksize"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    for (char ch : std::string("12")) QTest::keyClick(QApplication::focusWidget(), ch);
    QCOMPARE(size->text(), QString("12"));
    QVERIFY(size->hasFocus());
    // Tab moves it on, and the model follows; Enter is OK.
    QTest::keyClick(size, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next != nullptr && next != size);
    QCOMPARE(QString::fromStdString(calc_->frmoptions.focus), next->objectName());
    QTest::keyClick(next, Qt::Key_Return);
    QCOMPARE(calc_->stack.Height(), std::int16_t(12));
    // In the main window a click into the list keeps the focus there over
    // a redraw, until a command moves it to ENTER.
    QVERIFY(Activate(view_->Main().Window()));
    Push("4");
    view_->Render();
    QListView* list = view_->Main().StackWidget();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(5, 0)).center());
    QVERIFY(list->hasFocus());
    view_->Render();
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Minus);
    QVERIFY(Find("btnenter")->hasFocus());
  }

  // A place beyond the screen's edge (a design drawn for a larger screen,
  // or one scaled up) still shows the whole window, and a window widened
  // near the edge moves in rather than out of sight.
  void theWindowStandsWholeOnTheScreen() {
    FormWindow* window = view_->Main().Window();
    const QRect area = window->screen()->availableGeometry();
    auto whole = [&] {
      const QRect at(window->pos(), window->size());
      return area.contains(at) ? QString()
                               : QString("window %1,%2 %3x%4 beyond %5x%6")
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(at.width())
                                     .arg(at.height())
                                     .arg(area.width())
                                     .arg(area.height());
    };
    calc_->maincalc.left = 60000;
    calc_->maincalc.top = 60000;
    view_->Render();
    QVERIFY2(whole().isEmpty(), qPrintable(whole()));
    QVERIFY(Click(*calc_, "btnfunctions"));
    view_->Render();
    QVERIFY(window->width() > view_->Main().Px(2910) * 3 / 2);
    QVERIFY2(whole().isEmpty(), qPrintable(whole()));
  }

  void theFocusedButtonShowsAFocusFrame() {
    FormWindow* window = view_->Main().Window();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget* enter = Find("btnenter");
    QVERIFY(enter->hasFocus());
    const QImage focused = enter->grab().toImage();
    // The same button once the focus has gone elsewhere.
    Find("btnundo")->setFocus(Qt::MouseFocusReason);
    QVERIFY(!enter->hasFocus());
    const QImage plain = enter->grab().toImage();
    QCOMPARE(focused.size(), plain.size());
    // The frame runs just inside the button: a dotted line, dark on the
    // button's face, along its middle row.
    const int y = focused.height() / 2;
    int changed = 0;
    for (int x = 0; x < focused.width(); ++x) changed += focused.pixel(x, y) != plain.pixel(x, y);
    for (int yy = 0; yy < focused.height(); ++yy)
      changed += focused.pixel(focused.width() / 2, yy) != plain.pixel(focused.width() / 2, yy);
    QVERIFY2(changed >= 2, "no focus frame on the focused button");
    window->grab().save(ScreenshotPath("main-focus"));
  }

  void aLongMessageShowsFromItsStart() {
    FormWindow* window = view_->Main().Window();
    QTest::keyClick(window, Qt::Key_Minus);  // nothing to subtract
    auto* message = Find<QLineEdit>("txterror");
    QVERIFY(message->text().startsWith("Subtract"));
    QVERIFY2(
        message->fontMetrics().horizontalAdvance(message->text()) > message->contentsRect().width(),
        "the message fits anyway: the test shows nothing");
    QCOMPARE(message->cursorPosition(), 0);
    // The line draws the text around its cursor: at 0, from the start.
    QCOMPARE(message->cursorPositionAt(
                 QPoint(message->contentsRect().left() + 1, message->height() / 2)),
             0);
    window->grab().save(ScreenshotPath("main-long-message"));
  }

  void theLevelLabelsStandBesideTheirRows() {
    FormWindow* window = view_->Main().Window();
    if (!calc_->ShowStackLabels) QTest::keyClick(window, Qt::Key_F7);
    QVERIFY(calc_->ShowStackLabels);
    for (const char* v : {"1", "2", "3", "4", "5", "6", "7", "8"}) Push(v);
    view_->Render();
    QListView* list = view_->Main().StackWidget();
    QCOMPARE(list->model()->rowCount(), 8);
    // Rows of 180 twips, six of them whole in the list.
    QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), view_->Main().Px(180));
    QVERIFY(6 * view_->Main().Px(180) <= list->viewport()->height());
    QWidget* client = window->findChild<QWidget*>("maincalc.client");
    for (int i = 0; i < 6; ++i) {
      QWidget* label = Find(("lblstacknums(" + std::to_string(i) + ")").c_str());
      QVERIFY(label->isVisible());
      const QRect row =
          list->visualRect(list->model()->index(list->model()->rowCount() - 1 - i, 0));
      QVERIFY2(list->viewport()->rect().contains(row),
               qPrintable(QString("row of level %1 out of view").arg(i + 1)));
      const int rowCentre = list->viewport()->mapTo(client, row.center()).y();
      const int labelCentre = label->mapTo(client, label->rect().center()).y();
      QVERIFY2(
          std::abs(rowCentre - labelCentre) <= 2,
          qPrintable(
              QString("\"%1:\" at %2, its row at %3").arg(i + 1).arg(labelCentre).arg(rowCentre)));
    }
    QCOMPARE(list->model()->index(list->model()->rowCount() - 1, 0).data().toString(),
             QString("8"));
    window->grab().save(ScreenshotPath("main-labels"));
  }

  void levelOneIsInViewAfterAMultiValueEnterUnderARestingPointer() {
    FormWindow* window = view_->Main().Window();
    QListView* list = view_->Main().StackWidget();
    QScrollBar* bar = list->verticalScrollBar();
    // The pointer rests over the list, as a user's hand does after a click.
    QCursor::setPos(list->viewport()->mapToGlobal(list->viewport()->rect().center()));
    QTRY_VERIFY(list->viewport()->rect().contains(list->viewport()->mapFromGlobal(QCursor::pos())));
    auto levelOneInView = [&] {
      const int last = list->model()->rowCount() - 1;
      return calc_->lststack.top == last - 5 && bar->value() == calc_->lststack.top &&
             list->viewport()->rect().contains(list->visualRect(list->model()->index(last, 0)));
    };
    QString values;
    for (int i = 1; i <= 20; ++i) values += QString::number(i) + (i < 20 ? " " : "");
    QTest::keyClicks(window, values);
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(calc_->stack.Depth(), std::int16_t(20));
    QVERIFY2(levelOneInView(), qPrintable(QString("rows from %1 in view").arg(bar->value())));
    QCOMPARE(list->model()
                 ->index(list->indexAt(QPoint(2, list->viewport()->height() - 6)).row(), 0)
                 .data()
                 .toString(),
             QString("20"));
    // Sixty values pasted onto a stack of fifty.
    values.clear();
    for (int i = 1; i <= 60; ++i) values += QString::number(100 + i) + " ";
    QGuiApplication::clipboard()->setText(values);
    PasteKey();
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(calc_->stack.Depth(), std::int16_t(50));
    QVERIFY2(levelOneInView(), qPrintable(QString("rows from %1 in view").arg(bar->value())));
    QCOMPARE(list->model()->index(list->model()->rowCount() - 1, 0).data().toString(),
             QString("160"));
    window->grab().save(ScreenshotPath("main-after-paste"));
  }

  void aHeldBackspaceEditsTheLineButNeverDropsAValue() {
    Push("1");
    Push("2");
    view_->Render();
    QWidget* window = view_->Main().Window();
    QTest::keyClicks(window, "34");
    auto backspace = [&](bool repeat) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b", repeat);
      QApplication::sendEvent(Find("btnenter"), &press);
    };
    backspace(false);
    for (int i = 0; i < 6; ++i) backspace(true);  // the key held down
    QCOMPARE(Find<QLineEdit>("txtStatus")->text(), QString());
    QCOMPARE(calc_->stack.Depth(), std::int16_t(2));
    QCOMPARE(ListRows().mid(4), QStringList({"1", "2"}));
    // A fresh press on the empty line drops level 1.
    backspace(false);
    QCOMPARE(calc_->stack.Depth(), std::int16_t(1));
    QCOMPARE(ListRows().last(), QString("1"));
  }

  void aLongPasteShowsWholeOnTheEntryLine() {
    QString values;
    for (int i = 0; i < 20000; ++i) values += "7 ";
    QGuiApplication::clipboard()->setText(values);
    PasteKey();
    QCOMPARE(Find<QLineEdit>("txtStatus")->text().size(), values.trimmed().size());
    QCOMPARE(QString::fromStdString(calc_->Entry()), values.trimmed());
  }

  // Beyond a few thousand characters a read-only line box lays out only
  // what is in view.  It must look and answer the mouse as Qt's own line
  // box with the same text does: a plain QLineEdit beside it gets the same
  // events.  (The message line is such a box, and takes the mouse.)
  void aLongLineLooksAndSelectsAsAPlainLineBox() {
    QString values;
    for (int i = 0; i < 1500; ++i) values += QString::number(i * 7919 % 10007) + "  1.5E-3 x ";
    values += "-2.5";
    QWidget host;
    host.resize(200, 60);
    QFont font = Find("txtStatus")->font();
    // Whole-pixel advances: with fractional ones the piece in view, laid
    // out alone, may stand a fraction of a pixel from where the whole
    // line would put it.
    font.setHintingPreference(QFont::PreferFullHinting);
    LongLineEdit mine(&host);
    QLineEdit plain(&host);
    for (QLineEdit* e : {static_cast<QLineEdit*>(&mine), &plain}) {
      e->setReadOnly(true);
      e->setFocusPolicy(Qt::NoFocus);
      e->setMaxLength(std::numeric_limits<int>::max());
      e->setFont(font);
      e->resize(185, 22);
    }
    plain.move(0, 30);
    mine.SetWholeText(values);
    plain.setText(values);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(mine.Long());
    QCOMPARE(mine.text(), values);
    int step = 0;
    auto same = [&](const char* what) {
      const QImage a = mine.grab().toImage();
      const QImage b = plain.grab().toImage();
      if (a != b) {
        a.save(ScreenshotPath(QString("long-line-%1-%2-mine").arg(step).arg(what)));
        b.save(ScreenshotPath(QString("long-line-%1-%2-qt").arg(step).arg(what)));
      }
      ++step;
      return a == b && mine.cursorPosition() == plain.cursorPosition() &&
             mine.selectedText() == plain.selectedText();
    };
    QVERIFY2(same("end"), "the end in view");
    const int y = mine.height() / 2;
    auto both = [&](auto&& act) {
      act(static_cast<QWidget*>(&mine));
      act(static_cast<QWidget*>(&plain));
    };
    auto moveTo = [&](QWidget* w, int x) {
      QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w->mapToGlobal(QPointF(x, y)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(w, &move);
    };
    // A drag from the middle to the left, on past the left edge: the view
    // follows the cursor.
    both([&](QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, {120, y}); });
    QVERIFY2(same("pressed"), "pressed");
    both([&](QWidget* w) { moveTo(w, 30); });
    QVERIFY2(same("dragged"), "dragged");
    QVERIFY(!mine.selectedText().isEmpty());
    for (int i = 0; i < 12; ++i) {
      both([&](QWidget* w) { moveTo(w, -4); });
      QVERIFY2(same("past-the-edge"), "dragged past the edge");
    }
    both([&](QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, {-4, y}); });
    QVERIFY2(same("released"), "released");
    QVERIFY(mine.selectedText().size() > 20);
    // Shift+click widens the selection; a double click takes a word.
    both([&](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier, {150, y}); });
    QVERIFY2(same("shift-click"), "shift+click");
    both([&](QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, {90, y}); });
    QVERIFY2(same("double-click"), "double click");
    QVERIFY(!mine.selectedText().isEmpty() && !mine.selectedText().contains(' '));
    // The context menu copies the selection.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, y),
                                mine.mapToGlobal(QPoint(20, y)));
    QApplication::sendEvent(&mine, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QAction* copy = nullptr;
    for (QAction* action : menu->actions())
      if (action->text().startsWith(QLineEdit::tr("&Copy"))) copy = action;
    QVERIFY(copy != nullptr && copy->isEnabled());
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    menu->close();
    QCOMPARE(QGuiApplication::clipboard()->text(), plain.selectedText());
    // The cursor put at the start, in the middle and at the end.
    for (int at :
         {0, 40, int(values.size()) / 2, int(values.size()) / 2 - 30, int(values.size())}) {
      mine.setCursorPosition(at);
      plain.setCursorPosition(at);
      QVERIFY2(same("cursor"), qPrintable(QString("cursor at %1").arg(at)));
    }
    // A shorter text is a plain line box again.
    mine.SetWholeText("1.5E-3 x");
    plain.setText("1.5E-3 x");
    QVERIFY(!mine.Long());
    QVERIFY2(same("short"), "short again");
  }

  // The entry line with a long text: what is not laid out is still the
  // box's own, and the screen reader reads all of it.
  void aLongEntryLineIsReadWhole() {
    QString values;
    for (int i = 0; i < 5000; ++i) values += QString::number(i) + " ";
    values = values.trimmed();
    view_->Dispatch([&] { calc_->Entry() = values.toStdString(); });
    auto* entry = Find<LongLineEdit>("txtStatus");
    QVERIFY(entry != nullptr && entry->Long());
    QCOMPARE(entry->text(), values);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(entry);
    QVERIFY(a != nullptr && a->textInterface() != nullptr);
    QCOMPARE(a->role(), QAccessible::EditableText);
    QCOMPARE(a->text(QAccessible::Value), values);
    QCOMPARE(a->text(QAccessible::Name), QString("entry line"));
    QVERIFY(!a->state().passwordEdit);
    QVERIFY(a->state().readOnly);
    QCOMPARE(a->textInterface()->characterCount(), int(values.size()));
    QCOMPARE(a->textInterface()->text(0, 9), QString("0 1 2 3 4"));
    QCOMPARE(a->textInterface()->text(int(values.size()) - 4, int(values.size())), QString("4999"));
    // The last number is in view, the first is not.
    const QRect last = a->textInterface()->characterRect(int(values.size()) - 1);
    QVERIFY(!last.isNull());
    QCOMPARE(a->textInterface()->offsetAtPoint(last.center()), int(values.size()) - 1);
    QVERIFY(a->textInterface()->characterRect(0).isNull());
    a->textInterface()->setSelection(0, int(values.size()) - 9, int(values.size()));
    QCOMPARE(entry->selectedText(), QString("4998 4999"));
    view_->Main().Window()->grab().save(ScreenshotPath("main-long-entry"));
  }

  void crypticCaptionsExplainThemselvesInATooltip() {
    for (const char* name :
         {"btnpower", "btneex", "btnback", "btnspace", "btnfunctions", "btninvert"}) {
      QWidget* w = Find(name);
      QVERIFY(w != nullptr && w->isVisible());
      const QPoint at = w->rect().center();
      QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
      QApplication::sendEvent(w, &help);
      QTRY_VERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(), QString::fromStdString(calc_->maincalc[name].description));
      QToolTip::hideText();
    }
  }

  void exitClosesTheWindows() {
    QVERIFY(Has("btnexit"));
    FormWindow* window = view_->Main().Window();
    QTest::mouseClick(Find("btnexit"), Qt::LeftButton);
    QVERIFY(calc_->ended);
    QVERIFY(platform_->endCalled);
    QVERIFY(!window->isVisible());
    // Nothing the user does afterwards reaches the calculator.
    const int depth = calc_->stack.Depth();
    view_->Dispatch([this] { PushEntry(*calc_, "1"); });
    QCOMPARE(calc_->stack.Depth(), depth);
  }

  // The controls hidden at start are made when first shown; they then
  // stand in the Tab order (of those that take the focus) and among their
  // siblings where the form has them.
  void controlsShownLaterKeepTheFormsOrder() {
    if (!calc_->hooks.KeyPress) QSKIP("the keyboard map is not in yet");
    FormWindow* window = view_->Main().Window();
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(view_->Main().Widget("btnenter"), &shift);
    if (!calc_->maincalc["btnasin"].visible) QSKIP("the second-function toggle is not in yet");
    QVERIFY(view_->Main().Widget("btnasin")->isVisibleTo(window));
    std::map<QString, int> place;
    int i = 0;
    for (const Control& c : calc_->maincalc.Controls()) place[QString::fromStdString(c.name)] = i++;
    auto inFormOrder = [&](const QList<QWidget*>& widgets, const char* what) {
      int last = -1;
      for (QWidget* w : widgets) {
        auto it = place.find(w->objectName());
        if (it == place.end()) continue;
        if (it->second < last) {
          qWarning("%s: %s comes after a later control", what, qPrintable(w->objectName()));
          return false;
        }
        last = it->second;
      }
      return true;
    };
    QList<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
      if (w->focusPolicy() != Qt::NoFocus) chain << w;
    QVERIFY(chain.contains(view_->Main().Widget("btnasin")));
    QVERIFY(inFormOrder(chain, "Tab order"));
    QWidget* client = window->findChild<QWidget*>("maincalc.client");
    QVERIFY(inFormOrder(client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), "stacking"));
  }

  void screenshotsOfTheWidenedWindowAndTheSecondFunctions() {
    QVERIFY(Has("btnfunctions"));
    QTest::mouseClick(Find("btnfunctions"), Qt::LeftButton);
    FormWindow* window = view_->Main().Window();
    // The panels' right edge at 2940 + 1452 twips, past the 2910 + 1500 - 90
    // the frame leaves, so the window takes them in with a margin of 60.
    QCOMPARE(window->width(), 297);
    QVERIFY(Find("btnaverage")->isVisible());
    window->grab().save(ScreenshotPath("main-widened"));
    // One press of Shift alone (keyClick would add a press for the modifier).
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(Find("btnenter"), &shift);
    QVERIFY(Find("btnasin")->isVisibleTo(window));
    QVERIFY(!Find("btnsin")->isVisibleTo(window));
    window->grab().save(ScreenshotPath("main-second-functions"));
    // The menu's toggle carries a check mark drawn from the model.
    QAction* second = view_->Main().Action("mnusecond");
    QVERIFY(second != nullptr && !second->isChecked());
    second->trigger();
    QCOMPARE(second->isChecked(), calc_->maincalc["mnusecond"].checked);
    QVERIFY(second->isChecked());
    QVERIFY(!Find("btnasin")->isVisibleTo(window));
  }

  // Enter and Esc in the options dialog press the buttons the model names,
  // even from inside a text box; the close box is there because the model
  // gives the dialog one.
  void theOptionsDialogsEnterAndEscPressItsDefaultAndCancelButtons() {
    for (const bool enter : {false, true}) {
      view_->Main().Action("mnuoptions")->trigger();
      FormView* dialog = view_->Dialog("frmoptions");
      QVERIFY(dialog != nullptr && dialog->Window()->isVisible());
      QVERIFY(dialog->Window()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
      auto* size = qobject_cast<QLineEdit*>(dialog->Widget("txtstacksize"));
      QVERIFY(size != nullptr);
      size->setFocus();
      size->selectAll();
      QTest::keyClicks(size, "80");
      QTest::keyClick(size, enter ? Qt::Key_Return : Qt::Key_Escape);
      QVERIFY(!dialog->Window()->isVisible());
      QCOMPARE(calc_->stack.Height(), std::int16_t(enter ? 80 : 50));
    }
  }

  // The window knows no dialog's buttons by name: Enter presses whichever
  // button the model makes the default, and Esc does nothing to a dialog
  // the model gives no cancel button.
  void dialogKeysPressTheButtonsTheModelNames() {
    Form& options = calc_->frmoptions;
    options["btnok"].isDefault = false;
    options["btncancel"].isDefault = true;
    options["btncancel"].isCancel = false;
    view_->Main().Action("mnuoptions")->trigger();
    FormView* dialog = view_->Dialog("frmoptions");
    QVERIFY(dialog != nullptr && dialog->Window()->isVisible());
    auto* size = qobject_cast<QLineEdit*>(dialog->Widget("txtstacksize"));
    QVERIFY(size != nullptr);
    size->setFocus();
    size->selectAll();
    QTest::keyClicks(size, "80");
    QTest::keyClick(size, Qt::Key_Escape);
    QVERIFY(options.visible && dialog->Window()->isVisible());
    QTest::keyClick(size, Qt::Key_Return);
    QVERIFY(!options.visible && !dialog->Window()->isVisible());
    QCOMPARE(calc_->stack.Height(), std::int16_t(50));
  }
  // Cues a sighted keyboard user needs: Alt alone lights the first menu
  // title; the scroll bar's handle is darker than its groove; a message
  // too long for its line is whole in the line's tooltip.
  void theWindowShowsWhereTheKeyboardAndTheListAre() {
    QMenuBar* bar = view_->Main().MenuBar();
    const QRect file = bar->actionGeometry(view_->Main().Action("mnufile"));
    auto highlighted = [&] {
      const QImage image = bar->grab(file).toImage();
      const QColor lit = bar->palette().color(QPalette::Highlight);
      int count = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == lit;
      return count;
    };
    QCOMPARE(highlighted(), 0);
    QWidget* window = view_->Main().Window();
    QTest::keyPress(window->focusWidget(), Qt::Key_Alt);
    QTest::keyRelease(window->focusWidget(), Qt::Key_Alt);
    QTRY_VERIFY(bar->hasFocus());
    QVERIFY(highlighted() > file.width() * file.height() / 3);
    QTest::keyClick(bar, Qt::Key_Escape);

    for (int i = 0; i < 20; ++i) Push(std::to_string(i).c_str());
    view_->Render();
    QScrollBar* scroll = List()->verticalScrollBar();
    QTRY_VERIFY(scroll->isVisible());
    scroll->setValue(0);
    QStyleOptionSlider option;
    option.initFrom(scroll);
    option.orientation = Qt::Vertical;
    option.minimum = scroll->minimum();
    option.maximum = scroll->maximum();
    option.sliderPosition = option.sliderValue = scroll->value();
    option.pageStep = scroll->pageStep();
    option.singleStep = scroll->singleStep();
    option.subControls = QStyle::SC_All;
    const QRect handle = scroll->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                         QStyle::SC_ScrollBarSlider, scroll);
    const QRect groove = scroll->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                         QStyle::SC_ScrollBarAddPage, scroll);
    QVERIFY(handle.isValid() && groove.height() > 4);
    const QImage image = scroll->grab().toImage();
    const int inHandle = QColor(image.pixel(handle.center())).lightness();
    const int inGroove = QColor(image.pixel(groove.center())).lightness();
    QVERIFY2(inHandle + 40 < inGroove, qPrintable(QString("%1 %2").arg(inHandle).arg(inGroove)));

    auto* message = Find<QLineEdit>("txterror");
    const std::string longMessage =
        "Stack Size must be between  6 and 1024 Entries! and a great deal more besides";
    view_->Dispatch([&] { ShowError(*calc_, longMessage, Sound::Silent); });
    QCOMPARE(message->toolTip(), QString::fromStdString(longMessage));
    view_->Dispatch([&] { ShowReady(*calc_); });
    QCOMPARE(message->toolTip(), QString());
  }
};

QTEST_MAIN(WindowTest)
#include "gui_window_test.moc"
