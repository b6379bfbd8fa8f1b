// The cost of one key stroke in the real window: the Qt key event goes
// through the window's key filter into the calculator, and the view brings
// its widgets up to date from the model.  Measured on an empty stack and on
// a stack of 1024 values, for a push (Enter on a typed number), a removal
// (Backspace on an empty line) and an operation (keypad "/" on a typed 1).
//
// Each stroke is timed alone: the stack is put back between strokes, off
// the clock, so that every stroke starts from the same state.  The median
// of the rounds is the result; QBENCHMARK cannot leave the restore out, so
// the result is handed to Qt Test with setBenchmarkResult.
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "calculator.h"
#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "core/undo.h"
#include "qt/calc_view.h"
#include "qt/qt_platform.h"

using namespace quorvel;

namespace {

int g_rounds = 300;
bool g_paint = false;  // also time the deferred layout and the repaint

// The real platform with its files in a folder of the benchmark's own and
// any message box answered at once.
class BenchPlatform : public QtPlatform {
 public:
  explicit BenchPlatform(std::string folder) : folder_(std::move(folder)) {}
  MsgAnswer ShowMessage(const MessageBoxRequest&) override { return MsgAnswer::OK; }
  std::string ProgramFolder() override { return folder_; }
  std::string DataFolder() override { return folder_; }
  void EndProcess() override {}

 private:
  std::string folder_;
};

enum class Stroke { Push, Remove, Operation };

}  // namespace

class GuiBench : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  std::unique_ptr<BenchPlatform> platform_;
  std::unique_ptr<Calc> calc_;
  std::unique_ptr<CalcView> view_;

  // `values` on the stack, the snapshot of the same depth, nothing typed.
  void SetDepth(int values) {
    Calc& calc = *calc_;
    while (calc.stack.Depth() > values) PopValue(calc, 0, PopMode::Remove);
    while (calc.stack.Depth() < values)
      PushEntry(calc, FormatGeneral(1.5 + calc.stack.Depth() * 0.25));
    SaveUndo(calc);
    calc.Entry().clear();
    ShowReady(calc);
    calc.Focus("btnenter");
  }

  void Measure(Stroke stroke) {
    QFETCH(int, values);
    Calc& calc = *calc_;
    QWidget* target = view_->Main().Widget("btnenter");
    QVERIFY(target != nullptr);
    // The state each stroke starts from: a removal needs a value to take,
    // an operation a value to divide.
    const int start = stroke == Stroke::Push ? values : std::max(values, 1);
    const std::string typed = stroke == Stroke::Push ? "5" : "1";
    std::vector<qint64> times;
    times.reserve(static_cast<std::size_t>(g_rounds));
    for (int round = 0; round < g_rounds; ++round) {
      SetDepth(start);
      if (stroke != Stroke::Remove) calc.Entry() = typed;
      view_->Render();
      QCoreApplication::processEvents();  // the restore's own repaint, off the clock
      QElapsedTimer clock;
      clock.start();
      switch (stroke) {
        case Stroke::Push:
          QTest::keyClick(target, Qt::Key_Return);
          break;
        case Stroke::Remove:
          QTest::keyClick(target, Qt::Key_Backspace);
          break;
        case Stroke::Operation:
          QTest::keyClick(target, '/', Qt::KeypadModifier);
          break;
      }
      if (g_paint) QCoreApplication::processEvents();
      times.push_back(clock.nsecsElapsed());
      // The stroke must have done what it is named for, or the figure
      // measures something else.
      const int expected = stroke == Stroke::Push     ? start + 1
                           : stroke == Stroke::Remove ? start - 1
                                                      : start;
      QCOMPARE(int(calc.stack.Depth()), expected);
      QCOMPARE(view_->Main().StackWidget()->model()->rowCount(), ListRowCount(calc));
    }
    std::sort(times.begin(), times.end());
    const double medianMs = static_cast<double>(times[times.size() / 2]) / 1e6;
    qInfo("%s%s, %d values: median %.1f us over %d strokes (fastest %.1f us)",
          QTest::currentTestFunction(), g_paint ? " with repaint" : "", values, medianMs * 1000,
          g_rounds, static_cast<double>(times.front()) / 1e3);
    QTest::setBenchmarkResult(medianMs, QTest::WalltimeMilliseconds);
  }

  static void Depths() {
    QTest::addColumn<int>("values");
    QTest::newRow("empty stack") << 0;
    QTest::newRow("1024 values") << 1024;
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + "/config"));
    platform_ = std::make_unique<BenchPlatform>(home_.path().toStdString());
    calc_ = std::make_unique<Calc>(MakeCalculator(*platform_));
    view_ = std::make_unique<CalcView>(*calc_);
    platform_->beforeMessage = [this] { view_->Render(); };
    Startup(*calc_);
    calc_->stack.SetHeight(2047);
    RefreshStack(*calc_, Redraw::Rebuild);
    view_->Render();
    QVERIFY(QTest::qWaitForWindowExposed(view_->Main().Window()));
  }

  void cleanupTestCase() {
    view_.reset();
    calc_.reset();
    platform_.reset();
  }

  void push_data() { Depths(); }
  void push() { Measure(Stroke::Push); }
  void removal_data() { Depths(); }
  void removal() { Measure(Stroke::Remove); }
  void operation_data() { Depths(); }
  void operation() { Measure(Stroke::Operation); }
};

// `-rounds N` sets the strokes per case (the smoke run uses 1); `-paint`
// puts the layout and repaint that Qt defers to the event loop on the clock
// too.  Every other argument is Qt Test's.
int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "-rounds") == 0 && i + 1 < argc) {
      g_rounds = std::max(1, std::atoi(argv[++i]));
      continue;
    }
    if (i > 0 && std::strcmp(argv[i], "-paint") == 0) {
      g_paint = true;
      continue;
    }
    args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  QApplication app(count, args.data());
  GuiBench bench;
  return QTest::qExec(&bench, count, args.data());
}

#include "gui_bench.moc"
