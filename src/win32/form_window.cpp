#include "win32/form_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "core/accessible.h"
#include "core/calc.h"
#include "core/events.h"
#include "core/font_faces.h"
#include "win32/win_accessible.h"
#include "win32/win_text.h"

namespace quorvel {

namespace {

constexpr int kFirstId = 100;
constexpr int kFirstMenuId = 10000;
constexpr int kMaxDropDownRows = 12;

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

bool InMenus(const Control& c) {
  return c.kind == ControlKind::Menu || c.kind == ControlKind::MenuItem;
}

COLORREF Ref(const Rgb& rgb) {
  return RGB(rgb.r, rgb.g, rgb.b);
}

std::string FontKey(const FontSpec& f) {
  return f.face + "|" + std::to_string(f.points) + (f.bold ? "b" : "") + (f.italic ? "i" : "");
}

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceInstalled(const std::wstring& face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(query.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  bool found = false;
  HDC dc = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(dc, &query, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, dc);
  return found;
}

// The first of the face and its stand-ins that the system has; the face
// itself when none is (the font mapper then picks one).
std::wstring InstalledFace(const std::string& face) {
  static std::map<std::string, std::wstring> found;
  auto it = found.find(face);
  if (it != found.end()) return it->second;
  std::wstring chosen = W(face);
  if (!FaceInstalled(chosen)) {
    for (const std::string& standIn : FontStandIns(face)) {
      if (FaceInstalled(W(standIn))) {
        chosen = W(standIn);
        break;
      }
    }
  }
  return found.emplace(face, chosen).first->second;
}

// A menu caption with its access key, and the check mark and enabling of
// the model.
void AddMenuEntry(HMENU menu, const Control& c, UINT_PTR idOrSubmenu, bool submenu) {
  UINT flags = submenu ? MF_STRING | MF_POPUP : MF_STRING;
  if (!c.enabled) flags |= MF_GRAYED;
  if (c.checked && !submenu) flags |= MF_CHECKED;
  ::AppendMenuW(menu, flags, idOrSubmenu, W(c.caption).c_str());
}

// The letter after the one "&" of a caption ("&About..." gives 'a'), 0 for none.
wchar_t AccessKey(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<wchar_t>(std::towlower(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

}  // namespace

void FormWindow::RegisterClass(HINSTANCE instance, HICON icon, HICON smallIcon) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &FormWindow::Proc;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hIconSm = smallIcon;
  wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  ::RegisterClassExW(&wc);
}

FormWindow::FormWindow(Calc& calc, Form& form, EventSink& sink, HWND owner)
    : calc_(calc), form_(form), sink_(sink) {
  const bool main = owner == nullptr;
  // A window the user cannot resize, with no maximize box; a close box only
  // where the model gives one.
  // The group boxes draw no inside of their own: the window paints under
  // them, so it does not clip its children away.
  DWORD style = WS_POPUP | WS_CAPTION | (main ? WS_MINIMIZEBOX : 0);
  if (form.closeBox) style |= WS_SYSMENU;
  // The main window keeps its system menu for the task bar's Close, which
  // asks the calculator like any close request; it draws no close box.
  if (main) style |= WS_SYSMENU;
  const DWORD exStyle = main ? WS_EX_APPWINDOW : WS_EX_DLGMODALFRAME;
  hwnd_ =
      ::CreateWindowExW(exStyle, kClassName, W(form.caption).c_str(), style, CW_USEDEFAULT,
                        CW_USEDEFAULT, 100, 100, owner, nullptr, ::GetModuleHandleW(nullptr), this);
  if (main && !form.closeBox) {
    // No close box: the system menu keeps Move and Minimize only.
    if (HMENU system = ::GetSystemMenu(hwnd_, FALSE))
      ::EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  }
  HDC dc = ::GetDC(hwnd_);
  dpi_ = ::GetDeviceCaps(dc, LOGPIXELSX);
  ::ReleaseDC(hwnd_, dc);
  if (dpi_ <= 0) dpi_ = 96;
}

FormWindow::~FormWindow() {
  if (hwnd_ != nullptr) {
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
  if (menuBar_ != nullptr) ::DestroyMenu(menuBar_);
  for (auto& [key, font] : fonts_) ::DeleteObject(font);
  for (auto& [key, brush] : brushes_) ::DeleteObject(brush);
}

int FormWindow::Px(int twips) const {
  return ::MulDiv(twips, dpi_, 1440);
}

HWND FormWindow::ControlWindow(std::string_view name) const {
  auto it = drawn_.find(std::string(name));
  return it == drawn_.end() ? nullptr : it->second.hwnd;
}

std::string FormWindow::ControlOf(HWND child) const {
  for (; child != nullptr && child != hwnd_; child = ::GetParent(child)) {
    auto it = byWindow_.find(child);
    if (it != byWindow_.end()) return it->second;
  }
  return {};
}

std::string FormWindow::EventName(const std::string& control) const {
  return form_.name == "maincalc" ? control : form_.name + "." + control;
}

HFONT FormWindow::Font(const FontSpec& spec) {
  const std::string key = FontKey(spec);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const int height = -static_cast<int>(std::lround(spec.points * dpi_ / 72.0));
  // "Symbol" draws the letter p as pi; it needs its own character set.
  const bool symbol = spec.face == "Symbol";
  HFONT font = ::CreateFontW(height, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, spec.italic, FALSE,
                             FALSE, symbol ? SYMBOL_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             InstalledFace(spec.face).c_str());
  return fonts_.emplace(key, font).first->second;
}

HBRUSH FormWindow::Brush(const Rgb& rgb) {
  const std::uint32_t key = (rgb.r << 16) | (rgb.g << 8) | rgb.b;
  auto it = brushes_.find(key);
  if (it != brushes_.end()) return it->second;
  return brushes_.emplace(key, ::CreateSolidBrush(Ref(rgb))).first->second;
}

int FormWindow::OuterHeight(const Control& c) const {
  // A drop-down's window reaches down over its list when open.
  if (c.kind != ControlKind::ComboBox) return Px(c.height);
  return Px(c.height) *
         (1 + static_cast<int>(std::clamp<std::size_t>(c.items.size(), 1, kMaxDropDownRows)));
}

POINT FormWindow::Origin(const Control& c) const {
  POINT at{0, 0};
  const Control* frame = &c;
  for (int depth = 0; depth < 8 && !frame->container.empty(); ++depth) {
    frame = form_.Find(frame->container);
    if (frame == nullptr || InMenus(*frame)) break;
    at.x += frame->left;
    at.y += frame->top;
  }
  return at;
}

void FormWindow::Rebuild() {
  builtNames_.clear();
  Sync();
}

void FormWindow::MakeControl(const Control& c, int id) {
  const wchar_t* cls = L"STATIC";
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  switch (c.kind) {
    case ControlKind::Button:
      cls = L"BUTTON";
      style |= WS_TABSTOP | (c.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      // A caption taller than one line (the tall "clear" and "Exit" keys
      // keep one) wraps.
      style |= BS_MULTILINE;
      break;
    case ControlKind::CheckBox:
      cls = L"BUTTON";
      style |= WS_TABSTOP | BS_CHECKBOX;
      break;
    case ControlKind::OptionButton:
      cls = L"BUTTON";
      style |= WS_TABSTOP | BS_RADIOBUTTON;
      break;
    case ControlKind::Frame:
      cls = L"BUTTON";
      style |= BS_GROUPBOX;
      break;
    case ControlKind::TextBox:
      cls = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case ControlKind::ListBox:
      cls = L"LISTBOX";
      style |= WS_TABSTOP | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL |
               LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case ControlKind::ComboBox:
      cls = L"COMBOBOX";
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      break;
    case ControlKind::Picture:
      style |= SS_OWNERDRAW;
      break;
    case ControlKind::Label:
      style |= SS_NOPREFIX | (c.align == Align::Center  ? SS_CENTER
                              : c.align == Align::Right ? SS_RIGHT
                                                        : SS_LEFT);
      if (c.border) style |= WS_BORDER;
      break;
    case ControlKind::Menu:
    case ControlKind::MenuItem:
      return;
  }
  // Under wine every call on a window is a trip to the wine server: each
  // control is made where it stands, shown or hidden and enabled or not,
  // and the buttons and labels, most of the window, with their captions,
  // so that the first drawing has less to say.
  const POINT at = Origin(c);
  const bool captioned = c.kind == ControlKind::Button || c.kind == ControlKind::CheckBox ||
                         c.kind == ControlKind::OptionButton || c.kind == ControlKind::Frame ||
                         c.kind == ControlKind::Label;
  const bool shown = InView(form_, c);
  if (shown) style |= WS_VISIBLE;
  if (!c.enabled) style |= WS_DISABLED;
  std::wstring caption;
  if (captioned) caption = W(c.caption);
  if (c.kind == ControlKind::ListBox) {
    // A label beside a box without a caption names it to a screen reader:
    // the box takes the label's words as its window text where the box
    // draws none of its own (the system reads an unlabelled list by it).
    caption = W(AccessibleName(c));
    // The stack list draws no scroll bar of its own: under wine a window's
    // own bar loads its theme anew at every drawing, and a list whose
    // number of rows changes draws it at every stroke (most of a stroke's
    // time on a deep stack).  A scroll bar control keeps its theme.  It
    // lies over the right of the list, inside its edge, where the list's
    // own bar would, and follows the list; made just before the list, it
    // lies above it, so the list never paints under it.
    stackBar_ = ::CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_CLIPSIBLINGS | SBS_VERT,
                                  0, 0, 0, 0, hwnd_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    barShown_ = false;
    barCount_ = barTop_ = barPage_ = -1;
  }
  HWND child = ::CreateWindowExW(exStyle, ServedClass(cls), caption.c_str(), style,
                                 Px(at.x + c.left), Px(at.y + c.top), Px(c.width), OuterHeight(c),
                                 hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 ::GetModuleHandleW(nullptr), nullptr);
  ServeAccessibility(child, *this, c.kind == ControlKind::ListBox ? &calc_.lststack : nullptr);
  Drawn d;
  d.hwnd = child;
  d.id = id;
  d.captioned = captioned;
  d.shown = shown;
  drawn_[c.name] = d;
  byWindow_[child] = c.name;
  if (c.kind == ControlKind::ListBox) {
    stack_ = child;
    byWindow_[stackBar_] = c.name;
  }
}

void FormWindow::Hover(HWND child) {
  const std::string name = ControlOf(child);
  if (name.empty() || !tipped_.insert(name).second) return;
  const Control* c = form_.Find(name);
  if (c == nullptr || c->description.empty()) return;
  // The tips are made when the mouse first comes over a control that has
  // one, not at start: the tip window and each tool are trips to the
  // system that most starts never need.
  if (tooltips_ == nullptr)
    tooltips_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_,
                                  nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (tooltips_ == nullptr) return;
  // What a screen reader says about a cryptic caption ("xrty", "n[C]") is
  // what a sighted user needs to learn it too.  The tool watches the
  // control's own mouse messages from this one on.
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = hwnd_;
  tool.uId = reinterpret_cast<UINT_PTR>(ControlWindow(name));
  std::wstring tip = W(c->description);
  tool.lpszText = tip.data();
  ::SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void FormWindow::Build() {
  for (auto& [name, d] : drawn_)
    if (d.hwnd != nullptr) ::DestroyWindow(d.hwnd);
  drawn_.clear();
  byWindow_.clear();
  builtNames_.clear();
  // The tools named the windows just gone.
  if (tooltips_ != nullptr) ::DestroyWindow(tooltips_);
  tooltips_ = nullptr;
  tipped_.clear();
  if (stackBar_ != nullptr) ::DestroyWindow(stackBar_);
  stack_ = stackBar_ = nullptr;
  stackCount_ = -1;
  stackTop_ = -1;
  stackCurrent_ = -2;
  selectionGeneration_ = ~std::uint64_t{0};
  menuSignature_.clear();
  builtWidth_ = builtHeight_ = builtLeft_ = builtTop_ = -1;
  builtCaption_.clear();
  appliedFocus_.clear();
  deferred_.clear();
  // Ids follow the form's order; each control learns its id first and is
  // made afterwards, in the order it is to lie in.
  std::unordered_map<std::string, int> ids;
  int id = kFirstId;
  for (const Control& c : form_.Controls()) {
    builtNames_.push_back(c.name);
    ids[c.name] = id++;
  }
  // The controls nobody sees at start (the second functions, the level
  // labels, the side panels of the narrow window) are made when first
  // shown: most sessions never show most of them, and each is a window
  // the system makes before the first one can appear.
  auto make = [&](const Control& c) {
    if (InMenus(c) || drawn_.count(c.name) != 0 || deferred_.count(c.name) != 0) return;
    if (!InView(form_, c) && c.kind != ControlKind::Frame && c.kind != ControlKind::ListBox)
      deferred_[c.name] = ids[c.name];
    else
      MakeControl(c, ids[c.name]);
  };
  // Tab follows the reading order, and so does the order in which the
  // system walks the controls: a child is made below the ones made before
  // it, so they are made in that order, the frames last, under what they
  // hold.  (Ordering them afterwards costs a trip to the system each.)
  for (const std::string& name : ReadingOrder(form_))
    if (const Control* c = form_.Find(name); c != nullptr && c->kind != ControlKind::Frame)
      make(*c);
  for (const Control& c : form_.Controls())
    if (c.kind != ControlKind::Frame) make(c);
  for (const Control& c : form_.Controls())
    if (c.kind == ControlKind::Frame) make(c);
}

void FormWindow::Apply(const Control& c, Drawn& d) {
  HWND w = d.hwnd;
  const Control& l = d.last;
  const bool all = d.fresh;  // just made: placed, shown and enabled as made
  const POINT at = Origin(c);
  if (!all && (l.left != c.left || l.top != c.top || l.width != c.width || l.height != c.height)) {
    ::SetWindowPos(w, nullptr, Px(at.x + c.left), Px(at.y + c.top), Px(c.width), OuterHeight(c),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (w == stack_) LayOutStackBar();
  }
  if (c.kind == ControlKind::ComboBox && (all || l.height != c.height))
    ::SendMessageW(w, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(8, Px(c.height) - 6));
  if (all || l.font.face != c.font.face || l.font.points != c.font.points ||
      l.font.bold != c.font.bold || l.font.italic != c.font.italic)
    // A control just made has not been drawn yet: its first drawing uses
    // the font without being asked.
    ::SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(Font(c.font)), !all);
  if (!all && l.enabled != c.enabled) {
    ::EnableWindow(w, c.enabled);
    if (w == stack_) ::EnableWindow(stackBar_, c.enabled);
  }
  // A control made with its caption has it: it is not set again (under
  // wine a trip to the wine server for each button and label at start).
  const bool captionChanged = all ? !d.captioned : l.caption != c.caption;
  switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::Label:
    case ControlKind::Frame:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
      if (captionChanged) ::SetWindowTextW(w, W(c.caption).c_str());
      if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::OptionButton)
        if (all || l.checked != c.checked)
          ::SendMessageW(w, BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ControlKind::TextBox: {
      const std::wstring text = W(c.caption);
      if (captionChanged) {
        ::SetWindowTextW(w, text.c_str());
        // A line the user only reads (the message line) is read from its
        // first character; the entry line keeps its end, where typing lands.
        const WPARAM end = c.locked && c.enabled ? 0 : text.size();
        ::SendMessageW(w, EM_SETSEL, end, static_cast<LPARAM>(end));
        ::SendMessageW(w, EM_SCROLLCARET, 0, 0);
      }
      if (all || l.locked != c.locked) ::SendMessageW(w, EM_SETREADONLY, c.locked, 0);
      if (all) ::SendMessageW(w, EM_SETLIMITTEXT, 0, 0);  // a paste may be as long as it likes
      break;
    }
    case ControlKind::ComboBox:
      if (all || l.items != c.items) {
        ::SendMessageW(w, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : c.items)
          ::SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item).c_str()));
      }
      if (::SendMessageW(w, CB_GETCURSEL, 0, 0) != c.listIndex)
        ::SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(c.listIndex), 0);
      break;
    case ControlKind::ListBox:
      if (all || l.rowHeight != c.rowHeight || l.font.points != c.font.points) {
        int row = c.rowHeight > 0 ? Px(c.rowHeight) : 0;
        if (row <= 0) {
          HDC dc = ::GetDC(w);
          HGDIOBJ old = ::SelectObject(dc, Font(c.font));
          TEXTMETRICW tm{};
          ::GetTextMetricsW(dc, &tm);
          ::SelectObject(dc, old);
          ::ReleaseDC(w, dc);
          row = tm.tmHeight;
        }
        ::SendMessageW(w, LB_SETITEMHEIGHT, 0, std::max(1, row));
        SyncStackBar();
      }
      break;
    case ControlKind::Picture:
    case ControlKind::Menu:
    case ControlKind::MenuItem:
      break;
  }
  if (all || l.fore.has_value() != c.fore.has_value() || l.back.has_value() != c.back.has_value())
    ::InvalidateRect(w, nullptr, TRUE);
  const bool shown = InView(form_, c);
  if (d.shown != shown) {
    ::ShowWindow(w, shown ? SW_SHOWNA : SW_HIDE);
    d.shown = shown;
    if (w == stack_) LayOutStackBar();
  }
}

void FormWindow::ApplyMenus() {
  // Menus cannot hide an item, only leave it out: the bar is made afresh
  // whenever its items, their captions or their marks change.
  std::string signature;
  bool any = false;
  for (const Control& c : form_.Controls()) {
    if (!InMenus(c)) continue;
    any = true;
    signature += c.name + '\1' + c.caption + '\1' + c.container + (c.visible ? 'v' : '-') +
                 (c.enabled ? 'e' : '-') + (c.checked ? 'c' : '-') + '\2';
  }
  if (!any || signature == menuSignature_) return;
  menuSignature_ = signature;
  HMENU bar = ::CreateMenu();
  std::unordered_map<std::string, HMENU> menus;
  menuIds_.clear();
  for (const Control& c : form_.Controls()) {
    if (!InMenus(c)) continue;
    HMENU parent = bar;
    if (!c.container.empty()) {
      auto it = menus.find(c.container);
      if (it == menus.end()) continue;  // inside a menu that is left out
      parent = it->second;
    }
    // The menu bar's own menus are hidden with the bar; their items are
    // still made, so the bar can come back whole.
    if (!c.visible && !(c.kind == ControlKind::Menu && c.container.empty())) continue;
    if (c.kind == ControlKind::Menu) {
      HMENU popup = ::CreatePopupMenu();
      menus[c.name] = popup;
      AddMenuEntry(parent, c, reinterpret_cast<UINT_PTR>(popup), true);
    } else {
      const int id = kFirstMenuId + static_cast<int>(menuIds_.size());
      menuIds_.push_back(c.name);
      AddMenuEntry(parent, c, static_cast<UINT_PTR>(id), false);
    }
  }
  HMENU old = menuBar_;
  menuBar_ = bar;
  if (builtMenu_) ::SetMenu(hwnd_, menuBar_);
  if (old != nullptr) ::DestroyMenu(old);
}

void FormWindow::ApplyWindow() {
  if (builtCaption_ != form_.caption || builtWidth_ < 0) {
    ::SetWindowTextW(hwnd_, W(form_.caption).c_str());
    builtCaption_ = form_.caption;
  }
  const ClientArea area = WorkingArea(form_);
  const bool menuShown = menuBar_ != nullptr && area.menuBar;
  if (menuShown != builtMenu_ || builtWidth_ < 0) ::SetMenu(hwnd_, menuShown ? menuBar_ : nullptr);
  if (builtWidth_ == form_.width && builtHeight_ == form_.height && builtMenu_ == menuShown &&
      builtLeft_ == form_.left && builtTop_ == form_.top)
    return;
  RECT outer{0, 0, Px(area.width), Px(area.height)};
  const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd_, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
  ::AdjustWindowRectEx(&outer, style, menuShown, exStyle);
  const int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  // A new place in the model is taken as designed; a window that only grew
  // (FCN->) stays where the user has it.  Either way it stays on the screen
  // it opens on.
  const bool placed = builtLeft_ != form_.left || builtTop_ != form_.top;
  RECT now{};
  ::GetWindowRect(hwnd_, &now);
  POINT at = placed ? POINT{Px(form_.left), Px(form_.top)} : POINT{now.left, now.top};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (::GetMonitorInfoW(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    at.x = std::max(work.left, std::min(at.x, work.right - width));
    at.y = std::max(work.top, std::min(at.y, work.bottom - height));
  }
  builtMenu_ = menuShown;
  ::SetWindowPos(hwnd_, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps onto two lines takes more than one line's height
  // from the working area: the window grows by what it took.
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  if (client.bottom < Px(area.height)) {
    height += Px(area.height) - client.bottom;
    ::SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
  builtWidth_ = form_.width;
  builtHeight_ = form_.height;
  builtLeft_ = form_.left;
  builtTop_ = form_.top;
}

// The focus moves only when a command moved it in the model; otherwise it
// stays where the user put it (a window that is not active keeps it for
// when it is).
void FormWindow::ApplyFocus() {
  if (form_.focus == appliedFocus_) return;
  if (::GetActiveWindow() != hwnd_) return;
  appliedFocus_ = form_.focus;
  HWND w = ControlWindow(form_.focus);
  if (w != nullptr && ::IsWindowVisible(w) && ::IsWindowEnabled(w) && ::GetFocus() != w)
    ::SetFocus(w);
}

void FormWindow::SyncStack() {
  if (stack_ == nullptr || &form_ != &calc_.maincalc) return;
  StackList& list = calc_.lststack;
  bool reset = false;
  list.TakeChanges(reset, changes_);
  const bool rows = reset || !changes_.empty();
  // A new number of rows or a new top row each has the list box set its
  // scroll bar afresh, and under wine each setting repaints the bar at
  // once (about 4 ms on a deep list): with the list's drawing held off
  // meanwhile, the bar is set once, when drawing resumes.
  const bool moves = list.Count() != stackCount_ || list.top != stackTop_;
  if (moves) ::SendMessageW(stack_, WM_SETREDRAW, FALSE, 0);
  if (list.Count() != stackCount_) {
    // The list keeps no rows of its own: it learns their number and asks
    // for the ones it paints.
    ::SendMessageW(stack_, LB_SETCOUNT, static_cast<WPARAM>(list.Count()), 0);
    stackCount_ = list.Count();
    selectionGeneration_ = ~std::uint64_t{0};
    stackTop_ = -1;
    stackCurrent_ = -2;
  }
  if (selectionGeneration_ != list.selectionGeneration) {
    selectionGeneration_ = list.selectionGeneration;
    const int count = list.Count();
    if (count > 0) ::SendMessageW(stack_, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    for (int r = 0; r < count; ++r) {
      if (!list.Selected(r)) continue;
      int end = r;
      while (end + 1 < count && list.Selected(end + 1)) ++end;
      ::SendMessageW(stack_, LB_SELITEMRANGEEX, static_cast<WPARAM>(r), end);
      r = end;
    }
  }
  if (list.current != stackCurrent_) {
    stackCurrent_ = list.current;
    if (list.current >= 0)
      ::SendMessageW(stack_, LB_SETCARETINDEX, static_cast<WPARAM>(list.current), TRUE);
  }
  if (list.top != stackTop_) {
    stackTop_ = list.top;
    ::SendMessageW(stack_, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, list.top)), 0);
  }
  if (moves) {
    ::SendMessageW(stack_, WM_SETREDRAW, TRUE, 0);
    SyncStackBar();
  }
  if (rows || moves) ::InvalidateRect(stack_, nullptr, FALSE);
  TellStackRows(stack_);
}

// Over the right of the list's inside while the list is shown and has
// more rows than it shows.
void FormWindow::LayOutStackBar() {
  if (stackBar_ == nullptr) return;
  const bool visible = (::GetWindowLongPtrW(stack_, GWL_STYLE) & WS_VISIBLE) != 0;
  if (!barShown_ || !visible) {
    ::ShowWindow(stackBar_, SW_HIDE);
    return;
  }
  RECT inside{};
  ::GetClientRect(stack_, &inside);
  ::MapWindowPoints(stack_, hwnd_, reinterpret_cast<POINT*>(&inside), 2);
  const int width = ::GetSystemMetrics(SM_CXVSCROLL);
  ::SetWindowPos(stackBar_, nullptr, inside.right - width, inside.top, width,
                 inside.bottom - inside.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The bar shows while the list has more rows than it shows, as the list's
// own bar would, and says where the list stands.
void FormWindow::SyncStackBar() {
  if (stackBar_ == nullptr || settingBar_) return;
  settingBar_ = true;
  const int count = static_cast<int>(::SendMessageW(stack_, LB_GETCOUNT, 0, 0));
  const int top = static_cast<int>(::SendMessageW(stack_, LB_GETTOPINDEX, 0, 0));
  const int row = std::max(1, static_cast<int>(::SendMessageW(stack_, LB_GETITEMHEIGHT, 0, 0)));
  RECT inside{};
  ::GetClientRect(stack_, &inside);
  const int page = std::max(1, static_cast<int>(inside.bottom) / row);
  const bool need = count > page;
  if (need && (count != barCount_ || top != barTop_ || page != barPage_)) {
    // On a deep stack a stroke moves the thumb by less than a pixel: the
    // bar is drawn again only when its thumb moved (a themed drawing is
    // most of a stroke's time under wine).
    SCROLLBARINFO before{};
    before.cbSize = sizeof before;
    const bool known = barShown_ && ::GetScrollBarInfo(stackBar_, OBJID_CLIENT, &before);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = count - 1;
    info.nPage = static_cast<UINT>(page);
    info.nPos = top;
    ::SetScrollInfo(stackBar_, SB_CTL, &info, FALSE);
    SCROLLBARINFO after{};
    after.cbSize = sizeof after;
    if (barShown_ &&
        (!known || !::GetScrollBarInfo(stackBar_, OBJID_CLIENT, &after) ||
         after.xyThumbTop != before.xyThumbTop || after.xyThumbBottom != before.xyThumbBottom))
      ::InvalidateRect(stackBar_, nullptr, FALSE);
    barCount_ = count;
    barTop_ = top;
    barPage_ = page;
  }
  if (need != barShown_) {
    barShown_ = need;
    LayOutStackBar();
    // The rows lose (or win back) the bar's width.
    ::InvalidateRect(stack_, nullptr, FALSE);
  }
  settingBar_ = false;
}

void FormWindow::ScrollStack(int code) {
  const int count = static_cast<int>(::SendMessageW(stack_, LB_GETCOUNT, 0, 0));
  const int top = static_cast<int>(::SendMessageW(stack_, LB_GETTOPINDEX, 0, 0));
  const int page = std::max(1, barPage_);
  int to = top;
  switch (code) {
    case SB_LINEUP:
      to = top - 1;
      break;
    case SB_LINEDOWN:
      to = top + 1;
      break;
    case SB_PAGEUP:
      to = top - page;
      break;
    case SB_PAGEDOWN:
      to = top + page;
      break;
    case SB_TOP:
      to = 0;
      break;
    case SB_BOTTOM:
      to = count;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      ::GetScrollInfo(stackBar_, SB_CTL, &info);
      to = info.nTrackPos;
      break;
    }
    default:
      return;
  }
  to = std::clamp(to, 0, std::max(0, count - page));
  if (to != top) ::SendMessageW(stack_, LB_SETTOPINDEX, static_cast<WPARAM>(to), 0);
  SyncStackBar();
}

void FormWindow::Dispatched(const MSG& msg) {
  if (msg.hwnd == nullptr || msg.hwnd != stack_) return;
  switch (msg.message) {
    // What moves the list by the user's hand: the wheel, a click, a drag
    // past its edge (timed), keys that reach it.
    case WM_MOUSEWHEEL:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_TIMER:
    case WM_KEYDOWN:
      SyncStackBar();
      break;
    case WM_MOUSEMOVE:
      if ((msg.wParam & MK_LBUTTON) != 0) SyncStackBar();
      break;
    default:
      break;
  }
}

void FormWindow::Sync() {
  const auto& controls = form_.Controls();
  syncing_ = true;
  if (!form_.HoldsControls(builtNames_)) Build();
  for (const Control& c : controls) {
    auto it = drawn_.find(c.name);
    if (it == drawn_.end()) {
      auto later = deferred_.find(c.name);
      if (later == deferred_.end() || !InView(form_, c)) continue;
      MakeControl(c, later->second);
      deferred_.erase(later);
      TakeTabPlace(c.name);
      it = drawn_.find(c.name);
    }
    Apply(c, it->second);
    it->second.last = c;
    it->second.fresh = false;
  }
  ApplyMenus();
  ApplyWindow();
  SyncStack();
  ApplyFocus();
  syncing_ = false;
}

void FormWindow::TakeTabPlace(const std::string& name) {
  HWND w = ControlWindow(name);
  HWND previous = HWND_TOP;
  for (const std::string& other : ReadingOrder(form_)) {
    if (other == name) break;
    if (HWND before = ControlWindow(other)) {
      const Control* c = form_.Find(other);
      if (c != nullptr && c->kind != ControlKind::Frame) previous = before;
    }
  }
  ::SetWindowPos(w, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND FormWindow::NextInTabOrder(HWND from, bool backwards) const {
  std::vector<HWND> order;
  for (const std::string& name : ReadingOrder(form_)) {
    HWND w = ControlWindow(name);
    if (w != nullptr && ::IsWindowVisible(w) && ::IsWindowEnabled(w) &&
        (::GetWindowLongPtrW(w, GWL_STYLE) & WS_TABSTOP) != 0)
      order.push_back(w);
  }
  if (order.empty()) return nullptr;
  auto it = std::find(order.begin(), order.end(), from);
  if (it == order.end()) return backwards ? order.back() : order.front();
  const auto i = static_cast<std::size_t>(it - order.begin());
  const std::size_t n = order.size();
  return order[backwards ? (i + n - 1) % n : (i + 1) % n];
}

bool FormWindow::PressAccessKey(wchar_t letter) {
  for (const Control& c : form_.Controls()) {
    if (c.kind != ControlKind::Button || AccessKey(c.caption) != letter) continue;
    HWND w = ControlWindow(c.name);
    if (w == nullptr || !::IsWindowVisible(w) || !::IsWindowEnabled(w)) continue;
    const std::string name = c.name;
    Send([this, name] { Click(calc_, EventName(name)); });
    return true;
  }
  return false;
}

void FormWindow::SendSelection() {
  const int count = static_cast<int>(::SendMessageW(stack_, LB_GETSELCOUNT, 0, 0));
  std::vector<int> rows(static_cast<std::size_t>(std::max(0, count)));
  if (count > 0)
    ::SendMessageW(stack_, LB_GETSELITEMS, static_cast<WPARAM>(count),
                   reinterpret_cast<LPARAM>(rows.data()));
  const int current = static_cast<int>(::SendMessageW(stack_, LB_GETCARETINDEX, 0, 0));
  Send([this, rows, current] {
    SelectRows(calc_, rows, current);
    // The list shows the user's selection already: it is not drawn again
    // under the mouse.
    selectionGeneration_ = calc_.lststack.selectionGeneration;
    stackCurrent_ = calc_.lststack.current;
  });
}

void FormWindow::Command(int id, int code, HWND child) {
  if (syncing_) return;
  if (child == nullptr) {
    // A menu item.
    const int index = id - kFirstMenuId;
    if (index < 0 || static_cast<std::size_t>(index) >= menuIds_.size()) return;
    const std::string name = menuIds_[static_cast<std::size_t>(index)];
    Send([this, name] { Click(calc_, EventName(name)); });
    return;
  }
  const int index = id - kFirstId;
  if (index < 0 || static_cast<std::size_t>(index) >= builtNames_.size()) return;
  const std::string name = builtNames_[static_cast<std::size_t>(index)];
  const Control* c = form_.Find(name);
  if (c == nullptr) return;
  switch (c->kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
      if (code == BN_CLICKED) Send([this, name] { Click(calc_, EventName(name)); });
      break;
    case ControlKind::ComboBox:
      if (code == CBN_SELCHANGE) {
        const int row = static_cast<int>(::SendMessageW(child, CB_GETCURSEL, 0, 0));
        Send([this, name, row] { ChooseItem(calc_, EventName(name), row); });
      }
      break;
    case ControlKind::TextBox:
      if (code == EN_CHANGE) {
        const int length = ::GetWindowTextLengthW(child);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        ::GetWindowTextW(child, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        const std::string utf8 = Utf8(text);
        Send([this, name, utf8] { SetText(calc_, EventName(name), utf8); });
      }
      break;
    case ControlKind::ListBox:
      if (code == LBN_SELCHANGE) SendSelection();
      break;
    default:
      break;
  }
}

void FormWindow::DrawStackRow(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) return;
  const Control* list = form_.Find("lststack");
  if (list == nullptr) return;
  const ColourPair colours = FixedColours(*list);
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  const COLORREF back = selected       ? ::GetSysColor(COLOR_HIGHLIGHT)
                        : colours.back ? Ref(*colours.back)
                                       : ::GetSysColor(COLOR_WINDOW);
  const COLORREF fore = selected       ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                        : colours.fore ? Ref(*colours.fore)
                                       : ::GetSysColor(COLOR_WINDOWTEXT);
  // The right of the row lies under the scroll bar while it shows.
  RECT rowRect = item.rcItem;
  if (barShown_) rowRect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
  HBRUSH brush = ::CreateSolidBrush(back);
  ::FillRect(dc, &rowRect, brush);
  ::DeleteObject(brush);
  const int row = static_cast<int>(item.itemID);
  if (row < calc_.lststack.Count()) {
    const std::wstring text = W(calc_.lststack.Text(row));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, fore);
    HGDIOBJ old = ::SelectObject(dc, Font(list->font));
    RECT r = rowRect;
    r.left += 2;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SelectObject(dc, old);
  }
  if ((item.itemState & ODS_FOCUS) != 0) ::DrawFocusRect(dc, &rowRect);
}

void FormWindow::DrawPicture(const DRAWITEMSTRUCT& item) {
  const RECT& r = item.rcItem;
  HICON icon = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                               IMAGE_ICON, r.right - r.left, r.bottom - r.top, 0));
  ::FillRect(item.hDC, &r, ::GetSysColorBrush(COLOR_BTNFACE));
  if (icon == nullptr) return;
  const int side = std::min(r.right - r.left, r.bottom - r.top);
  ::DrawIconEx(item.hDC, r.left + (r.right - r.left - side) / 2,
               r.top + (r.bottom - r.top - side) / 2, icon, side, side, 0, nullptr, DI_NORMAL);
  ::DestroyIcon(icon);
}

LRESULT FormWindow::Colours(HDC dc, HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = byWindow_.find(child);
  const Control* c = it == byWindow_.end() ? nullptr : form_.Find(it->second);
  if (c == nullptr) return ::DefWindowProcW(hwnd_, message, wParam, lParam);
  const ColourPair colours = FixedColours(*c);
  if (!colours.fore && !colours.back) {
    // A field keeps the system's field colours; everything else stands on
    // the window's face, as in a dialog.
    if (c->kind == ControlKind::TextBox || c->kind == ControlKind::ListBox ||
        c->kind == ControlKind::ComboBox)
      return ::DefWindowProcW(hwnd_, message, wParam, lParam);
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
  }
  if (colours.fore) ::SetTextColor(dc, Ref(*colours.fore));
  if (c->transparent || !colours.back) {
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
  }
  ::SetBkColor(dc, Ref(*colours.back));
  return reinterpret_cast<LRESULT>(Brush(*colours.back));
}

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<FormWindow*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->hwndItem == stack_)
        DrawStackRow(*item);
      else
        DrawPicture(*item);
      return TRUE;
    }
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(lParam) == stackBar_ && stackBar_ != nullptr) {
        ScrollStack(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_CTLCOLORSCROLLBAR:
      // The track in the face colour, as the themed bar of a list draws
      // it (the default is a dither of the face and white).
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      return Colours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message, wParam,
                     lParam);
    case WM_CLOSE:
      if (onClose) onClose();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        // The focus the model asked for while the window was not active.
        appliedFocus_.clear();
        syncing_ = true;
        ApplyFocus();
        syncing_ = false;
        if (onActivate) onActivate();
      }
      return 0;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wParam);
      for (auto& [key, font] : fonts_) ::DeleteObject(font);
      fonts_.clear();
      Rebuild();
      return 0;
    }
    default:
      break;
  }
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace quorvel
