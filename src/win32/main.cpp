// quorvel.exe: the calculator in a window of the system's own controls.
// windows.h first: the other system headers build on it.
// clang-format off
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "calculator.h"
#include "win32/calc_windows.h"
#include "win32/form_window.h"
#include "win32/win_platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  auto icon = [instance](int size) {
    return static_cast<HICON>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  };
  quorvel::FormWindow::RegisterClass(instance, icon(::GetSystemMetrics(SM_CXICON)),
                                     icon(::GetSystemMetrics(SM_CXSMICON)));
  quorvel::WinPlatform platform;
  quorvel::Calc calc = quorvel::MakeCalculator(platform);
  quorvel::CalcWindows windows(calc, platform);
  quorvel::Startup(calc);
  windows.Render();
  return calc.ended ? 0 : windows.Run();
}
