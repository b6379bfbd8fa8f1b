#include "qt/wayland_surface.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef QUORVEL_HAVE_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#endif

namespace quorvel {

void HideHandingOnTheKeyboard(QWidget* window) {
#ifdef QUORVEL_HAVE_WAYLAND
  QWindow* handle = window->windowHandle();
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (handle != nullptr && native != nullptr && window->isVisible() &&
      QGuiApplication::platformName() == QLatin1String("wayland")) {
    // An empty picture first: the compositor takes the window off the
    // screen with it (and the keyboard from it), so that when the window
    // goes a moment later there is nothing left to fade out, and the
    // keyboard goes to the next window as soon as this one is gone.
    if (auto* surface =
            static_cast<wl_surface*>(native->nativeResourceForWindow("surface", handle))) {
      wl_surface_attach(surface, nullptr, 0, 0);
      wl_surface_commit(surface);
    }
  }
#endif
  window->hide();
}

}  // namespace quorvel
