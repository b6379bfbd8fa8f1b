// What only a real X display shows: a screen-reader user hears each new
// message (the message line tells the accessibility layer of its new
// text), and the main window asks to stay out of the task bar.  Run on
// xcb with a session bus; the offscreen platform has neither.
#include <QAccessible>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "calculator.h"
#include "core/calc.h"
#include "core/stack_store.h"
#include "gui_support.h"
#include "platform/qt/calc_view.h"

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

  void theMainWindowStaysOutOfTheTaskBar() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("not on X11");
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(running_.view->Main().Window()->winId()), "_NET_WM_STATE"});
    QVERIFY(xprop.waitForFinished(10000));
    const QString state = QString::fromUtf8(xprop.readAllStandardOutput());
    QVERIFY2(state.contains("_NET_WM_STATE_SKIP_TASKBAR"), qPrintable(state));
  }

  void aNewMessageIsAnnounced() {
    heard.clear();
    QAccessible::installUpdateHandler(Listen);
    QAccessible::setActive(true);
    // Qt talks to the accessibility layer once the desktop says a screen
    // reader is on; say so on this session's bus, as a screen reader would.
    QProcess::execute("dbus-send", {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                                    "string:ScreenReaderEnabled", "variant:boolean:true"});
    for (int i = 0; i < 50 && !QAccessible::isActive(); ++i) QTest::qWait(100);
    if (!QAccessible::isActive()) {
      QAccessible::installUpdateHandler(nullptr);
      QSKIP("no accessibility bus: run under dbus-run-session on xcb");
    }
    QWidget* message = running_.view->Main().Widget("txterror");
    auto announcements = [&message] {
      int count = 0;
      for (const Heard& h : heard) count += h.object == message && h.text == "Divide by Zero error!";
      return count;
    };
    running_.view->Dispatch([this] { ShowError(*running_.calc, "Divide by Zero error!", false); });
    const int first = announcements();
    // The same message again is heard again; a redraw that wrote no
    // message says nothing.
    heard.clear();
    running_.view->Dispatch([this] { ShowError(*running_.calc, "Divide by Zero error!", false); });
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

};

QTEST_MAIN(X11Test)
#include "gui_x11_test.moc"
