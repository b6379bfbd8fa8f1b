// Reads quorvel.exe's windows as a screen reader does, from another
// process, through the system's accessibility interfaces, and checks what
// it hears against the library's own model of the same windows.
//
//   accessibility-probe check FORM [KEY...]
//     Builds the model a fresh start gives, applies the KEYs to it (the
//     same keys the test sent the program, as quorvel-script names them),
//     finds FORM's window by its caption and reads every control in view:
//     its name and description must be the model's, and the stack list's
//     rows must read as the model's rows do.  Prints one line a control.
//   accessibility-probe watch SECONDS
//     Asks the main window's stack list about itself (a screen reader has
//     come), then prints for SECONDS each focus, selection and live-region
//     event of Quorvel's windows with the name of its object.
//
// Exits 1 on any mismatch, 2 on a failure to read at all.
#ifndef NOMINMAX
#define NOMINMAX
#endif
// clang-format off
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>
// clang-format on

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calculator.h"
#include "core/accessible.h"
#include "core/calc.h"
#include "core/events.h"
#include "tools/fake_platform.h"
#include "tools/key_strokes.h"
#include "tools/temp_dir.h"
#include "win32/win_text.h"

namespace {

using quorvel::Control;
using quorvel::ControlKind;
using quorvel::Form;

// Lies outside the focus-to-selection-within range of events, so Watch sets a separate hook for
// it.
constexpr DWORD kLiveRegionChanged = 0x8019;

// Takes ownership of the string and frees it, so the caller must not touch it afterwards. The
// length comes from the BSTR itself, not from a terminator. Null reads as empty.
std::string Read(BSTR text) {
  if (text == nullptr) return {};
  std::string s = quorvel::Utf8(std::wstring_view(text, ::SysStringLen(text)));
  ::SysFreeString(text);
  return s;
}

// Children are addressed by number in a VT_I4 variant: CHILDID_SELF (0) is the object itself, and
// a list's rows count from 1.
VARIANT Child(long id) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// The pointer starts null and the result code is not consulted, so an object that gives no name
// reads as an empty one.
std::string NameOf(IAccessible* object, long child) {
  BSTR name = nullptr;
  object->get_accName(Child(child), &name);
  return Read(name);
}

std::string DescriptionOf(IAccessible* object, long child) {
  BSTR description = nullptr;
  object->get_accDescription(Child(child), &description);
  return Read(description);
}

// Buttons, check boxes, option buttons and frames share one system class, so the class only
// narrows the search and the position has to settle it.
const wchar_t* ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Frame:
      return L"Button";
    case ControlKind::TextBox:
      return L"Edit";
    case ControlKind::ListBox:
      return L"ListBox";
    case ControlKind::ComboBox:
      return L"ComboBox";
    default:
      return L"Static";
  }
}

// Where the window places a control: its frames' offsets added, in pixels.
POINT PlaceOf(const Form& form, const Control& c, int dpi) {
  long left = c.left, top = c.top;
  const Control* frame = &c;
  // Container names are followed outward, at most eight deep, so a form whose containers named
  // each other in a circle could not hang the probe. A menu as container adds no offset.
  for (int depth = 0; depth < 8 && !frame->container.empty(); ++depth) {
    frame = form.Find(frame->container);
    if (frame == nullptr || frame->kind == ControlKind::Menu) break;
    left += frame->left;
    top += frame->top;
  }
  // Model units are 1440 to the inch. A control at 300 in a frame at 600 gives 900, which at 96
  // dpi is 900 * 96 / 1440 = 60 pixels. The offsets are summed before scaling, so rounding happens
  // once.
  return {::MulDiv(static_cast<int>(left), dpi, 1440), ::MulDiv(static_cast<int>(top), dpi, 1440)};
}

// Carries the question into Visit and the answer out, through the one LPARAM that EnumChildWindows
// passes on. The position is in pixels of the parent's client area; found stays null when nothing
// matches.
struct Search {
  HWND parent;
  POINT at;
  const wchar_t* cls;
  HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND child, LPARAM data) {
  auto* s = reinterpret_cast<Search*>(data);
  // EnumChildWindows also walks grandchildren; only direct children of the form count, which is
  // why PlaceOf adds up the frames' offsets. TRUE means carry on.
  if (::GetParent(child) != s->parent || !::IsWindowVisible(child)) return TRUE;
  wchar_t cls[64] = {};
  ::GetClassNameW(child, cls, 64);
  if (::lstrcmpiW(cls, s->cls) != 0) return TRUE;
  // The rectangle arrives in screen coordinates and must be mapped to the parent's client area
  // before it can be compared.
  RECT r{};
  ::GetWindowRect(child, &r);
  ::MapWindowPoints(nullptr, s->parent, reinterpret_cast<POINT*>(&r), 2);
  // One pixel either way is allowed for rounding. The first match ends the walk, so of two windows
  // of one class at one place the earlier in the enumeration is taken.
  if (std::abs(r.left - s->at.x) <= 1 && std::abs(r.top - s->at.y) <= 1) {
    s->found = child;
    return FALSE;
  }
  return TRUE;
}

HWND FindControl(HWND window, const Form& form, const Control& c, int dpi) {
  Search s{window, PlaceOf(form, c, dpi), ClassOf(c.kind)};
  ::EnumChildWindows(window, Visit, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// Tries 50 times, 100 ms apart, so a window that is still opening has about five seconds to
// appear.
HWND FindForm(const std::string& caption) {
  for (int tries = 0; tries < 50; ++tries) {
    if (HWND w = ::FindWindowW(L"QuorvelForm", quorvel::W(caption).c_str())) return w;
    ::Sleep(100);
  }
  return nullptr;
}

int Check(const std::string& formName, const std::vector<std::string>& keys) {
  // Declared before the platform that uses the folder, so it is destroyed after it.
  quorvel::TempDir dir;
  quorvel::FakePlatform fake(dir.str());
  quorvel::Calc calc = quorvel::MakeCalculator(fake);
  quorvel::Startup(calc);
  for (const std::string& key : keys) {
    const auto strokes = quorvel::KeyStrokesFor(key);
    if (strokes.empty()) {
      std::printf("unknown key %s\n", key.c_str());
      return 2;
    }
    // One key may be several strokes: "A" is Shift and then the letter, and the model must get
    // both in that order.
    for (const quorvel::KeyEvent& k : strokes) quorvel::KeyStroke(calc, k);
  }
  const Form* form = calc.maincalc.name == formName ? &calc.maincalc : nullptr;
  for (Form* dialog : calc.Dialogs())
    if (dialog->name == formName) form = dialog;
  if (form == nullptr) {
    std::printf("no form %s\n", formName.c_str());
    return 2;
  }
  // The form is chosen by its name in the model but found on screen by its caption, read after the
  // keys were applied in case they changed it.
  HWND window = FindForm(form->caption);
  if (window == nullptr) {
    std::printf("no window \"%s\"\n", form->caption.c_str());
    return 2;
  }
  HDC dc = ::GetDC(window);
  const int dpi = ::GetDeviceCaps(dc, LOGPIXELSX);
  ::ReleaseDC(window, dc);
  // A control counts as read once its accessible object is in hand; those that never get that far
  // add only to the failures.
  int failures = 0, read = 0;
  for (const Control& c : form->Controls()) {
    // Left out before the search, since ClassOf would answer Static for them and a child window
    // would be looked for.
    if (c.kind == ControlKind::Menu || c.kind == ControlKind::MenuItem) continue;
    if (!quorvel::InView(*form, c)) continue;
    HWND child = FindControl(window, *form, c, dpi);
    if (child == nullptr) {
      std::printf("FAIL %s: no window at its place\n", c.name.c_str());
      ++failures;
      continue;
    }
    // On success the object comes with a reference that the Release at the end of the loop body
    // gives back, so any new early exit after this point must release it too.
    IAccessible* object = nullptr;
    const HRESULT hr =
        ::AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&object));
    if (FAILED(hr) || object == nullptr) {
      std::printf("FAIL %s: AccessibleObjectFromWindow gave 0x%08lx\n", c.name.c_str(),
                  static_cast<unsigned long>(hr));
      ++failures;
      continue;
    }
    ++read;
    const std::string name = NameOf(object, CHILDID_SELF);
    const std::string description = DescriptionOf(object, CHILDID_SELF);
    const std::string wantName = quorvel::AccessibleName(c);
    const std::string wantDescription = quorvel::AccessibleDescription(c);
    const bool same = name == wantName && description == wantDescription;
    std::printf("%s %s: [%s] [%s]", same ? "ok" : "FAIL", c.name.c_str(), name.c_str(),
                description.c_str());
    if (!same) std::printf(" wanted [%s] [%s]", wantName.c_str(), wantDescription.c_str());
    std::printf("\n");
    if (!same) ++failures;
    // The rows are compared with calc.lststack, so this part is limited to the main form.
    if (c.kind == ControlKind::ListBox && formName == "maincalc") {
      // Starting at -1 keeps a failed call from passing for an empty list: -1 differs from 0 rows,
      // is reported, and the row loop does not run.
      long count = -1;
      object->get_accChildCount(&count);
      const quorvel::StackList& list = calc.lststack;
      if (count != list.Count()) {
        std::printf("FAIL %s: %ld rows, wanted %d\n", c.name.c_str(), count, list.Count());
        ++failures;
      }
      // Stops at the shorter of the two lists; surplus rows on either side show up only as the
      // count mismatch above.
      for (long row = 0; row < count && row < list.Count(); ++row) {
        const std::string reading = NameOf(object, row + 1);
        const std::string want = quorvel::RowReading(list, static_cast<int>(row));
        const bool rowSame = reading == want;
        std::printf("%s %s row %ld: [%s]", rowSame ? "ok" : "FAIL", c.name.c_str(), row,
                    reading.c_str());
        if (!rowSame) std::printf(" wanted [%s]", want.c_str());
        std::printf("\n");
        if (!rowSame) ++failures;
      }
    }
    object->Release();
  }
  std::printf("read %d controls, %d failures\n", read, failures);
  // A run that read no control fails even with no mismatch, so an empty check cannot look like a
  // pass.
  return failures == 0 && read > 0 ? 0 : 1;
}

// The first hook in Watch covers a range, so events between the named ones, such as
// EVENT_OBJECT_SELECTIONADD, also arrive and print as "other".
const char* EventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_OBJECT_SELECTION:
      return "selection";
    case EVENT_OBJECT_SELECTIONWITHIN:
      return "selection-within";
    case kLiveRegionChanged:
      return "live";
    case EVENT_OBJECT_NAMECHANGE:
      return "name";
    default:
      return "other";
  }
}

// A global because the hook callback has no parameter for user data. Watch fills it before setting
// the hooks.
DWORD watched = 0;  // the program's process

// The hooks listen to every process on the desktop, so events are filtered here by object and by
// owning process. Carets, window frames and other non-client objects are dropped.
void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (hwnd == nullptr || object != OBJID_CLIENT) return;
  DWORD process = 0;
  ::GetWindowThreadProcessId(hwnd, &process);
  if (process != watched) return;
  IAccessible* source = nullptr;
  VARIANT id;
  ::VariantInit(&id);
  std::string name;
  // Hands back an object and the child id to ask it about, so an event from a list row gets the
  // row's name and not the list's. If no object comes back the event is still printed, with an
  // empty name.
  if (SUCCEEDED(::AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object),
                                            static_cast<DWORD>(child), &source, &id)) &&
      source != nullptr) {
    BSTR text = nullptr;
    source->get_accName(id, &text);
    name = Read(text);
    source->Release();
  }
  std::printf("%s: %s\n", EventName(event), name.c_str());
  // Piped output is buffered, so without the flush a reader would not see events as they happen.
  std::fflush(stdout);
}

int Watch(int seconds) {
  HWND main = FindForm("Quorvel v. 1.02");
  if (main == nullptr) {
    std::printf("no main window\n");
    return 2;
  }
  ::GetWindowThreadProcessId(main, &watched);
  // Takes the first direct child of class ListBox as the stack list.
  HWND list = ::FindWindowExW(main, nullptr, L"ListBox", nullptr);
  IAccessible* object = nullptr;
  if (list == nullptr ||
      FAILED(::AccessibleObjectFromWindow(list, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    std::printf("the stack list gave no object\n");
    return 2;
  }
  // The asking was the point, as it sends the list WM_GETOBJECT; the object itself is not needed.
  object->Release();
  // Out-of-context hooks call Heard on this thread while it handles messages, so nothing is heard
  // unless the loop below keeps running.
  HWINEVENTHOOK hooks[] = {
      ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTIONWITHIN, nullptr, Heard, 0, 0,
                        WINEVENT_OUTOFCONTEXT),
      ::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, Heard, 0, 0,
                        WINEVENT_OUTOFCONTEXT),
      ::SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, nullptr, Heard, 0, 0,
                        WINEVENT_OUTOFCONTEXT),
  };
  // Printed only after the hooks are set, so a test can wait for this line before it makes the
  // program act.
  std::printf("watching\n");
  std::fflush(stdout);
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  // Draining the queue is what delivers the events; the 50 ms limit on the wait lets the deadline
  // be checked when nothing arrives.
  while (::GetTickCount64() < end) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  for (HWINEVENTHOOK hook : hooks)
    if (hook != nullptr) ::UnhookWinEvent(hook);
  return 0;
}

}  // namespace

// COM is started before either command asks for an accessible object. The result starts at 2, so a
// wrong command line exits like a failed read.
int main(int argc, char** argv) {
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::vector<std::string> args(argv + 1, argv + argc);
  int result = 2;
  if (args.size() >= 2 && args[0] == "check")
    result = Check(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
  else if (args.size() == 2 && args[0] == "watch")
    result = Watch(std::atoi(args[1].c_str()));
  else
    std::printf("usage: accessibility-probe check FORM [KEY...] | watch SECONDS\n");
  std::fflush(stdout);
  ::CoUninitialize();
  return result;
}
