/*
 * Sets window manager hints straight through xcb, on the connection Qt already holds; built
 * without xcb, the three public functions are empty. The hints need atoms, which live in one
 * static cache shared by both setters. A setter gets the connection, fetches its atoms through the
 * cache, then writes a property or sends a message and flushes. Without an X11 connection, or when
 * an atom is missing, it returns and the window stays as it was.
 */
#include "qt/x11_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(QUORVEL_HAVE_XCB) && QT_CONFIG(xcb)
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>
#define QUORVEL_X11_HINTS 1
#endif

namespace quorvel {

#ifdef QUORVEL_X11_HINTS

namespace {

xcb_connection_t* Display() {
  auto* x11 =
      qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

xcb_connection_t* Connection(QWidget* window) {
  return window == nullptr ? nullptr : Display();
}

// The atoms the hints name.  Their look-ups are sent all at once, early
// (PrepareWindowHints), and their answers read when a hint is first set:
// by then the answers have come, so no look-up waits on the server.
enum HintAtom { kMotifHints, kState, kSkipTaskBar, kHintAtoms };
constexpr const char* kAtomNames[kHintAtoms] = {"_MOTIF_WM_HINTS", "_NET_WM_STATE",
                                                "_NET_WM_STATE_SKIP_TASKBAR"};

struct HintAtoms {
  xcb_connection_t* connection = nullptr;
  xcb_intern_atom_cookie_t cookies[kHintAtoms] = {};
  xcb_atom_t atoms[kHintAtoms] = {};
  bool answered[kHintAtoms] = {};
};

HintAtoms& Atoms() {
  static HintAtoms atoms;
  return atoms;
}

// Sends the requests once per connection. Cookies and atoms mean something only on the connection
// they came from, so a different one clears the whole cache first. The flush pushes the requests
// out now instead of leaving them in xcb's buffer.
void AskForAtoms(xcb_connection_t* c) {
  HintAtoms& a = Atoms();
  if (a.connection == c) return;
  a = HintAtoms{};
  a.connection = c;
  for (int i = 0; i < kHintAtoms; ++i)
    a.cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])),
                                   kAtomNames[i]);
  xcb_flush(c);
}

xcb_atom_t Atom(xcb_connection_t* c, HintAtom which) {
  AskForAtoms(c);
  HintAtoms& a = Atoms();
  // A cookie's reply can be collected only once, so the answer is kept. A failed look-up is kept
  // too, as XCB_ATOM_NONE, and is not tried again.
  if (!a.answered[which]) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, a.cookies[which], nullptr);
    a.atoms[which] = reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
    a.answered[which] = true;
    std::free(reply);
  }
  return a.atoms[which];
}

}  // namespace

void PrepareWindowHints() {
  if (xcb_connection_t* c = Display()) AskForAtoms(c);
}

void AskForTitleBarButtons(QWidget* window, bool closeBox) {
  xcb_connection_t* c = Connection(window);
  if (c == nullptr) return;
  const xcb_atom_t hints = Atom(c, kMotifHints);
  if (hints == XCB_ATOM_NONE) return;
  // The property: flags, functions, decorations, input mode, status.
  constexpr std::uint32_t kFunctions = 1, kDecorations = 2;
  constexpr std::uint32_t kMove = 4, kClose = 32;
  constexpr std::uint32_t kBorder = 2, kTitle = 8, kMenu = 16;
  // With a close box this is {3, 36, 26, 0, 0}, without one {3, 4, 10, 0, 0}. The first number
  // says which of the next two fields count.
  const std::uint32_t value[5] = {kFunctions | kDecorations, kMove | (closeBox ? kClose : 0u),
                                  kBorder | kTitle | (closeBox ? kMenu : 0u), 0, 0};
  const auto id = static_cast<xcb_window_t>(window->winId());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, 5, value);
  xcb_flush(c);
}

void KeepOutOfTaskBar(QWidget* window, Mapping when) {
  xcb_connection_t* c = Connection(window);
  if (c == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = Atom(c, kState);
  const xcb_atom_t skip = Atom(c, kSkipTaskBar);
  if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
  // Appending leaves any states already in the property in place.
  if (when == Mapping::BeforeMap) {
    // Qt keeps the states it does not know of when it maps the window.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
  } else {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen == nullptr) return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = state;
    event.data.data32[0] = 1;  // add
    event.data.data32[1] = skip;
    event.data.data32[3] = 1;  // from an application
    // Sent to the root window with these masks, the event reaches the window manager, which
    // listens there, and the state change is left to it.
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
  }
  xcb_flush(c);
}

#else

void PrepareWindowHints() {}
void AskForTitleBarButtons(QWidget*, bool) {}
void KeepOutOfTaskBar(QWidget*, Mapping) {}

#endif

}  // namespace quorvel
