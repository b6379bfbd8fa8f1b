// Quorvel as a native Wayland client: the windows open on a headless
// weston, draw themselves (their pictures go to
// <build>/screenshots/wayland-*.png), take keys and clicks, use the
// clipboard and show the modal About window, the first key typed after a
// dialog closes is not lost, and the window hints that only an X11 desktop
// knows are left out without a word on the console.
//
// The test starts its own compositor with a socket of its own before the
// application connects; where weston is missing it says so and skips.
// A headless weston has no seat and so no clipboard or keyboard: a second
// run puts weston on an X server for those.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "core/calc.h"
#include "core/events.h"
#include "gui_support.h"

using namespace quorvel;

namespace {

// Everything Qt says while the test runs, to find warnings among it.
QStringList g_said;
QtMessageHandler g_previous = nullptr;

void Note(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg) g_said << text;
  if (g_previous != nullptr) g_previous(type, context, text);
}

}  // namespace

class WaylandTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  RunningCalc running_;

  QWidget* Main(const char* name) { return running_.view->Main().Widget(name); }
  QString Entry() { return qobject_cast<QLineEdit*>(Main("txtStatus"))->text(); }
  // A key as the keyboard types it, delivered where Qt delivers keys.
  void Key(Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target =
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Main("btnenter");
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
  }
  void Save(QWidget* window, const QString& name) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage picture = window->grab().toImage();
    QVERIFY(!picture.isNull());
    // The run with a seat keeps its own pictures beside the headless ones.
    const QString prefix =
        qEnvironmentVariableIsSet("QUORVEL_WESTON_BACKEND") ? "wayland-seat-" : "wayland-";
    QVERIFY(picture.save(ScreenshotPath(prefix + name)));
  }

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + "/config"));
    g_said.clear();
    g_previous = qInstallMessageHandler(Note);
    running_.Start(home_.path().toStdString());
    QVERIFY(QTest::qWaitForWindowExposed(running_.view->Main().Window()));
  }
  void cleanupTestCase() {
    running_.Stop();
    qInstallMessageHandler(g_previous);
  }

  void theWindowsOpenAndDrawThemselves() {
    Calc& calc = *running_.calc;
    CalcView& view = *running_.view;
    Save(view.Main().Window(), "main");
    QTest::mouseClick(Main("btnfunctions"), Qt::LeftButton);
    QVERIFY(Main("btnaverage")->isVisible());
    Save(view.Main().Window(), "main-widened");
    QTest::mouseClick(Main("btnfunctions"), Qt::LeftButton);
    Key(Qt::Key_F2, QString());
    QVERIFY(calc.frmoptions.visible && view.Dialog("frmoptions") != nullptr);
    Save(view.Dialog("frmoptions")->Window(), "options");
    QTest::mouseClick(view.Dialog("frmoptions")->Widget("btncancel"), Qt::LeftButton);
    QVERIFY(!view.Dialog("frmoptions")->Window()->isVisible());
  }

  void keysAndClicksReachTheCalculator() {
    QTest::mouseClick(Main("btnnumber(4)"), Qt::LeftButton);
    Key(Qt::Key_2, "2");
    QCOMPARE(Entry(), QString("42"));
    Key(Qt::Key_Return, "\r");
    Key(Qt::Key_8, "8");
    QTest::mouseClick(Main("btnplus"), Qt::LeftButton);
    QListView* list = running_.view->Main().StackWidget();
    QCOMPARE(list->model()->index(list->model()->rowCount() - 1, 0).data().toString(),
             QString("50"));
  }

  void theClipboardCarriesTheStackBothWays() {
    // A Wayland clipboard belongs to a seat, and a headless weston has no
    // input devices and so no seat; the run on weston's X11 backend has one.
    const qsizetype before = g_said.size();
    QGuiApplication::clipboard()->setText("probe");
    if (g_said.size() > before && g_said.last().contains("no wl_seat")) {
      g_said = g_said.mid(0, before);
      QSKIP("no seat on this compositor, so no clipboard");
    }
    Calc& calc = *running_.calc;
    QListView* list = running_.view->Main().StackWidget();
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, Qt::NoModifier,
        list->visualRect(list->model()->index(list->model()->rowCount() - 1, 0)).center());
    Key(Qt::Key_C, "\x03", Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text().trimmed(), QString("50"));
    QGuiApplication::clipboard()->setText("7 8");
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString("7 8"));
    Key(Qt::Key_V, "\x16", Qt::ControlModifier);
    QCOMPARE(Entry(), QString("7 8"));
    Key(Qt::Key_Return, "\r");
    QCOMPARE(calc.stack.Depth(), std::int16_t(3));
  }

  void theAboutWindowIsModal() {
    Calc& calc = *running_.calc;
    CalcView& view = *running_.view;
    Key(Qt::Key_F8, QString());
    QVERIFY(calc.frmabout.visible && view.Dialog("frmabout") != nullptr);
    QCOMPARE(view.Dialog("frmabout")->Window()->windowModality(), Qt::ApplicationModal);
    Save(view.Dialog("frmabout")->Window(), "about");
    // The main window takes nothing while it is open.
    QTest::mouseClick(Main("btnnumber(9)"), Qt::LeftButton);
    QCOMPARE(Entry(), QString());
    Key(Qt::Key_Escape, "\x1b");
    QVERIFY(!calc.frmabout.visible);
    QVERIFY(!view.Dialog("frmabout")->Window()->isVisible());
  }

  // Real keys, through the X server that weston's X11 backend reads: the
  // key typed just after a dialog closes reaches the main window, with the
  // pointer away from it.  weston fades a closed window out and, unless the
  // window showed nothing any more when it went, gives the keyboard to no
  // window until the fade ends (about a second).
  void theFirstKeyAfterADialogClosesReachesTheMainWindow() {
    if (!qEnvironmentVariableIsSet("QUORVEL_WESTON_BACKEND"))
      QSKIP("no keyboard on a headless weston");
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("no xdotool");
    // The X keyboard to weston's window for good: with no window manager
    // it follows the X pointer, and weston reads a change of it as its
    // keyboard leaving and coming back, in which a key can go astray.
    QCOMPARE(QProcess::execute("xdotool", {"search", "--class", "^Weston Compositor$",
                                           "windowfocus", "--sync", "%1"}),
             0);
    CalcView& view = *running_.view;
    QWidget* main = view.Main().Window();
    QTRY_VERIFY(main->isActiveWindow());
    QVERIFY(!main->underMouse());
    struct Round {
      const char* open;
      const char* dialog;
      const char* close;
    };
    const Round rounds[] = {{"F2", "frmoptions", "Escape"},
                            {"F2", "frmoptions", "Return"},
                            {"F8", "frmabout", "Escape"}};
    // The first key through weston's X window can still go astray while
    // weston settles its hold on the X keyboard, which is the test's
    // set-up and not the window's doing: the rounds start once a key has
    // come through.
    const QString before = Entry();
    for (int attempt = 0; attempt < 5 && Entry() == before; ++attempt) {
      QProcess::execute("xdotool", {"key", "9"});
      for (int waited = 0; waited < 40 && Entry() == before; ++waited) QTest::qWait(100);
    }
    QVERIFY2(Entry() != before, "no key reached the main window at all");
    QTest::qWait(300);
    QString typed = Entry();
    char digit = '1';
    for (const Round& round : rounds) {
      const QString what = QString("%1, %2").arg(round.open, round.close);
      // Generous waits where only the order matters: a loaded machine
      // may take seconds over any of these.
      constexpr int kEventually = 20000;
      QProcess::execute("xdotool", {"key", QString(digit)});
      typed += digit++;
      QTRY_COMPARE_WITH_TIMEOUT(Entry(), typed, kEventually);
      QProcess::execute("xdotool", {"key", round.open});
      QTRY_VERIFY_WITH_TIMEOUT(view.Dialog(round.dialog) != nullptr, kEventually);
      QWidget* dialog = view.Dialog(round.dialog)->Window();
      QTRY_VERIFY2_WITH_TIMEOUT(dialog->isVisible() && dialog->isActiveWindow(), qPrintable(what),
                                kEventually);
      QProcess::execute("xdotool", {"key", round.close});
      QTRY_VERIFY2_WITH_TIMEOUT(!dialog->isVisible(), qPrintable(what), kEventually);
      // The compositor gives the keyboard back to the main window well
      // inside its fade of the closed dialog (about a second, in which
      // the keyboard used to be nobody's), and a key typed then reaches it.
      QTRY_VERIFY2_WITH_TIMEOUT(main->isActiveWindow(),
                                qPrintable(what + ": the keyboard did not come back"), 800);
      QProcess::execute("xdotool", {"key", QString(digit)});
      typed += digit++;
      QTRY_VERIFY2_WITH_TIMEOUT(Entry() == typed, qPrintable(what + ": " + Entry()), kEventually);
    }
  }

  void nothingWasSaidAboutHintsOrAnythingElse() {
    QVERIFY2(g_said.isEmpty(), qPrintable(g_said.join('\n')));
  }
};

namespace {

// Starts weston on a socket of the test's own and waits for it; answers
// false (with the reason) when there is no weston to start.
bool StartCompositor(QProcess& weston, QTemporaryDir& runtime, QString& why) {
  const QString program = QStandardPaths::findExecutable("weston");
  if (program.isEmpty()) {
    why = "weston is not installed";
    return false;
  }
  QFile::setPermissions(runtime.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString socket = QString("quorvel-test-%1").arg(QCoreApplication::applicationPid());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  // WAYLAND_DEBUG is for the client under test: weston would write its own
  // protocol log into the pipe below, which nothing empties, and stall.
  env.remove("WAYLAND_DEBUG");
  weston.setProcessEnvironment(env);
  weston.setProcessChannelMode(QProcess::MergedChannels);
  // Headless by default; QUORVEL_WESTON_BACKEND=x11-backend.so runs weston
  // in a window of an X server (Xvfb), which gives it a seat.
  const QString backend = qEnvironmentVariable("QUORVEL_WESTON_BACKEND", "headless-backend.so");
  weston.start(program,
               {"--backend=" + backend, "--socket=" + socket, "--idle-time=0", "--no-config"});
  if (!weston.waitForStarted(10000)) {
    why = "weston did not start";
    return false;
  }
  for (int i = 0; i < 100 && !QFile::exists(runtime.filePath(socket)); ++i) QTest::qSleep(50);
  if (!QFile::exists(runtime.filePath(socket))) {
    why = "weston opened no socket: " + QString::fromLocal8Bit(weston.readAll());
    return false;
  }
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  qputenv("WAYLAND_DISPLAY", socket.toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "wayland");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QTemporaryDir runtime;
  QProcess weston;
  QString why;
  if (!StartCompositor(weston, runtime, why)) {
    std::fprintf(stdout, "SKIP   : WaylandTest: %s\n", qPrintable(why));
    return 0;
  }
  int status = 0;
  {
    QApplication app(argc, argv);
    WaylandTest test;
    status = QTest::qExec(&test, argc, argv);
  }
  weston.terminate();
  weston.waitForFinished(5000);
  return status;
}

#include "gui_wayland_test.moc"
