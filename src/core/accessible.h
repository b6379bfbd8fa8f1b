// What a keyboard and screen-reader user meets: the names a screen reader
// gives the controls, the order in which Tab visits them, which controls
// lie out of view, and what is said aloud after each event.
//
// All of it is derived from the model, so the window toolkit only copies
// it onto its widgets and the library's tests can check it without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model.h"

namespace quorvel {

class Calc;

// The name a screen reader says for a control: what it does where the
// caption is cryptic ("x-th root of y" for "xrty"), else the caption
// without its access-key marks, else the description, else the form name.
// Runs of spaces become one and the ends are trimmed.
std::string AccessibleName(const Control& c);
// What the screen reader adds after the name: the caption as drawn where
// the name stands in for it, else the description where that says more.
std::string AccessibleDescription(const Control& c);

// Collapses runs of white space to one space and trims the ends.
std::string TidySpaces(std::string_view text);

// The controls that can take the focus, in reading order: rows from the
// top, each row from the left, a frame read whole where it stands (with
// the controls drawn inside it), and frames that lie wholly right of the
// window's other controls (the side panels) read after them.  Hidden and
// disabled controls are listed too, at their places; whoever moves the
// focus skips them.
std::vector<std::string> ReadingOrder(const Form& form);

// The frame a control is drawn inside, "" for the window itself: its own
// container, or for a control placed on the window over a frame (the
// options dialog's first three boxes), the smallest frame drawn round it,
// so that a screen reader meets it in that frame.  `left` and `top` get
// the control's place inside that frame, in twips.
std::string DrawnInside(const Form& form, const Control& c, int* left = nullptr,
                        int* top = nullptr);

// The label that names a control which has no caption of its own: the
// one just right of a check box or an option button, or just above a
// text box or a drop-down list.  "" for none.  (The desktop's
// accessibility bus gives a drop-down's current row as its name, and its
// label by this relation.)
std::string LabelOf(const Form& form, const Control& c);

// Where the focus goes when its control is hidden under it: the control
// that now stands at the same place (a second function takes the place of
// its partner), so the Shift of Shift+Tab does not throw the focus
// elsewhere.  "" when there is none or the control still shows.
std::string FocusHeir(const Form& form, std::string_view name);

// True for a control of the main window that lies beyond the right edge
// of its client area (the side panels while the window is narrow): no
// user can see it, so the window does not show it at all.
bool OutOfView(const Form& form, const Control& c);

// True while the main window is wide enough to show its side panels (the
// Variables and Functions frames): FCN-> has widened it.
bool PanelsInView(const Form& mainWindow);

// True for a control the user can see: shown, not out of view, and inside
// a frame that can be seen too.
bool InView(const Form& form, const Control& c);

// The working area of a window below its menu bar, in twips: the designed
// outer size less the frame (kBorderTwips across, a title bar with borders
// of kCaptionTwips down) and the menu bar's kMenuBarTwips while it shows,
// grown where the design cuts a control off (a dialog's lowest buttons, a
// line reaching past the right edge).  Whoever draws the window turns it
// into pixels; the menu bar it draws may be taller than the design's.
inline constexpr int kBorderTwips = 90;
inline constexpr int kCaptionTwips = 360;
inline constexpr int kMenuBarTwips = 240;
inline constexpr int kDialogMarginTwips = 120;
struct ClientArea {
  int width = 0, height = 0;
  bool menuBar = false;  // the menu bar shows above it
};
ClientArea WorkingArea(const Form& form);

// The colours a control is drawn in.  Where the design fixes only one of
// text and background, the other is fixed too, to this program's default
// for that kind of control (white fields, light grey buttons and labels,
// black text): a dark or high-contrast palette would otherwise
// put its own colour beside the fixed one, grey text on black.  A
// transparent control shows what lies behind it and keeps the palette's.
struct ColourPair {
  std::optional<Rgb> fore, back;
};
ColourPair FixedColours(const Control& c);

// How a row of the stack list reads: "level 3: 7", or "empty" for a
// blank row above a shallow stack.
std::string RowReading(const StackList& list, int row);

// What the screen reader is told after an event, in one announcement:
// the row a key of the stack list moved to ("level 3: 7, selected"); the
// new level 1 when the stack changed ("level 1: 15", "level 1: empty");
// the entry line when the event changed it other than by the typed
// character the screen reader echoes itself ("entry: -78", "entry:
// empty"; not when a push took it); the message when the message line was
// written; then each state of the window that differs from before the
// event ("second functions on", "radians", "panels shown", "level labels
// shown", "menu bar hidden").  "" for nothing.  A "Ready" written over
// "Ready" is no news and is not said; every other write is, a repeated
// error too.  The second functions are told when Shift goes up, against
// how they were before it went down: Shift with a key toggles them twice
// and says nothing.
struct SpokenState {
  std::int16_t depth = 0;
  std::vector<double> values;
  std::string level1;
  std::uint64_t messageGeneration = 0;
  std::string message;
  std::string entry;
  bool second = false, radians = false, panels = false, labels = false, menus = false;
};
// Also starts the next event's record of what a stroke echoed or moved to.
SpokenState TakeSpokenState(Calc& calc);
std::string Announcement(const SpokenState& before, Calc& after);

}  // namespace quorvel
