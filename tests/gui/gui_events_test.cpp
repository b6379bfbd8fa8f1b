// What reaches the windows while the calculator runs: the keys of a real
// message box over the main window, an event that comes in while a box is
// up (put off until the command that raised the box is done), and the
// Variables drop-down following the variable table.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/calc.h"
#include "gui_support.h"

using namespace quorvel;

class EventsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  RunningCalc running_;
  TestPlatform* platform_ = nullptr;
  Calc* calc_ = nullptr;
  CalcView* view_ = nullptr;
  QTimer boxWatch_;
  std::function<void(QMessageBox*)> whileBoxIsUp_;
  Qt::Key boxKey_ = Qt::Key_unknown;
  int boxesAnswered_ = 0;
  bool boxKeyIgnored_ = false;

  QWidget* Find(const char* name) { return view_->Main().Widget(name); }
  QComboBox* Combo() { return qobject_cast<QComboBox*>(Find("cmbvars")); }
  QStringList ComboItems() {
    QStringList items;
    for (int i = 0; i < Combo()->count(); ++i) items << Combo()->itemText(i);
    return items;
  }
  void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
  void Type(const char* keys) { QTest::keyClicks(view_->Main().Window(), keys); }

  // The next real message box: once it is up, `whileUp` runs and then `key`
  // is pressed on the box.  A box that never comes leaves the watch running
  // until cleanup, and the test sees boxesAnswered_ unchanged.
  void AnswerNextBox(Qt::Key key, std::function<void(QMessageBox*)> whileUp = {}) {
    platform_->realBoxes = true;
    boxKey_ = key;
    whileBoxIsUp_ = std::move(whileUp);
    boxWatch_.start();
  }
  void WatchForBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    boxWatch_.stop();
    if (whileBoxIsUp_) whileBoxIsUp_(box);
    ++boxesAnswered_;
    QTest::keyClick(box, boxKey_);
    // A box that does not take its key would hold the test forever: it is
    // closed a moment later, and the test fails on boxKeyIgnored_.
    QPointer<QMessageBox> guard(box);
    QTimer::singleShot(2000, this, [this, guard] {
      QMessageBox* still = guard.data();
      if (still == nullptr || !still->isVisible()) return;
      boxKeyIgnored_ = true;
      still->reject();
    });
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + "/config"));
    boxWatch_.setInterval(10);
    connect(&boxWatch_, &QTimer::timeout, this, &EventsTest::WatchForBox);
  }

  void init() {
    running_.Start(home_.path().toStdString());
    platform_ = running_.platform.get();
    calc_ = running_.calc.get();
    view_ = running_.view.get();
    boxesAnswered_ = 0;
    boxKeyIgnored_ = false;
    QVERIFY(QTest::qWaitForWindowExposed(view_->Main().Window()));
  }

  void cleanup() {
    boxWatch_.stop();
    running_.Stop();
  }

  // Esc on the exit prompt answers No, its escape button, so the program
  // goes on.  (Not Enter too: an ended calculator ends Qt's event loops,
  // and the boxes of the later tests would close at once.)
  void escOnTheExitPromptAnswersNo() {
    calc_->PromptOnExit = true;
    QString text;
    QStringList buttons;
    AnswerNextBox(Qt::Key_Escape, [&](QMessageBox* box) {
      text = box->text();
      for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
    });
    Click("btnexit");
    QCOMPARE(boxesAnswered_, 1);
    QVERIFY(!boxKeyIgnored_);
    QCOMPARE(text, QString("Exit Quorvel? (So soon)"));
    buttons.sort();
    QCOMPARE(buttons, QStringList({"No", "Yes"}));
    QVERIFY(!calc_->ended);
    QVERIFY(!platform_->endCalled);
    QVERIFY(view_->Main().Window()->isVisible());
  }

  // A click that comes in while the exit prompt is up is no part of the
  // exit: it runs after the box is answered and the command has finished.
  void anEventUnderAMessageBoxWaitsForTheCommandThatRaisedIt() {
    calc_->PromptOnExit = true;
    std::string entryWhileUp = "not seen";
    AnswerNextBox(Qt::Key_Escape, [&](QMessageBox*) {
      qobject_cast<QPushButton*>(Find("btnnumber(7)"))->click();
      entryWhileUp = calc_->Entry();
    });
    Click("btnexit");
    QCOMPARE(boxesAnswered_, 1);
    QVERIFY(!boxKeyIgnored_);
    QCOMPARE(entryWhileUp, std::string());
    QVERIFY(!calc_->ended);
    QTRY_COMPARE(calc_->Entry(), std::string("7"));
    QTRY_COMPARE(qobject_cast<QLineEdit*>(Find("txtStatus"))->text(), QString("7"));
  }

  // The drop-down's rows are redrawn whenever the table's names change: a
  // store adds one in order, removing the chosen one takes it away, and
  // clearing all empties the list.
  void theVariablesDropDownFollowsTheTable() {
    Click("btnfunctions");
    QVERIFY(Combo()->isVisible());
    QCOMPARE(ComboItems(), QStringList());
    // FCN-> keeps the focus, so ENTER is clicked rather than keyed.
    Type("7");
    Click("btnenter");
    Type("rate");
    Click("btnstore");
    QCOMPARE(ComboItems(), QStringList({"rate"}));
    Type("2");
    Click("btnenter");
    Type("b");
    Click("btnstore");
    QCOMPARE(ComboItems(), QStringList({"b", "rate"}));
    // The user picks "rate" in the list and removes it.
    Combo()->setCurrentIndex(1);
    emit Combo()->activated(1);
    QCOMPARE(calc_->Main("cmbvars").caption, std::string("rate"));
    Click("btnclearvar1");
    QCOMPARE(ComboItems(), QStringList({"b"}));
    Click("btnclear_all_vars");
    QCOMPARE(ComboItems(), QStringList());
  }
};

QTEST_MAIN(EventsTest)
#include "gui_events_test.moc"
