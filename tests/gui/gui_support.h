// Shared by the Qt layer's tests: the real platform with its message boxes
// answered at once and the program's files in a folder of the test's own,
// and the folder the pictures of the windows are saved to.
#pragma once

#include <QAccessible>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calculator.h"
#include "core/calc.h"
#include "qt/calc_view.h"
#include "qt/qt_platform.h"

namespace quorvel {

class TestPlatform : public QtPlatform {
 public:
  explicit TestPlatform(std::string folder) : folder_(std::move(folder)) {}
  std::vector<MessageBoxRequest> boxes;
  bool endCalled = false;
  // Shows the real Qt box, for a test that answers it with keys.
  bool realBoxes = false;
  MsgAnswer ShowMessage(const MessageBoxRequest& request) override {
    boxes.push_back(request);
    if (realBoxes) return QtPlatform::ShowMessage(request);
    return DefaultAnswer(request);
  }
  std::string ProgramFolder() override { return folder_; }
  // The data folder as the program decides it (beside a program in
  // `folder`), for a test of that choice; else `folder` itself.
  bool decideDataFolder = false;
  std::string DataFolder() override {
    return decideDataFolder ? QtPlatform::DataFolder() : folder_;
  }
  void EndProcess() override { endCalled = true; }

 private:
  std::string folder_;
};

// A started calculator with its windows on the screen, as main() makes it.
struct RunningCalc {
  std::unique_ptr<TestPlatform> platform;
  std::unique_ptr<Calc> calc;
  std::unique_ptr<CalcView> view;

  void Start(const std::string& folder) {
    platform = std::make_unique<TestPlatform>(folder);
    calc = std::make_unique<Calc>(MakeCalculator(*platform));
    view = std::make_unique<CalcView>(*calc);
    platform->beforeMessage = [this] { view->Render(); };
    Startup(*calc);
    view->Render();
  }
  void Stop() {
    view.reset();
    calc.reset();
    platform.reset();
  }
};

// Brings up Qt's accessibility bridge, so that every accessibility event
// reaches a handler installed with QAccessible::installUpdateHandler.  Qt
// talks to the desktop's accessibility bus once it says a screen reader is
// on; this says so on the session's bus, as a screen reader would.  False
// where there is no such bus (the offscreen platform, no session bus).
inline bool StartAccessibilityBridge(QAccessible::UpdateHandler handler) {
  QAccessible::installUpdateHandler(handler);
  QAccessible::setActive(true);
  QProcess::execute("dbus-send",
                    {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                     "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                     "string:ScreenReaderEnabled", "variant:boolean:true"});
  for (int i = 0; i < 50 && !QAccessible::isActive(); ++i) QTest::qWait(100);
  if (QAccessible::isActive()) return true;
  QAccessible::installUpdateHandler(nullptr);
  return false;
}

inline QString ScreenshotPath(const QString& name) {
  const QString dir = QStringLiteral(QUORVEL_BUILD_DIR) + "/screenshots";
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

}  // namespace quorvel
