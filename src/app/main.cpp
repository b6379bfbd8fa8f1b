#include <QApplication>

#include "calculator.h"
#include "qt/calc_view.h"
#include "qt/qt_platform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Ties the windows to the installed launcher and its icon.
  QGuiApplication::setDesktopFileName("org.quorvel.Quorvel");
  quorvel::QtPlatform platform;
  quorvel::Calc calc = quorvel::MakeCalculator(platform);
  quorvel::CalcView view(calc);
  platform.beforeMessage = [&view] { view.Render(); };
  quorvel::Startup(calc);
  view.Render();
  return calc.ended ? 0 : QApplication::exec();
}
