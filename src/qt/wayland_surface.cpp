#include "qt/wayland_surface.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef QUORVEL_HAVE_WAYLAND
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-protocol.h>
#endif

namespace quorvel {

#ifdef QUORVEL_HAVE_WAYLAND
namespace {

// The Wayland client library is the one Qt's Wayland plugin has loaded;
// the program does not link it, so that a start on X loads nothing more.
// An empty picture is attached and committed through its two calls.
bool EmptySurface(wl_surface* surface) {
  void* library = ::dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return false;
  using Marshal = wl_proxy* (*)(wl_proxy*, uint32_t, const wl_interface*, uint32_t, uint32_t, ...);
  using Version = uint32_t (*)(wl_proxy*);
  auto marshal = reinterpret_cast<Marshal>(::dlsym(library, "wl_proxy_marshal_flags"));
  auto version = reinterpret_cast<Version>(::dlsym(library, "wl_proxy_get_version"));
  if (marshal != nullptr && version != nullptr) {
    auto* proxy = reinterpret_cast<wl_proxy*>(surface);
    marshal(proxy, WL_SURFACE_ATTACH, nullptr, version(proxy), 0, nullptr, 0, 0);
    marshal(proxy, WL_SURFACE_COMMIT, nullptr, version(proxy), 0);
  }
  ::dlclose(library);
  return marshal != nullptr && version != nullptr;
}

}  // namespace
#endif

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
            static_cast<wl_surface*>(native->nativeResourceForWindow("surface", handle)))
      EmptySurface(surface);
  }
#endif
  window->hide();
}

}  // namespace quorvel
