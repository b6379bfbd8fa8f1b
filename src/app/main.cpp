#include <QApplication>

#include "core/calc.h"
#include "core/startup.h"
#include "platform/qt/calc_view.h"
#include "platform/qt/qt_platform.h"
#include "shell/install.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Ties the windows to the installed launcher and its icon.
  QGuiApplication::setDesktopFileName("org.quorvel.Quorvel");
  quorvel::QtPlatform platform;
  quorvel::Calc calc(platform);
  quorvel::InstallAll(calc);
  quorvel::CalcView view(calc);
  platform.beforeMessage = [&view] { view.Render(); };
  quorvel::Startup(calc);
  view.Render();
  return calc.ended ? 0 : QApplication::exec();
}
