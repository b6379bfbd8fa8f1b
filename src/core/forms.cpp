// The designed state of the three windows: every control at its place.
#include <span>
#include <string>

#include "core/calc.h"
#include "core/paste_separators.h"
#include "core/stack_display.h"

namespace quorvel {

namespace {

// Fills in what nearly every control needs and leaves the rest of Control at its defaults, so
// callers add the container, font, spoken name and styling afterwards. The strings come by value
// and are moved in, which suits both a literal and a name built on the spot, such as
// "lblstacknums(0)".
Control Make(ControlKind kind, std::string name, std::string caption, int left, int top, int width,
             int height, bool visible = true) {
  Control c;
  c.kind = kind;
  c.name = std::move(name);
  c.caption = std::move(caption);
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.visible = visible;
  return c;
}

// One control of a window as designed: its place, and what a screen reader
// calls it and adds about it.
struct ControlRow {
  // Decides what a click does before the command runs: ClickState flips a CheckBox, and for an
  // OptionButton it first clears the others with the same container.
  ControlKind kind;
  // Must be unique within its window, where Find looks it up, but may recur in another: the main
  // window and the options dialog each have a Frame1 and a lbldeg. It is also the key that Click
  // passes to Calc::Run, bare for the main window and as "frmoptions.btnok" for a dialog, so a
  // rename has to reach the commands too.
  const char* name;
  // For a text box or drop-down this is the starting text, which SetText and ChooseItem later
  // replace. A side panel's caption is also quoted when a click is refused, as in "the Variables
  // panel is not in view".
  const char* caption;
  // Unreachable follows this name outwards until Find answers nullptr: mnutoolsfraction leads to
  // mnutoolsfunctions and then to mnutools, and a hidden or disabled one on the way blocks the
  // click. A misspelt name ends that walk early, so the control would count as reachable. For
  // option buttons the container is also the group.
  const char* container;  // "" for the client area, else its frame or menu
  // Measured from the container's corner, or from the window's when there is none. In the options
  // dialog, chksavevars at left 420 inside a frame at left 60 comes to 480, in line with the check
  // boxes placed on the dialog itself. Menus and their items carry zeros.
  int left, top, width, height;
  // The starting state only. A hidden control is still part of the form and Find still returns it,
  // but Click refuses it with "it is hidden".
  bool visible;
  // What a screen reader calls a control whose caption is a symbol or an
  // abbreviation ("" the caption); the caption itself is then said as its
  // description.
  const char* spokenName;
  // What the control does, where its caption says little by itself.
  const char* description;
  // The few controls drawn unlike the rest.
  void (*style)(Control&) = nullptr;
};

// These name the visibility column of the tables, where a bare true or false among the numbers
// would be hard to read.
constexpr bool kShown = true, kHidden = false;

// Locked but not disabled: SetText leaves a locked box alone, yet the line can still hold the
// focus, and KeyStroke then treats Enter as a click on btnenter.
void MessageLine(Control& c) {
  c.font.points = 8.25;
  c.locked = true;
  c.back = Rgb{192, 192, 192};
  c.fore = Rgb{0, 0, 192};
}

// The row height has to equal the 180 step between the level labels in BuildMainWindow. Six rows
// take 1080 of the list's 1104, and the sixth starts at 360 + 5 * 180 = 1260, which is the top of
// the "1:" label.
void StackListStyle(Control& c) {
  c.back = Rgb{255, 255, 255};
  c.fore = Rgb{64, 0, 64};
  // One row per level label, so that "1:" stands beside level 1 and six
  // rows fill the list.
  c.rowHeight = 180;
}

// Disabled as well as locked, unlike the message line, so FocusControl passes it over. KeyStroke
// hands typed characters to the KeyPress hook, not to a focused text box.
void EntryLine(Control& c) {
  c.font.points = 8.25;
  c.enabled = false;
  c.locked = true;
  c.fore = Rgb{64, 64, 64};
}

// For these labels being visible is the message. SecondFunctionsShown reads the visible flag of
// lblfunction to learn whether the second functions are on, so that flag is program state and not
// just decoration.
void IndicatorStyle(Control& c) {
  c.border = true;
  c.align = Align::Center;
}

// Changes the size alone and keeps the face that AddRows gave, whereas VariableNames replaces the
// whole font.
void SmallFont(Control& c) {
  c.font.points = 8.25;
}

void VariableNames(Control& c) {
  c.font = FontSpec{"Arial Narrow", 7.5, true, false};
}

// A click does not flip the state of such a menu item by itself: ClickState acts on check boxes
// and option buttons only, so the click just runs the item's command.
void CheckMark(Control& c) {
  c.checkMark = true;
}

// Appends one Control per row in table order, so moving a row changes what is drawn over what.
// `font` is the window's common font, given to every row before its own style is applied.
void AddRows(Form& f, std::span<const ControlRow> rows, const FontSpec& font = FontSpec{}) {
  for (const ControlRow& r : rows) {
    // Name and caption become std::string in this call, so a row without a caption must hold ""
    // and not a null pointer.
    Control c = Make(r.kind, r.name, r.caption, r.left, r.top, r.width, r.height, r.visible);
    c.container = r.container;
    c.font = font;
    c.accessibleName = r.spokenName;
    c.description = r.description;
    // Runs after the other assignments so that a style can override them: frameonexit first gets
    // the dialog's MS Sans Serif 8.25 and ends up with Arial 7.5. Called before the font is
    // assigned, the style's font would be lost.
    if (r.style != nullptr) r.style(c);
    f.Add(std::move(c));
  }
}

using K = ControlKind;

// The main window's controls above the level labels, then the rest, in
// the order they are declared (which is the order they are drawn in).
// The second functions share their partners' places.  A pi button's
// caption is the Greek letter in UTF-8.
const ControlRow kMainTop[] = {
    {K::TextBox, "txterror", "Ready", "", 60, 60, 2772, 315, kShown, "message line", "message line",
     MessageLine},
    {K::ListBox, "lststack", "", "", 240, 360, 2592, 1104, kShown, "stack", "stack, level 1 last",
     StackListStyle},
};

// Where two controls share a place, as btnsin and btnasin do at 60, 3360, just one starts shown.
// btnclear and btnexit are 672 high to span two rows of keys: 4080 + 672 = 4752, the same bottom
// edge as 4440 + 312. The top-level menus start hidden, so a click on mnueditcopy is refused until
// mnuedit shows, although the item itself is marked shown.
const ControlRow kMainRest[] = {
    {K::TextBox, "txtStatus", "Text1", "", 60, 1500, 2772, 324, kShown, "entry line", "entry line",
     EntryLine},
    {K::Label, "lbldeg", "DEG", "", 60, 1860, 615, 255, kShown, "degrees", "angles in degrees",
     IndicatorStyle},
    {K::Label, "lblrad", "RAD", "", 60, 1860, 615, 255, kHidden, "radians", "angles in radians",
     IndicatorStyle},
    {K::Label, "lblfix", "FIX: ", "", 720, 1860, 615, 255, kHidden, "", "decimals fixed",
     IndicatorStyle},
    {K::Label, "lblfunction", "2nd", "", 1380, 1860, 615, 255, kHidden, "second functions",
     "second functions are on", IndicatorStyle},
    {K::Button, "btnfunctions", "FCN->", "", 2160, 1860, 672, 312, kShown, "",
     "show or hide the variables and functions panels"},
    {K::Button, "Command1", "stack", "", 2160, 1860, 672, 312, kHidden, "stack dump", "stack dump"},
    {K::Button, "btntorad", "->Rad", "", 60, 2280, 552, 312, kShown, "to radians",
     "convert degrees to radians"},
    {K::Button, "btntodeg", "->Deg", "", 720, 2280, 552, 312, kShown, "to degrees",
     "convert radians to degrees"},
    {K::Button, "btnabout", "&About...", "", 1440, 2280, 1392, 312, kShown, "", ""},
    {K::Button, "btnoptions", "Options...", "", 1440, 2280, 1392, 312, kHidden, "", ""},
    {K::Button, "btnsquare", "x^2", "", 60, 2640, 492, 312, kShown, "square", "square"},
    {K::Button, "btnsqrt", "sqrt", "", 660, 2640, 492, 312, kShown, "square root", "square root"},
    {K::Button, "btnswap", "&swap", "", 1260, 2640, 492, 312, kShown, "", ""},
    {K::Button, "btnangle", "Rad/Deg", "", 1920, 2640, 912, 312, kShown, "degrees or radians",
     "switch between degrees and radians"},
    {K::Button, "btnnatlog", "Ln", "", 60, 3000, 432, 312, kShown, "natural logarithm",
     "natural logarithm"},
    {K::Button, "btnexp", "e^x", "", 60, 3000, 432, 312, kHidden, "e to the power x",
     "e to the power x"},
    {K::Button, "btnlog", "Log", "", 600, 3000, 432, 312, kShown, "common logarithm",
     "decimal logarithm"},
    {K::Button, "btn10x", "10^x", "", 600, 3000, 432, 312, kHidden, "ten to the power x",
     "ten to the power x"},
    {K::Button, "btnpower", "Y^X", "", 1140, 3000, 432, 312, kShown, "y to the power x",
     "y to the power x"},
    {K::Button, "btnxrooty", "xrty", "", 1140, 3000, 432, 312, kHidden, "x-th root of y",
     "x-th root of y"},
    {K::Button, "btninvert", "1/X", "", 1680, 3000, 492, 312, kShown, "reciprocal", "reciprocal"},
    {K::Button, "btnfix", "FI&X", "", 2280, 3000, 552, 312, kShown, "fix decimals",
     "fix the number of decimals shown"},
    {K::Button, "btnsin", "sin", "", 60, 3360, 432, 312, kShown, "sine", ""},
    {K::Button, "btnasin", "asin", "", 60, 3360, 432, 312, kHidden, "arcsine", ""},
    {K::Button, "btncos", "cos", "", 600, 3360, 432, 312, kShown, "cosine", ""},
    {K::Button, "btnacos", "acos", "", 600, 3360, 432, 312, kHidden, "arccosine", ""},
    {K::Button, "btntan", "tan", "", 1140, 3360, 432, 312, kShown, "tangent", ""},
    {K::Button, "btnatan", "atan", "", 1140, 3360, 432, 312, kHidden, "arctangent", ""},
    {K::Button, "btnenter", "ENTER", "", 1680, 3360, 1152, 312, kShown, "enter",
     "push the entry line onto the stack"},
    {K::Button, "btnpi", "\xCF\x80", "", 60, 3720, 432, 312, kShown, "pi", "push pi", SmallFont},
    {K::Button, "btnsign", "+/-", "", 600, 3720, 432, 312, kShown, "change sign", "change sign"},
    {K::Button, "btneex", "EEX", "", 1140, 3720, 432, 312, kShown, "enter exponent",
     "exponent mark"},
    {K::Button, "btnback", "<--", "", 1680, 3720, 492, 312, kShown, "backspace or drop",
     "backspace, or drop level 1 or the selected rows"},
    {K::Button, "btnundo", "Undo", "", 2280, 3720, 552, 312, kShown, "",
     "undo, or redo what undo took back"},
    {K::Button, "btnnumber(7)", "7", "", 60, 4080, 432, 312, kShown, "", ""},
    {K::Button, "btnnumber(8)", "8", "", 600, 4080, 432, 312, kShown, "", ""},
    {K::Button, "btnnumber(9)", "9", "", 1140, 4080, 432, 312, kShown, "", ""},
    {K::Button, "btndivide", "/", "", 1680, 4080, 492, 312, kShown, "divide", "divide"},
    {K::Button, "btnclear", "&clear", "", 2280, 4080, 552, 672, kShown, "", ""},
    {K::Button, "btnnumber(4)", "4", "", 60, 4440, 432, 312, kShown, "", ""},
    {K::Button, "btnnumber(5)", "5", "", 600, 4440, 432, 312, kShown, "", ""},
    {K::Button, "btnnumber(6)", "6", "", 1140, 4440, 432, 312, kShown, "", ""},
    {K::Button, "btntimes", "X", "", 1680, 4440, 492, 312, kShown, "multiply", "multiply"},
    {K::Button, "btnnumber(1)", "1", "", 60, 4800, 432, 312, kShown, "", ""},
    {K::Button, "btnnumber(2)", "2", "", 600, 4800, 432, 312, kShown, "", ""},
    {K::Button, "btnnumber(3)", "3", "", 1140, 4800, 432, 312, kShown, "", ""},
    {K::Button, "btnminus", "-", "", 1680, 4800, 492, 312, kShown, "subtract", "subtract"},
    {K::Button, "btnexit", "Exit", "", 2280, 4800, 552, 672, kShown, "", ""},
    {K::Button, "btnnumber(0)", "0", "", 60, 5160, 432, 312, kShown, "", ""},
    {K::Button, "btndot", ".", "", 600, 5160, 432, 312, kShown, "decimal point", "decimal point"},
    {K::Button, "btnspace", "Spc", "", 1140, 5160, 432, 312, kShown, "space",
     "separate values on the entry line"},
    {K::Button, "btnplus", "+", "", 1680, 5160, 492, 312, kShown, "add", "add"},
    {K::Frame, "Frame2", "Variables", "", 2940, 60, 1452, 2832, kShown, "", ""},
    {K::ComboBox, "cmbvars", "", "Frame2", 120, 240, 1152, 264, kShown, "variable",
     "variable names", VariableNames},
    {K::Button, "btntypevar1", "Type", "Frame2", 60, 600, 612, 372, kShown, "type variable",
     "type the chosen variable's name on the entry line"},
    {K::Button, "btnclearvar1", "Clear", "Frame2", 720, 600, 612, 372, kShown, "clear variable",
     "remove the chosen variable"},
    {K::Button, "btnentervar1", "Enter", "Frame2", 60, 1020, 612, 372, kShown, "enter variable",
     "push the chosen variable's value"},
    {K::Button, "btnstore", "Store", "Frame2", 720, 1020, 612, 372, kShown, "store variable",
     "store level 1 under the name on the entry line or the chosen name"},
    {K::Button, "btnclear_all_vars", "Clear All", "Frame2", 180, 1440, 1032, 372, kShown,
     "clear all variables", "remove all variables"},
    {K::Button, "btnsavevars", "Save To File", "Frame2", 180, 1860, 1032, 372, kShown,
     "save variables to file", ""},
    {K::Button, "btnloadvars", "Load From File", "Frame2", 180, 2280, 1032, 372, kShown,
     "load variables from file", ""},
    {K::Frame, "Frame1", "Functions", "", 2940, 3000, 1452, 2472, kShown, "", ""},
    {K::Button, "btntofrac", "->Fraction", "Frame1", 180, 300, 1032, 372, kShown, "to fraction",
     "show as a fraction"},
    {K::Button, "btnquadratic", "Quadratic", "Frame1", 180, 720, 1032, 372, kShown,
     "quadratic roots", ""},
    {K::Button, "btninterpolate", "Interpolate", "Frame1", 180, 1140, 1032, 372, kShown, "", ""},
    {K::Button, "btncombin", "n[C]", "Frame1", 120, 1560, 552, 372, kShown, "n choose k",
     "combinations of n things k at a time"},
    {K::Button, "btnpermute", "n[P]", "Frame1", 720, 1560, 552, 372, kShown, "k-permutations of n",
     "permutations of n things k at a time"},
    {K::Button, "btnfactorial", "!", "Frame1", 120, 1980, 552, 372, kShown, "factorial",
     "factorial"},
    {K::Button, "btnaverage", "AVG", "Frame1", 720, 1980, 552, 372, kShown, "total and average",
     "total and average"},
    {K::Menu, "mnufile", "&File", "", 0, 0, 0, 0, kHidden, "", ""},
    {K::MenuItem, "mnuabout", "&About", "mnufile", 0, 0, 0, 0, kShown, "", ""},
    {K::MenuItem, "mnuhelp", "&Help", "mnufile", 0, 0, 0, 0, kShown, "", ""},
    {K::MenuItem, "mnufileexit", "E&xit", "mnufile", 0, 0, 0, 0, kShown, "", ""},
    {K::Menu, "mnuedit", "&Edit", "", 0, 0, 0, 0, kHidden, "", ""},
    {K::MenuItem, "mnueditselall", "Select &All", "mnuedit", 0, 0, 0, 0, kShown, "", ""},
    {K::MenuItem, "mnueditcopy", "&Copy", "mnuedit", 0, 0, 0, 0, kShown, "", ""},
    {K::MenuItem, "mnueditpaste", "&Paste", "mnuedit", 0, 0, 0, 0, kShown, "", ""},
    {K::MenuItem, "mnueditcut", "Cu&t", "mnuedit", 0, 0, 0, 0, kShown, "", ""},
    {K::Menu, "mnutools", "Tools", "", 0, 0, 0, 0, kHidden, "", ""},
    {K::Menu, "mnutoolsfunctions", "Functions", "mnutools", 0, 0, 0, 0, kShown, "", ""},
    {K::MenuItem, "mnutoolsfraction", "ToFraction", "mnutoolsfunctions", 0, 0, 0, 0, kShown, "",
     ""},
    {K::MenuItem, "mnutoolsaverage", "Average", "mnutoolsfunctions", 0, 0, 0, 0, kShown, "", ""},
    {K::MenuItem, "mnutoolsinterpolate", "Interpolate", "mnutoolsfunctions", 0, 0, 0, 0, kShown, "",
     ""},
    {K::MenuItem, "mnutoolscombine", "Combinations", "mnutoolsfunctions", 0, 0, 0, 0, kShown, "",
     ""},
    {K::MenuItem, "mnutoolspermute", "Permute", "mnutoolsfunctions", 0, 0, 0, 0, kShown, "", ""},
    {K::MenuItem, "mnutoolsfactorial", "Factorial", "mnutoolsfunctions", 0, 0, 0, 0, kShown, "",
     ""},
    {K::MenuItem, "mnutoolsquadratic", "Quadratic", "mnutoolsfunctions", 0, 0, 0, 0, kShown, "",
     ""},
    {K::MenuItem, "mnusecond", "2nd Function", "mnutools", 0, 0, 0, 0, kShown, "", "", CheckMark},
    {K::MenuItem, "mnuoptions", "&Options", "mnutools", 0, 0, 0, 0, kShown, "", ""},
};

// Used by the "On Exit" frame alone; the dialog's other frames keep the common font passed to
// AddRows.
void SmallFrameFont(Control& c) {
  c.font = FontSpec{"Arial", 7.5};
}

// Give this to one button per frame at most, because nothing clears the others while the window is
// being built; ClickState does that only once a button is chosen. Here degrees starts chosen and
// radians does not.
void ChosenAtFirst(Control& c) {
  c.checked = true;
}

// The row index is the digit count it shows.
void FixDigitRows(Control& c) {
  // The bound is inclusive, giving sixteen rows, 0 to 15. Starting at any other number would break
  // the match between row and digit count, and ChooseItem clears the choice for a row beyond the
  // last.
  for (int i = 0; i <= 15; ++i) c.items.push_back(std::to_string(i));
}

// Rows follow the order of kPasteSeparators, so a chosen listIndex is also an index into that
// table; sorting or filtering the rows here would break the match.
void SeparatorRows(Control& c) {
  for (const PasteSeparator& s : kPasteSeparators) c.items.emplace_back(s.row);
}

// The options dialog is modeless, so DialogKeyButton answers Enter with the default button even
// when another button has the focus.
void PressedByEnter(Control& c) {
  c.isDefault = true;
}

// Esc in a modeless dialog has no fallback: DialogKeyButton returns the cancel button or nothing,
// so without this mark Esc would do nothing in the options dialog.
void PressedByEsc(Control& c) {
  c.isCancel = true;
}

// The options dialog's controls.  Its check boxes and option buttons are
// too narrow for their own captions: the label beside each one names it.
// Three boxes stand on the dialog itself over the "On Exit" frame.
const ControlRow kOptionsRows[] = {
    {K::Frame, "frameonexit", "On Exit", "", 60, 60, 2412, 1692, kShown, "", "", SmallFrameFont},
    {K::Label, "Label4", "Prompt ", "frameonexit", 780, 360, 732, 252, kShown, "", ""},
    {K::Label, "Label3", "Save Stack Values", "frameonexit", 780, 660, 1452, 312, kShown, "", ""},
    {K::Label, "Label1", "Save Settings", "frameonexit", 780, 1020, 1152, 252, kShown, "", ""},
    {K::CheckBox, "chksavevars", "", "frameonexit", 420, 1380, 192, 192, kShown, "",
     "Save Variables"},
    {K::Label, "Label6", "Save Variables", "frameonexit", 780, 1380, 1212, 252, kShown, "", ""},
    {K::CheckBox, "chkpromptonexit", "", "", 480, 360, 192, 252, kShown, "", "Prompt"},
    {K::CheckBox, "chksavestack", "", "", 480, 720, 192, 192, kShown, "", "Save Stack Values"},
    {K::CheckBox, "chksavesettings", "", "", 480, 1080, 192, 192, kShown, "", "Save Settings"},
    {K::Frame, "frmgeneral", "General", "", 2820, 60, 2412, 1512, kShown, "", ""},
    {K::CheckBox, "chkbeeponerrors", "", "frmgeneral", 420, 300, 192, 192, kShown, "",
     "Beep on Errors"},
    {K::Label, "Label2", "Beep on Errors", "frmgeneral", 840, 300, 1212, 312, kShown, "", ""},
    {K::CheckBox, "chkshowmenu", "", "frmgeneral", 420, 660, 192, 192, kShown, "", "Show Menu Bar"},
    {K::Label, "Label5", "Show Menu Bar", "frmgeneral", 840, 660, 1272, 252, kShown, "", ""},
    {K::CheckBox, "chkstacknums", "", "frmgeneral", 420, 1020, 192, 192, kShown, "",
     "Show Stack Labels"},
    {K::Label, "lblstacknumbers", "Show Stack Labels", "frmgeneral", 840, 1020, 1452, 192, kShown,
     "", ""},
    {K::Frame, "framecalcs", "Startup", "", 60, 2040, 3192, 1392, kShown, "", ""},
    {K::Label, "lbldig2", "Display Digits:", "framecalcs", 300, 300, 1212, 252, kShown, "", ""},
    {K::ComboBox, "cmbfixdigits", "", "framecalcs", 300, 600, 552, 288, kShown, "",
     "Display Digits", FixDigitRows},
    {K::Frame, "frameangle", "Angle Mode:", "framecalcs", 1620, 300, 1152, 792, kShown, "", ""},
    {K::OptionButton, "optdegrees", "", "frameangle", 120, 240, 192, 192, kShown, "", "Degrees",
     ChosenAtFirst},
    {K::Label, "lbldeg", "Degrees", "frameangle", 360, 240, 672, 192, kShown, "", ""},
    {K::OptionButton, "optradians", "", "frameangle", 120, 480, 192, 192, kShown, "", "Radians"},
    {K::Label, "lblrads", "Radians", "frameangle", 360, 480, 672, 192, kShown, "", ""},
    {K::Frame, "framestack", "Stack Size", "", 3600, 2040, 1632, 1392, kShown, "", ""},
    {K::TextBox, "txtstacksize", "", "framestack", 180, 240, 1092, 312, kShown, "", "Stack Size"},
    {K::Label, "Label7", "(Max 1024 )", "framestack", 180, 600, 1272, 252, kShown, "", ""},
    {K::Frame, "Frame1", "Pasting and Exporting", "", 60, 3660, 3132, 1092, kShown, "", ""},
    {K::Label, "Label8", "Separate Stack Values using:", "Frame1", 420, 300, 2172, 312, kShown, "",
     ""},
    {K::ComboBox, "cmbdelimeter", "", "Frame1", 420, 540, 1092, 288, kShown, "",
     "Separate Stack Values using", SeparatorRows},
    {K::Button, "btnok", "OK", "", 3720, 3780, 1392, 372, kShown, "", "", PressedByEnter},
    {K::Button, "btncancel", "Cancel", "", 3720, 4320, 1392, 372, kShown, "", "", PressedByEsc},
};

}  // namespace

// Adds the controls in three batches: the message line and stack list, the computed level labels,
// then everything else. Keep that order, since it is also the drawing order.
void BuildMainWindow(Form& f) {
  // Starts from an empty form, so building again replaces the controls instead of adding a second
  // set. Texts, ticks and focus from before are dropped, and Control pointers taken earlier must
  // be looked up again.
  f = Form{};
  // SplitName supplies this same name for a control given without a form, and CloseForm builds the
  // command "maincalc.Close" from it.
  f.name = "maincalc";
  f.caption = "Quorvel v. 1.02";
  f.left = 5985;
  f.top = 2460;
  // Narrower than the left edge of the side panels, 2940, so Variables and Functions start out of
  // view and clicks on their controls are refused, although both frames are marked shown.
  f.width = 2910;
  f.height = 5895;
  // The sum covers the three batches added below; a new batch needs its own term.
  f.Reserve(std::size(kMainTop) + Calc::DisplayRows + std::size(kMainRest));
  AddRows(f, kMainTop);
  // Labels run from the bottom up because level 1 is the last row of the list. For i = 0 this
  // gives "lblstacknums(0)" with caption "1:" at top 1260, and for i = 5 "lblstacknums(5)" with
  // "6:" at 1260 - 900 = 360, level with the top of the list. The index in the name counts from 0,
  // the caption and spoken name from 1.
  for (int i = 0; i < Calc::DisplayRows; ++i) {
    Control label = Make(ControlKind::Label, "lblstacknums(" + std::to_string(i) + ")",
                         std::to_string(i + 1) + ":", 60, 1260 - 180 * i, 135, 210);
    label.font.points = 8.25;
    label.font.bold = true;
    label.align = Align::Right;
    label.autosize = true;
    // Each label is 210 high but only 180 from the next, so neighbours overlap by 30; an opaque
    // background could cover part of the adjoining number.
    label.transparent = true;
    label.accessibleName = "level " + std::to_string(i + 1);
    f.Add(label);
  }
  AddRows(f, kMainRest);
}

// Builds the dialog's designed state only: the check boxes start without their settings, and the
// digit and separator lists have rows but no row chosen here.
void BuildOptionsDialog(Form& f) {
  f = Form{};
  f.name = "frmoptions";
  f.caption = "Quorvel Options";
  f.left = 3900;
  f.top = 1785;
  f.width = 5625;
  f.height = 4860;
  // The dialog is not modal, so a close request runs the command "frmoptions.Close" and does not
  // press btncancel.
  f.closeBox = true;
  f.Reserve(std::size(kOptionsRows));
  // The font passed here reaches every row, and only rows whose style sets a font of its own
  // differ from it.
  AddRows(f, kOptionsRows, FontSpec{"MS Sans Serif", 8.25, false, false});
}

// Built by hand instead of from a table, since nearly every control here has its own mix of font,
// alignment and background.
void BuildAboutWindow(Form& f) {
  f = Form{};
  f.name = "frmabout";
  f.caption = "About Quorvel";
  f.left = 4245;
  f.top = 4140;
  f.width = 7335;
  f.height = 4950;
  // While this window is visible, OpenModal finds it, KeyStroke sends it every key, and Click
  // refuses controls of other windows, naming this window's caption in the reason.
  f.modal = true;
  f.Reserve(5);  // the picture, the three labels and the button below
  const FontSpec windowFont{"MS Sans Serif", 8.25, false, false};
  Control image = Make(ControlKind::Picture, "Image1", "", 180, 180, 915, 855);
  // The picture has no caption to be read out, so the description supplies its text.
  image.description = "Quorvel";
  f.Add(image);
  Control title = Make(ControlKind::Label, "Label1", "Quorvel Version 1.02", 1620, 180, 2475, 255);
  title.align = Align::Center;
  title.font = FontSpec{"Arial", 10.5, true, true};
  f.Add(title);
  Control date = Make(ControlKind::Label, "lbldate", "July 15, 1996", 1920, 780, 1815, 255);
  date.align = Align::Center;
  date.transparent = true;
  date.font = FontSpec{"MS Sans Serif", 8.25, true, true};
  f.Add(date);
  Control about = Make(ControlKind::Label, "lblabout",
                       "Quorvel is an RPN, multifunction  calculator that is designed for  power "
                       "users who need the functionality of scientific calculator on their "
                       "desktop.  ",
                       180, 1500, 6975, 915);
  about.transparent = true;
  about.font = windowFont;
  f.Add(about);
  Control ok = Make(ControlKind::Button, "btnok", "Alright, Already!", 2520, 4320, 2115, 495);
  ok.font = windowFont;
  // This mark is the way out by keyboard and title bar alike. There is no cancel button, so
  // DismissButton falls back on the default one for Esc and for a close request; without it both
  // would do nothing and the modal window would keep blocking the calculator.
  ok.isDefault = true;
  f.Add(ok);
}

}  // namespace quorvel
