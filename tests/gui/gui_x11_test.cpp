// What only a real X display shows: a screen-reader user hears each new
// message (the message line tells the accessibility layer of its new
// text), and the windows ask the window manager for their place in the
// task bar and for their title-bar buttons.  Run on xcb with a session
// bus; the offscreen platform has neither.
#include <QAccessible>
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>
#include <vector>

#include "calculator.h"
#include "core/calc.h"
#include "core/events.h"
#include "core/stack_store.h"
#include "gui_support.h"
#include "qt/calc_view.h"

using namespace quorvel;

namespace {

// What the accessibility layer was told, for the one test that listens.
struct Heard {
  QObject* object;
  QAccessible::Event type;
  QString text;
};
std::vector<Heard> heard;

void Listen(QAccessibleEvent* event) {
  QString text;
  if (event->type() == QAccessible::TextUpdated)
    text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
  else if (event->type() == QAccessible::TextInserted)
    text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
  heard.push_back({event->object(), event->type(), text});
}

}  // namespace

class X11Test : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  RunningCalc running_;

 private slots:
  void init() {
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + "/config"));
    running_.Start(home_.path().toStdString());
    QVERIFY(QTest::qWaitForWindowExposed(running_.view->Main().Window()));
  }
  void cleanup() { running_.Stop(); }

  // The main window is listed in the task bar and the switchers, so that a
  // minimized calculator can be found again; the dialogs belong to it and
  // are not.  None of the three asks for a minimize or maximize button.
  void theWindowsTakeTheirPlacesInTheTaskBarWithoutMinimizeOrMaximize() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("not on X11");
    Calc& calc = *running_.calc;
    CalcView& view = *running_.view;
    auto props = [](QWidget* window) {
      QProcess xprop;
      xprop.start("xprop", {"-id", QString::number(window->winId()), "_NET_WM_STATE",
                            "WM_TRANSIENT_FOR", "_NET_WM_WINDOW_TYPE", "_MOTIF_WM_HINTS"});
      xprop.waitForFinished(10000);
      return QString::fromUtf8(xprop.readAllStandardOutput());
    };
    // flags, functions, decorations: functions 8 and 16 and decorations
    // 32 and 64 are minimize and maximize.
    auto motif = [](const QString& text) {
      const QRegularExpressionMatch m =
          QRegularExpression(R"(_MOTIF_WM_HINTS\(\w+\) = (0x\w+), (0x\w+), (0x\w+))").match(text);
      std::vector<unsigned> v;
      for (int i = 1; m.hasMatch() && i <= 3; ++i) v.push_back(m.captured(i).toUInt(nullptr, 16));
      return v;
    };
    const QString main = props(view.Main().Window());
    QVERIFY2(!main.contains("_NET_WM_STATE_SKIP_TASKBAR"), qPrintable(main));
    QVERIFY2(main.contains("_NET_WM_WINDOW_TYPE_NORMAL") && !main.contains("window id"),
             qPrintable(main));
    const QString mainId = QString::number(view.Main().Window()->winId(), 16);
    view.Dispatch([&calc] { Click(calc, "mnuoptions"); });
    QVERIFY(view.Dialog("frmoptions") != nullptr);
    const QString options = props(view.Dialog("frmoptions")->Window());
    view.Dispatch([&calc] { Click(calc, "frmoptions.btncancel"); });
    view.Dispatch([&calc] { Click(calc, "btnabout"); });
    QVERIFY(view.Dialog("frmabout") != nullptr);
    const QString about = props(view.Dialog("frmabout")->Window());
    view.Dispatch([&calc] { Click(calc, "frmabout.btnok"); });
    for (const QString& dialog : {options, about}) {
      QVERIFY2(dialog.contains("_NET_WM_STATE_SKIP_TASKBAR"), qPrintable(dialog));
      QVERIFY2(dialog.contains("window id # 0x" + mainId), qPrintable(dialog));
    }
    for (const QString& window : {main, options, about}) {
      const std::vector<unsigned> hints = motif(window);
      QCOMPARE(hints.size(), std::size_t(3));
      QVERIFY2((hints[0] & 3u) == 3u, qPrintable(window));  // both fields are meant
      QVERIFY2((hints[1] & (8u | 16u)) == 0, qPrintable(window));
      QVERIFY2((hints[2] & (1u | 32u | 64u)) == 0 && (hints[2] & 8u) != 0, qPrintable(window));
    }
    // Only the options dialog has a close box.
    QVERIFY((motif(options)[1] & 32u) != 0);
    QVERIFY((motif(main)[1] & 32u) == 0);
  }

  void aNewMessageIsAnnounced() {
    heard.clear();
    if (!StartAccessibilityBridge(Listen))
      QSKIP("no accessibility bus: run under dbus-run-session on xcb");
    QWidget* message = running_.view->Main().Widget("txterror");
    auto announcements = [&message] {
      int count = 0;
      for (const Heard& h : heard)
        count += h.object == message && h.text == "Divide by Zero error!";
      return count;
    };
    running_.view->Dispatch(
        [this] { ShowError(*running_.calc, "Divide by Zero error!", Sound::Silent); });
    const int first = announcements();
    // The same message again is heard again; a redraw that wrote no
    // message says nothing.
    heard.clear();
    running_.view->Dispatch(
        [this] { ShowError(*running_.calc, "Divide by Zero error!", Sound::Silent); });
    const int repeated = announcements();
    heard.clear();
    running_.view->Render();
    const int idle = announcements();
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::setActive(false);
    QVERIFY(first >= 1);
    QCOMPARE(repeated, 1);
    QCOMPARE(idle, 0);
    QCOMPARE(message->accessibleName(), QString("message line"));
  }

  // A held Backspace wipes the entry line and stops there, also while the
  // machine is busy: the X server's own repeats, sent as a release and a
  // press each, are told from fresh presses whenever they arrive.  Real
  // key events through XTEST, with the processor kept busy meanwhile.
  void aHeldBackspaceUnderLoadNeverDropsValues() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("not on X11");
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("no xdotool");
    Calc& calc = *running_.calc;
    CalcView& view = *running_.view;
    QWidget* window = view.Main().Window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Busy processes, one for each processor but one, for the length of the hold.
    std::vector<std::unique_ptr<QProcess>> load;
    const int busy = std::max(1, QThread::idealThreadCount() - 1);
    for (int round = 0; round < 3; ++round) {
      view.Dispatch([&calc] {
        ClearStack(calc);
        for (int i = 1; i <= 8; ++i) PushEntry(calc, std::to_string(i));
        calc.Entry() = "12345678";
      });
      for (int i = 0; i < busy; ++i) {
        load.push_back(std::make_unique<QProcess>());
        load.back()->start("sh", {"-c", "while :; do :; done"});
      }
      QProcess::execute("xdotool", {"keydown", "BackSpace"});
      QTest::qWait(2500);
      QProcess::execute("xdotool", {"keyup", "BackSpace"});
      for (auto& p : load) {
        p->kill();
        p->waitForFinished(2000);
      }
      load.clear();
      QTest::qWait(300);
      QCOMPARE(calc.Entry(), std::string());
      QCOMPARE(calc.stack.Depth(), std::int16_t(8));
    }
    // A fresh press still drops level 1.
    QProcess::execute("xdotool", {"key", "BackSpace"});
    QTRY_COMPARE(calc.stack.Depth(), std::int16_t(7));
  }
  // F2 with the options dialog open already brings it forward under a
  // window manager, so the keys typed next are the dialog's.
  void showingTheOpenOptionsDialogAgainActivatesIt() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("not on X11");
    if (QStandardPaths::findExecutable("openbox").isEmpty()) QSKIP("no openbox");
    QProcess wm;
    wm.start("openbox", {});
    QVERIFY(wm.waitForStarted());
    QTest::qWait(1000);
    CalcView& view = *running_.view;
    QWidget* main = view.Main().Window();
    main->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), main->windowHandle());
    QTest::keyClick(view.Main().Widget("btnenter"), Qt::Key_F2);
    QWidget* options = view.Dialog("frmoptions")->Window();
    QTRY_COMPARE(QGuiApplication::focusWindow(), options->windowHandle());
    main->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), main->windowHandle());
    QTest::keyClick(view.Main().Widget("btnenter"), Qt::Key_F2);
    QTRY_COMPARE(QGuiApplication::focusWindow(), options->windowHandle());
    wm.terminate();
    wm.waitForFinished(3000);
  }
};

QTEST_MAIN(X11Test)
#include "gui_x11_test.moc"
