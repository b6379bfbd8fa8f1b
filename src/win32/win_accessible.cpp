#include "win32/win_accessible.h"

// clang-format off
#include <ole2.h>
#include <oleacc.h>
// clang-format on

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>

#include "core/accessible.h"
#include "core/model.h"
#include "win32/form_window.h"
#include "win32/win_text.h"

namespace quorvel {

namespace {

// Not in every toolchain's headers: the documented WinEvent a live region
// raises (Windows 8 on).
constexpr DWORD kLiveRegionChanged = 0x8019;
// The annotation that makes an object a live region, and its "polite"
// setting (read when the reader is free, not cutting it off).
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
constexpr GUID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kAccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};

// The functions of the accessibility library and of COM, found when a
// screen reader first asks, so that a start without one loads neither.
struct Library {
  bool tried = false;
  bool ready = false;
  decltype(&::CreateStdAccessibleObject) createStd = nullptr;
  decltype(&::LresultFromObject) lresult = nullptr;
  decltype(&::SysAllocStringLen) allocString = nullptr;
  decltype(&::CoCreateInstance) createInstance = nullptr;
};

Library& Lib() {
  static Library lib;
  return lib;
}

template <typename F>
F Find(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  // Through the one pointer type that stands for any function.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

bool Load() {
  Library& lib = Lib();
  if (lib.tried) return lib.ready;
  lib.tried = true;
  HMODULE ole32 = ::LoadLibraryW(L"ole32.dll");
  HMODULE oleaut32 = ::LoadLibraryW(L"oleaut32.dll");
  HMODULE oleacc = ::LoadLibraryW(L"oleacc.dll");
  const auto initialize = Find<decltype(&::CoInitializeEx)>(ole32, "CoInitializeEx");
  lib.createInstance = Find<decltype(&::CoCreateInstance)>(ole32, "CoCreateInstance");
  lib.allocString = Find<decltype(&::SysAllocStringLen)>(oleaut32, "SysAllocStringLen");
  lib.createStd = Find<decltype(&::CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
  lib.lresult = Find<decltype(&::LresultFromObject)>(oleacc, "LresultFromObject");
  if (initialize == nullptr || lib.allocString == nullptr || lib.createStd == nullptr ||
      lib.lresult == nullptr)
    return false;
  // The objects handed out live on this thread, which pumps the messages
  // their callers' questions arrive by.  A thread that has COM already (in
  // whatever mode) is fine as it is.
  initialize(nullptr, COINIT_APARTMENTTHREADED);
  lib.ready = true;
  return true;
}

bool asked = false;

// One control window that answers for itself.
struct Served {
  HWND hwnd = nullptr;
  const FormWindow* window = nullptr;
  const StackList* rows = nullptr;
  // The stack list as last told.
  int current = -1;
  std::uint64_t selection = 0;
};

std::unordered_map<HWND, std::shared_ptr<Served>>& AllServed() {
  static std::unordered_map<HWND, std::shared_ptr<Served>> served;
  return served;
}

const Control* ModelOf(const Served& s) {
  if (s.window == nullptr) return nullptr;
  return s.window->Model().Find(s.window->ControlOf(s.hwnd));
}

HRESULT Text(const std::string& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  const std::wstring wide = W(text);
  *out = Lib().allocString(wide.c_str(), static_cast<UINT>(wide.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The row a child id names (ids count from 1), -1 for the control itself
// or for no row of the list.
int RowOf(const Served& s, const VARIANT& child) {
  if (s.rows == nullptr || child.vt != VT_I4 || child.lVal == CHILDID_SELF) return -1;
  const int row = static_cast<int>(child.lVal) - 1;
  return row >= 0 && row < s.rows->Count() ? row : -1;
}

bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's object for a control, with the model's names and
// descriptions and, for the stack list, its rows.  What the model does not
// say the system's object answers.  (A COM object is deleted by its own
// Release, never through its interface: the interface has no virtual
// destructor, by design.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ControlAccessible final : public IAccessible {
 public:
  ControlAccessible(std::shared_ptr<Served> served, IAccessible* system)
      : served_(std::move(served)), system_(system) {}
  ControlAccessible(const ControlAccessible&) = delete;
  ControlAccessible& operator=(const ControlAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // The window the object belongs to is the system object's answer.
    if (id == __uuidof(IOleWindow)) return system_->QueryInterface(id, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const long left = --refs_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: the system object's.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return system_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return system_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return system_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument) override {
    return system_->Invoke(member, id, locale, flags, params, result, exception, argument);
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return system_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    if (served_->rows == nullptr) return system_->get_accChildCount(count);
    *count = served_->rows->Count();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (served_->rows == nullptr) return system_->get_accChild(child, out);
    // The rows are simple children: their parent answers for them.
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return RowOf(*served_, child) >= 0 ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (const int row = RowOf(*served_, child); row >= 0)
      return Text(RowReading(*served_->rows, row), name);
    if (IsSelf(child))
      if (const Control* c = ModelOf(*served_)) return Text(AccessibleName(*c), name);
    return system_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (RowOf(*served_, child) >= 0) return Text({}, value);
    return system_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (RowOf(*served_, child) >= 0) return Text({}, description);
    if (IsSelf(child))
      if (const Control* c = ModelOf(*served_)) return Text(AccessibleDescription(*c), description);
    return system_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (RowOf(*served_, child) < 0) return system_->get_accRole(child, role);
    if (role == nullptr) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_LISTITEM;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const int row = RowOf(*served_, child);
    if (row < 0) return system_->get_accState(child, state);
    if (state == nullptr) return E_POINTER;
    const StackList& rows = *served_->rows;
    LONG s = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE |
             STATE_SYSTEM_FOCUSABLE;
    if (rows.Selected(row)) s |= STATE_SYSTEM_SELECTED;
    if (row == rows.current && ::GetFocus() == served_->hwnd) s |= STATE_SYSTEM_FOCUSED;
    if (row < rows.top || row >= rows.top + StackList::kVisibleRows)
      s |= STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE;
    state->vt = VT_I4;
    state->lVal = s;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return system_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return system_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (served_->rows == nullptr) return system_->get_accFocus(focus);
    if (focus == nullptr) return E_POINTER;
    if (::GetFocus() != served_->hwnd) {
      focus->vt = VT_EMPTY;
      return S_FALSE;
    }
    const int current = served_->rows->current;
    focus->vt = VT_I4;
    focus->lVal = current >= 0 && current < served_->rows->Count() ? current + 1 : CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return system_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return system_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return system_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    const int row = RowOf(*served_, child);
    if (row < 0) return system_->accLocation(left, top, width, height, child);
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
      return E_POINTER;
    RECT r{};
    if (::SendMessageW(served_->hwnd, LB_GETITEMRECT, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&r)) == LB_ERR)
      return E_FAIL;
    ::MapWindowPoints(served_->hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return system_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return system_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return system_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

 private:
  ~ControlAccessible() { system_->Release(); }

  long refs_ = 1;
  std::shared_ptr<Served> served_;
  IAccessible* system_;
};
#pragma GCC diagnostic pop

// A screen reader asks for the control's object: the system's own one,
// answered through ours.  0 when that cannot be had (the caller then
// makes the system's own).
LRESULT AnswerFor(const std::shared_ptr<Served>& served, WPARAM wParam) {
  asked = true;
  if (!Load()) return 0;
  IAccessible* system = nullptr;
  if (FAILED(Lib().createStd(served->hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                             reinterpret_cast<void**>(&system))) ||
      system == nullptr)
    return 0;
  auto* object = new ControlAccessible(served, system);
  const LRESULT result = Lib().lresult(__uuidof(IAccessible), wParam, object);
  object->Release();  // the result holds its own reference
  return result > 0 ? result : 0;
}

// The system classes the forms' controls are made of.  Each gets a class
// of ours, made from it once, whose procedure answers for the control and
// leaves the rest to the system's: a control of that class answers from
// its first message, with no change of its procedure (under wine a trip to
// the wine server for every control at start).  Ours keeps the system's
// name, registered for this program alone: a window made with the
// program's instance finds it before the system's, and the accessibility
// library and the readers, which know a control's kind by its class's
// name, still see a BUTTON as a button.
struct Superclass {
  const wchar_t* name;
  WNDPROC systemProc = nullptr;
  bool tried = false;
};

Superclass superclasses[] = {{L"BUTTON"}, {L"STATIC"}, {L"EDIT"}, {L"LISTBOX"}, {L"COMBOBOX"}};

LRESULT Serve(WNDPROC system, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& all = AllServed();
  auto it = all.find(hwnd);
  // Messages before the control is told its form, during its making.
  if (it == all.end()) return ::CallWindowProcW(system, hwnd, message, wParam, lParam);
  const std::shared_ptr<Served> served = it->second;
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
    if (const LRESULT answer = AnswerFor(served, wParam); answer != 0) return answer;
  } else if (message == WM_NCDESTROY) {
    // Objects still held by a screen reader answer from the system's
    // object from now on.
    served->window = nullptr;
    served->rows = nullptr;
    all.erase(it);
  }
  return ::CallWindowProcW(system, hwnd, message, wParam, lParam);
}

template <std::size_t N>
LRESULT CALLBACK ServedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Serve(superclasses[N].systemProc, hwnd, message, wParam, lParam);
}

template <std::size_t... N>
constexpr std::array<WNDPROC, sizeof...(N)> ProcsOf(std::index_sequence<N...>) {
  return {&ServedProc<N>...};
}

constexpr auto kServedProcs = ProcsOf(std::make_index_sequence<std::size(superclasses)>());

// The status line the announcements are read from, made with the first.
HWND announcer = nullptr;

}  // namespace

const wchar_t* ServedClass(const wchar_t* systemClass) {
  for (std::size_t i = 0; i < std::size(superclasses); ++i) {
    Superclass& c = superclasses[i];
    if (::lstrcmpiW(c.name, systemClass) != 0) continue;
    if (!c.tried) {
      c.tried = true;
      // The system's class as this program sees it: with the common
      // controls' manifest, their themed one.
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      if (::GetClassInfoExW(nullptr, c.name, &wc) != 0) {
        c.systemProc = wc.lpfnWndProc;
        wc.lpfnWndProc = kServedProcs[i];
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
        ::RegisterClassExW(&wc);
      }
    }
    // Without ours the control is the system's and cannot answer.
    return c.name;
  }
  return systemClass;
}

void ServeAccessibility(HWND control, const FormWindow& window, const StackList* rows) {
  if (control == nullptr) return;
  auto served = std::make_shared<Served>();
  served->hwnd = control;
  served->window = &window;
  served->rows = rows;
  if (rows != nullptr) {
    served->current = rows->current;
    served->selection = rows->selectionGeneration;
  }
  AllServed()[control] = std::move(served);
}

bool ScreenReaderAsked() {
  return asked;
}

void TellStackRows(HWND list) {
  auto it = AllServed().find(list);
  if (it == AllServed().end() || it->second->rows == nullptr) return;
  Served& s = *it->second;
  const StackList& rows = *s.rows;
  const bool moved = rows.current != s.current;
  const bool reselected = rows.selectionGeneration != s.selection;
  s.current = rows.current;
  s.selection = rows.selectionGeneration;
  if (!asked || (!moved && !reselected)) return;
  const LONG current = rows.current >= 0 ? rows.current + 1 : CHILDID_SELF;
  if (reselected) {
    // One row chosen alone is a selection of its own; any other change is
    // one within the list, which the reader reads afresh.
    if (rows.SelectedCount() == 1 && rows.Selected(rows.current))
      ::NotifyWinEvent(EVENT_OBJECT_SELECTION, list, OBJID_CLIENT, current);
    else
      ::NotifyWinEvent(EVENT_OBJECT_SELECTIONWITHIN, list, OBJID_CLIENT, CHILDID_SELF);
  }
  if ((moved || reselected) && ::GetFocus() == list)
    ::NotifyWinEvent(EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, current);
}

void Announce(HWND mainWindow, const std::string& text) {
  if (!asked || text.empty() || mainWindow == nullptr) return;
  if (announcer == nullptr || !::IsWindow(announcer)) {
    // Shown, so that it counts as on the window, but of no size, so that
    // nobody sees it; it takes no focus.
    announcer = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0,
                                  0, mainWindow, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (announcer == nullptr) return;
    // A live region: a reader of UI Automation (Narrator) reads its text
    // whenever it changes.  A system without the annotation service still
    // has the name change below.
    IAccPropServices* props = nullptr;
    if (Load() && Lib().createInstance != nullptr &&
        SUCCEEDED(Lib().createInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                       kAccPropServicesInterface,
                                       reinterpret_cast<void**>(&props))) &&
        props != nullptr) {
      VARIANT polite{};
      polite.vt = VT_I4;
      polite.lVal = kPolite;
      props->SetHwndProp(announcer, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                         kLiveSettingProperty, polite);
      props->Release();
    }
  }
  // The system raises the name's change itself, for a reader of the
  // accessibility events (NVDA) to read.
  ::SetWindowTextW(announcer, W(text).c_str());
  ::NotifyWinEvent(kLiveRegionChanged, announcer, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace quorvel
