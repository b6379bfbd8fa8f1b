// Draws one window of the model with the system's own controls and hands
// what the user does with them back to the calculator as events.
//
// The window is generic: one child window per control of the Form (BUTTON,
// STATIC, EDIT, LISTBOX, COMBOBOX; frames as group boxes), placed in twips
// turned into pixels by the window's DPI, and for the main window a menu
// bar made from the Menu and MenuItem controls.  It keeps a copy of each
// control as last drawn so that a redraw touches only what changed.  The
// stack list is a list box without data of its own: it asks for the rows
// it paints, so a deep stack costs what a few rows do.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/model.h"

namespace quorvel {

class Calc;

// Runs one user event against the calculator and redraws afterwards.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void Dispatch(const std::function<void()>& event) = 0;
};

class FormWindow {
 public:
  static constexpr const wchar_t* kClassName = L"QuorvelForm";
  // Registers the window class once per process.
  static void RegisterClass(HINSTANCE instance, HICON icon, HICON smallIcon);

  FormWindow(Calc& calc, Form& form, EventSink& sink, HWND owner);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Hwnd() const { return hwnd_; }
  const Form& Model() const { return form_; }
  // The child window of a control, nullptr for none.
  HWND ControlWindow(std::string_view name) const;
  // The control a child window draws, "" for none.
  std::string ControlOf(HWND child) const;
  // The name an event gives a control: "btnenter" or "frmoptions.btnok".
  std::string EventName(const std::string& control) const;
  int Px(int twips) const;

  // Brings the controls up to date; builds them on the first call and anew
  // when the form's set of controls changed.
  void Sync();
  void Rebuild();
  // The next control Tab (or Shift+Tab) reaches from the focused one.
  HWND NextInTabOrder(HWND from, bool backwards) const;
  // Presses the control whose caption has `letter` as its access key
  // (Alt+letter); false when none has.
  bool PressAccessKey(wchar_t letter);
  // The mouse moves over `child` (any window of this form's).
  void Hover(HWND child);
  // After the message loop handed `msg` to its window: the stack list may
  // have scrolled itself, and its scroll bar follows.
  void Dispatched(const MSG& msg);

  // Set by the owner: run on the close box and when the window becomes
  // active by the user's doing.
  std::function<void()> onClose;
  std::function<void()> onActivate;

 private:
  struct Drawn {
    HWND hwnd = nullptr;
    int id = 0;
    Control last;
    bool fresh = true;
    bool captioned = false;  // made with its caption
    bool shown = false;      // as last shown or hidden
  };

  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Build();
  void MakeControl(const Control& c, int id);
  // A control made late takes its place in the Tab order (and the order in
  // which the system walks the controls) as if made with the others.
  void TakeTabPlace(const std::string& name);
  void Apply(const Control& c, Drawn& d);
  void ApplyWindow();
  void ApplyMenus();
  void ApplyFocus();
  void SyncStack();
  void LayOutStackBar();
  void SyncStackBar();
  void ScrollStack(int code);
  void DrawStackRow(const DRAWITEMSTRUCT& item);
  void DrawPicture(const DRAWITEMSTRUCT& item);
  void Command(int id, int code, HWND child);
  void SendSelection();
  LRESULT Colours(HDC dc, HWND child, UINT message, WPARAM wParam, LPARAM lParam);
  HFONT Font(const FontSpec& spec);
  HBRUSH Brush(const Rgb& rgb);
  POINT Origin(const Control& c) const;
  int OuterHeight(
      const Control& c) const;  // in pixels  // the control's container's place in the window
  void Send(const std::function<void()>& event) { sink_.Dispatch(event); }

  Calc& calc_;
  Form& form_;
  EventSink& sink_;
  HWND hwnd_ = nullptr;
  HWND tooltips_ = nullptr;                 // made on the first hover
  std::unordered_set<std::string> tipped_;  // the controls hovered over so far
  HWND stack_ = nullptr;
  HWND stackBar_ = nullptr;
  HMENU menuBar_ = nullptr;
  int dpi_ = 96;
  std::unordered_map<std::string, Drawn> drawn_;
  std::unordered_map<HWND, std::string> byWindow_;
  std::unordered_map<std::string, int> deferred_;  // not made yet: the id each will have
  std::vector<std::string> builtNames_;            // index = id - kFirstId
  std::vector<std::string> menuIds_;               // index = id - kFirstMenuId
  std::string menuSignature_;
  std::map<std::string, HFONT> fonts_;
  std::map<std::uint32_t, HBRUSH> brushes_;
  int builtWidth_ = -1, builtHeight_ = -1, builtLeft_ = -1, builtTop_ = -1;
  bool builtMenu_ = false;
  std::string builtCaption_;
  std::string appliedFocus_;
  // The stack list as last drawn.
  int stackCount_ = -1;
  int stackTop_ = -1;
  int stackCurrent_ = -2;
  std::uint64_t selectionGeneration_ = ~std::uint64_t{0};
  // The stack list's scroll bar as last set.
  bool barShown_ = false;
  int barCount_ = -1, barTop_ = -1, barPage_ = -1;
  bool settingBar_ = false;
  std::vector<ListChange> changes_;
  bool syncing_ = false;  // our own changes raise no events
};

}  // namespace quorvel
