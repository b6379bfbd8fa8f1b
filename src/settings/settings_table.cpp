/*
 * Turns each setting into its stored text and back, and moves it between its Calc member and its
 * control in the options dialog. Every row of the table is built by one of two helpers: an on/off
 * row carries a pointer to its bool member, while any other row carries four functions that read,
 * write, fill and take it. Reading replaces text it cannot use with a fallback instead of
 * reporting it. Taking a value from the dialog can refuse it, which here only the stack size does.
 * The functions share no state beyond the Calc they are given.
 */
#include "settings/settings_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/calc.h"
#include "core/menu_bar.h"
#include "core/number_text.h"
#include "core/paste_separators.h"
#include "core/stack_display.h"

namespace quorvel {

namespace {

// The limit holds for the dialog alone; ReadStackHeight takes heights up to 2047 from the store.
constexpr int kLargestStack = 1024;

Form& Dialog(Calc& calc) {
  return calc.frmoptions;
}

// Keeps the row and the caption in step. A row outside the list selects nothing and empties the
// caption: with ten items, row 9 is chosen but row 10 gives listIndex -1.
void Choose(Control& combo, int row) {
  if (row >= 0 && row < static_cast<int>(combo.items.size())) {
    combo.listIndex = row;
    combo.caption = combo.items[static_cast<std::size_t>(row)];
  } else {
    combo.listIndex = -1;
    combo.caption.clear();
  }
}

// ---- PasteDelimeter -------------------------------------------------------

// A stored text that names none of the separators is the separator itself.
void ReadSeparator(Calc& calc, const std::string& text) {
  // The first row that matches wins. An empty text is compared with the stored names only, so a
  // blank alsoRead entry cannot claim it.
  for (const PasteSeparator& s : kPasteSeparators) {
    if (text == s.stored || (!text.empty() && (text == s.alsoRead[0] || text == s.alsoRead[1]))) {
      calc.PasteDelimeter = s.character;
      return;
    }
  }
  calc.PasteDelimeter = text;
}

// The row is used as an index without a check, so PasteSeparatorRow has to answer a valid one
// whatever PasteDelimeter holds.
std::string WriteSeparator(const Calc& calc) {
  return std::string(kPasteSeparators[PasteSeparatorRow(calc.PasteDelimeter)].stored);
}

void FillSeparator(Calc& calc) {
  Choose(Dialog(calc)["cmbdelimeter"], static_cast<int>(PasteSeparatorRow(calc.PasteDelimeter)));
}

// The row is looked up directly in kPasteSeparators, so the combo's items must stand in that
// table's order. With no row chosen (-1) the separator stays as it was.
bool TakeSeparator(Calc& calc) {
  const int row = Dialog(calc)["cmbdelimeter"].listIndex;
  if (row >= 0 && row < static_cast<int>(kPasteSeparators.size()))
    calc.PasteDelimeter = kPasteSeparators[static_cast<std::size_t>(row)].character;
  return true;
}

// ---- AngleMode ------------------------------------------------------------

void ReadAngleMode(Calc& calc, const std::string& text) {
  // Radians is what remains for any text other than the five exact spellings below, an empty text
  // included. WriteAngleMode writes "Degrees", one of the five, so the mode survives a save and a
  // load.
  calc.RadiansMode = 1;
  for (std::string_view degrees : {"Deg", "deg", "DEG", "Degrees", "DEGREES"})
    if (text == degrees) calc.RadiansMode = 0;
}

std::string WriteAngleMode(const Calc& calc) {
  return calc.RadiansMode == 0 ? "Degrees" : "Radians";
}

void FillAngleMode(Calc& calc) {
  Dialog(calc)["optradians"].checked = calc.RadiansMode != 0;
  Dialog(calc)["optdegrees"].checked = calc.RadiansMode == 0;
}

bool TakeAngleMode(Calc& calc) {
  // Only the degrees button is read; the radians button counts as its opposite.
  calc.RadiansMode = Dialog(calc)["optdegrees"].checked ? 0 : 1;
  ShowAngleMode(calc);
  return true;
}

// ---- StackHeight ----------------------------------------------------------

void ReadStackHeight(Calc& calc, const std::string& text) {
  std::optional<std::int16_t> v = ParseInt16(text);
  // Heights 1 to 2047 are kept. Text that does not parse, and numbers outside that range such as
  // "0" or "2048", become 50.
  calc.stack.SetHeight(v && *v > 0 && *v < 2048 ? *v : 50);
}

std::string WriteStackHeight(const Calc& calc) {
  return std::to_string(calc.stack.Height());
}

// Fills the box when the dialog is filled, and puts the current height back after a refused entry.
void FillStackSize(Calc& calc) {
  Dialog(calc)["txtstacksize"].caption = PaddedText(static_cast<long long>(calc.stack.Height()));
}

void RefuseStackSize(Calc& calc) {
  MessageBoxRequest box;
  // The lower bound is read from DisplayRows, but the 1024 is plain text here and must be changed
  // together with kLargestStack.
  box.text = "Stack Size must be between " + PaddedText(static_cast<long long>(calc.DisplayRows)) +
             " and 1024 Entries!";
  box.title = "Invalid Stack Size";
  box.buttons = MsgButtons::OKCancel;
  box.icon = MsgIcon::Exclamation;
  calc.platform.ShowMessage(box);
  FillStackSize(calc);
}

bool TakeStackSize(Calc& calc) {
  // Stays empty when the text is no number, which the test below treats like a value out of range.
  std::optional<std::int16_t> n;
  if (std::optional<double> value = ParseNumber(TrimSpaces(Dialog(calc)["txtstacksize"].caption)))
    n = RoundToInt16(*value);
  // Both bounds are allowed: if DisplayRows were 8, then 8 and 1024 would pass while 7 and 1025
  // would be refused. The refusal comes before anything in the stack changes.
  if (!n || *n > kLargestStack || *n < calc.DisplayRows) {
    RefuseStackSize(calc);
    return false;
  }
  // An unchanged height skips both the resize and the rebuilding of the list.
  if (*n != calc.stack.Height()) {
    // Also brings the undo snapshot within the new capacity, so that Undo
    // can never restore a depth the stack no longer has.
    calc.stack.SetHeight(*n);
    RefreshStack(calc, Redraw::Rebuild);
  }
  return true;
}

// ---- FixDigits ------------------------------------------------------------

// Only texts that sort after "0" are taken as digits: that keeps out the
// empty text, "0" itself and anything that starts with a sign or a space.
void ReadFixDigits(Calc& calc, const std::string& text) {
  // "4" gives 4, while "-2" sorts before "0" and gives 0 without being parsed. Text that passes
  // the comparison but does not parse also ends as 0, through value_or.
  calc.FixDigits = text > std::string("0") ? ParseInt16(text).value_or(0) : 0;
}

std::string WriteFixDigits(const Calc& calc) {
  return std::to_string(calc.FixDigits);
}

// Digits beyond the list (only from a hand-edited store) select no row,
// and OK then keeps them.
void FillFixDigits(Calc& calc) {
  Choose(Dialog(calc)["cmbfixdigits"], calc.FixDigits);
}

bool TakeFixDigits(Calc& calc) {
  // The row index is the digit count it shows.
  const Control& combo = Dialog(calc)["cmbfixdigits"];
  const int digits = combo.listIndex;
  // No chosen row (-1) fails the first test, so the present digit count stays. An unchanged count
  // causes no redraw.
  if (digits >= 0 && digits < static_cast<int>(combo.items.size()) && digits != calc.FixDigits) {
    // Set before the two calls below, so that both find the new count.
    calc.FixDigits = static_cast<std::int16_t>(digits);
    RefreshStack(calc, Redraw::InPlace);
    ShowFixLabel(calc);
  }
  return true;
}

// ---- the table ------------------------------------------------------------

constexpr Setting Flag(std::string_view name, std::string_view defaultText, bool Calc::*flag,
                       std::string_view control, bool exitChoice = false,
                       void (*show)(Calc&) = nullptr) {
  // read, write, fill and ok stay null in such a row, so code walking the table must look at flag
  // before calling any of them.
  Setting s;
  s.name = name;
  s.defaultText = defaultText;
  s.flag = flag;
  s.control = control;
  s.show = show;
  s.exitChoice = exitChoice;
  return s;
}

constexpr Setting Other(std::string_view name, std::string_view defaultText,
                        void (*read)(Calc&, const std::string&), std::string (*write)(const Calc&),
                        std::string_view control, void (*fill)(Calc&), bool (*ok)(Calc&),
                        OkStep step = OkStep::BeforeCapacity) {
  // flag and show stay null here, and exitChoice stays false. A row of this kind that has to show
  // its change in the window does so in its own ok function, as TakeAngleMode does.
  Setting s;
  s.name = name;
  s.defaultText = defaultText;
  s.read = read;
  s.write = write;
  s.control = control;
  s.fill = fill;
  s.ok = ok;
  s.step = step;
  return s;
}

constexpr bool kExitChoice = true;

// The step matters only for OK. A refused StackHeight leaves FixDigits as it was, because that row
// is marked AfterCapacity, while the separator and angle mode are BeforeCapacity. The array's size
// is deduced, so a new row needs no count changed.
constexpr std::array kSettings = {
    Flag("Showmenus", "True", &Calc::Showmenus, "chkshowmenu", false, ShowMenuBar),
    Other("PasteDelimeter", "Space", ReadSeparator, WriteSeparator, "cmbdelimeter", FillSeparator,
          TakeSeparator),
    Other("AngleMode", "Degrees", ReadAngleMode, WriteAngleMode, "optdegrees", FillAngleMode,
          TakeAngleMode),
    Other("StackHeight", "50", ReadStackHeight, WriteStackHeight, "txtstacksize", FillStackSize,
          TakeStackSize, OkStep::Capacity),
    Flag("BeeponError", "True", &Calc::BeeponError, "chkbeeponerrors"),
    Flag("SaveOnExit", "False", &Calc::SaveOnExit, "chksavesettings", kExitChoice),
    Flag("PromptOnExit", "False", &Calc::PromptOnExit, "chkpromptonexit", kExitChoice),
    Flag("SaveStackonExit", "False", &Calc::SaveStackonExit, "chksavestack", kExitChoice),
    Other("FixDigits", "0", ReadFixDigits, WriteFixDigits, "cmbfixdigits", FillFixDigits,
          TakeFixDigits, OkStep::AfterCapacity),
    Flag("ShowStackLabels", "False", &Calc::ShowStackLabels, "chkstacknums", false,
         LayOutStackLabels),
    Flag("SaveVarsOnExit", "True", &Calc::SaveVarsOnExit, "chksavevars", kExitChoice),
};

}  // namespace

std::span<const Setting> AllSettings() {
  // The span points at an array that lives as long as the program, so callers may keep it.
  return kSettings;
}

}  // namespace quorvel
