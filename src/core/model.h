// The model of everything the user can see: the three windows with their
// controls and menus, and the stack list with its rows and selection.
//
// Commands change only this model and the calculator state; the Qt layer
// draws the model after each event and sends what the user does back as
// events (core/events.h).  Places and sizes are in twips, relative to the
// window's client area or, for a control inside a frame, to that frame.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvel {

enum class ControlKind {
  Button,
  Label,
  TextBox,
  ListBox,
  ComboBox,  // a drop-down list without typing
  Frame,
  CheckBox,
  OptionButton,
  Picture,
  Menu,  // a top-level menu or a submenu
  MenuItem,
};

enum class Align { Left, Center, Right };

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct FontSpec {
  std::string face = "Arial";
  double points = 6.75;
  bool bold = false;
  bool italic = false;
};

bool SameFont(const FontSpec& a, const FontSpec& b);

struct Control {
  std::string name;  // the form name: "btnenter", "btnnumber(7)"
  ControlKind kind = ControlKind::Button;
  std::string caption;    // caption, or the text of a text box
  std::string container;  // "" for the client area, else a frame or menu
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool enabled = true;
  bool checked = false;    // menu items, check boxes, option buttons
  bool checkMark = false;  // a menu item that shows a check mark, ticked or not
  bool locked = false;     // read-only text box
  bool border = false;     // single-border label
  bool transparent = false;
  bool autosize = false;
  bool isDefault = false;  // the button that Enter presses in a dialog
  bool isCancel = false;   // the button that Esc presses in a dialog
  Align align = Align::Left;
  FontSpec font;
  std::optional<Rgb> fore, back;
  std::vector<std::string> items;  // rows of a combo box
  int listIndex = -1;              // selected row of a combo box, -1 none
  int rowHeight = 0;               // a list's row height in twips, 0 the font's
  std::string description;         // what a cryptic caption does: spoken and shown as a tooltip
  std::string accessibleName;      // the screen reader's name where the caption is cryptic
};

// One top-level window.  Controls keep the order in which they were
// declared; menus and menu items keep their menu order.
class Form {
 public:
  std::string name;
  std::string caption;
  int left = 0, top = 0, width = 0, height = 0;  // outer size, twips
  bool loaded = false;
  bool visible = false;
  bool modal = false;
  bool closeBox = false;
  std::string focus;  // the control that has the focus, "" none
  // Bumped by each request to show the window, also while it is open: the
  // window then comes to the front and becomes the active one.
  std::uint64_t showRequests = 0;

  Control& Add(Control control);
  // Room for `count` controls in all, made before the first is added:
  // growing one by one would leave the heap holding the outgrown copies'
  // space for as long as the program runs.
  void Reserve(std::size_t count);
  Control* Find(std::string_view controlName);
  const Control* Find(std::string_view controlName) const;
  // For names the code knows exist.  A missing name is a programming
  // error: a debug build stops there, naming it; a release build answers
  // a scratch control rather than crashing.
  Control& operator[](std::string_view controlName);
  // The buttons that Enter and Esc press in a dialog (isDefault, isCancel),
  // or nullptr when the form has none.  The renderer reads them rather
  // than knowing any dialog's buttons by name.
  const Control* DefaultButton() const;
  const Control* CancelButton() const;
  const std::vector<Control>& Controls() const { return controls_; }
  // True while the form holds exactly the controls named, in that order: a
  // renderer that made its widgets from `names` can bring them up to date
  // instead of making them again.
  bool HoldsControls(const std::vector<std::string>& names) const;
  std::vector<Control>& Controls() { return controls_; }

 private:
  std::vector<Control> controls_;
  std::unordered_map<std::string, std::size_t> index_;
  Control scratch_;
};

// The font most of a form's controls use (menus aside): a window sets it
// once on its working area, so that those controls inherit it and only the
// others carry a font of their own.
FontSpec CommonFont(const Form& form);

// What changed in the stack list since the view last looked, so that the
// view can update a deep list row by row instead of rebuilding it.
struct ListChange {
  // Scoped, so that SetText names the change here and the event elsewhere.
  enum class Kind : std::uint8_t { Insert, Remove, SetText };
  using enum Kind;
  Kind kind;
  int row;
};

// The stack list `lststack`: rows of text with selected flags, the current
// row and the first visible row.
class StackList {
 public:
  static constexpr std::int16_t kVisibleRows = 6;

  int Count() const { return static_cast<int>(rows_.size()); }
  // A row given as a value is written out only when first read: a redraw of
  // every row (a new FIX mask, a loaded stack) then costs the rows someone
  // looks at, not the thousands below them.
  const std::string& Text(int row) const;
  // A copy of all rows, top first (for tests and dumps; the view reads
  // rows one at a time).
  std::vector<std::string> Rows() const;
  // Inline: the operations scan every row's flag on each command.
  bool Selected(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < selected_.size() &&
           selected_[static_cast<std::size_t>(row)] != 0;
  }
  int SelectedCount() const;
  int current = -1;  // the list's current row, -1 none
  int top = 0;       // first visible row
  int anchor = -1;   // where Shift+Up and Shift+Down extend the selection from

  void Clear();
  void Add(std::string text);  // append a row, unselected
  // Appends a row showing `value` under the FIX mask `digits`.
  void AddValue(double value, int digits);
  void Insert(int row, std::string text);  // rows from `row` on move down
  void Remove(int row);                    // rows below move up with their flags
  void SetText(int row, std::string text);
  // Makes a row show `value` under the mask `digits`; a row that shows the
  // same already is left alone.
  void SetValue(int row, double value, int digits);
  // Appends a note to a row's text (the function panel's "  <-  1/2",
  // "   <--x1"): the row then no longer shows its value alone, and the next
  // redraw of that row must rewrite it.
  void Annotate(int row, std::string_view note);
  bool Annotated(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < annotated_.size() &&
           annotated_[static_cast<std::size_t>(row)] != 0;
  }
  int AnnotatedCount() const { return annotatedCount_; }
  void SetSelected(int row, bool selected);
  void ClearSelection();
  void ScrollIntoView(int row);

  // Change journal.  `Reset` is set when the list was rebuilt or the
  // journal grew past the list's size; the view then redraws all rows.
  bool reset = true;
  std::vector<ListChange> changes;
  std::uint64_t selectionGeneration = 0;  // bumped by each change of flags
  void TakeChanges(bool& wasReset, std::vector<ListChange>& out);

 private:
  // A row's text, or the value it is to be written from.  `digits` is
  // kTextOnly for a row given as text; otherwise the row came from a value,
  // and `pending` says that its text is not written yet.
  struct Row {
    static constexpr int kTextOnly = std::numeric_limits<int>::min();
    std::string text;
    double value = 0;
    int digits = kTextOnly;
    bool pending = false;
  };
  static bool SameValue(const Row& row, double value, int digits);
  void Note(ListChange::Kind kind, int row);
  // A push on a full deep stack adds the last row and drops row 0; a deque
  // does both without moving the thousands of rows in between.  The flags
  // stay in a vector: they are scanned far more often than a row is
  // dropped, and moving them is a single memmove.
  mutable std::deque<Row> rows_;  // written out on the first read
  std::vector<char> selected_;
  int selectedCount_ = 0;
  std::vector<char> annotated_;
  int annotatedCount_ = 0;
};

}  // namespace quorvel
