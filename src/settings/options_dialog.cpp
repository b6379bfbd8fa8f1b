#include "settings/options_dialog.h"

#include <optional>
#include <string>

#include "core/calc.h"
#include "core/menu_bar.h"
#include "core/number_text.h"
#include "core/stack_display.h"
#include "core/stack_store.h"

namespace quorvel {

namespace {

constexpr int kLargestStack = 1024;
constexpr int kFixRows = 16;  // "0" to "15"

// cmbdelimeter's rows and the separators they stand for.
constexpr const char* kSeparators[] = {" ", "\r", "\t", ","};

void Choose(Control& combo, int row) {
  if (row >= 0 && row < static_cast<int>(combo.items.size())) {
    combo.listIndex = row;
    combo.caption = combo.items[static_cast<std::size_t>(row)];
  } else {
    combo.listIndex = -1;
    combo.caption.clear();
  }
}

int SeparatorRow(const std::string& separator) {
  if (separator == "\r") return 1;
  if (separator == " ") return 0;
  if (separator == "\t") return 2;
  return 3;
}

void RefuseStackSize(Calc& calc) {
  MessageBoxRequest box;
  box.text = "Stack Size must be between " + PaddedText(static_cast<long long>(calc.DisplayRows)) +
             " and 1024 Entries!";
  box.title = "Invalid Stack Size";
  box.buttons = MsgButtons::OKCancel;
  box.icon = MsgIcon::Exclamation;
  calc.platform.ShowMessage(box);
  calc.frmoptions["txtstacksize"].caption = PaddedText(static_cast<long long>(calc.stack.Height()));
}

std::optional<std::int16_t> ReadStackSize(const std::string& text) {
  std::optional<double> value = ParseNumber(TrimSpaces(text));
  if (!value) return std::nullopt;
  return RoundToInt16(*value);
}

}  // namespace

void FillOptions(Calc& calc) {
  Form& f = calc.frmoptions;
  f["chksavesettings"].checked = calc.SaveOnExit;
  f["chksavestack"].checked = calc.SaveStackonExit;
  f["chkpromptonexit"].checked = calc.PromptOnExit;
  f["chkbeeponerrors"].checked = calc.BeeponError;
  f["chkshowmenu"].checked = calc.Showmenus;
  f["chkstacknums"].checked = calc.ShowStackLabels;
  f["optradians"].checked = calc.RadiansMode != 0;
  f["optdegrees"].checked = calc.RadiansMode == 0;
  f["chksavevars"].checked = calc.SaveVarsOnExit;
  // Digits beyond the list (only from a hand-edited store) select no row,
  // and OK then keeps them.
  Choose(f["cmbfixdigits"], calc.FixDigits >= 0 && calc.FixDigits < kFixRows ? calc.FixDigits : -1);
  Choose(f["cmbdelimeter"], SeparatorRow(calc.PasteDelimeter));
  f["txtstacksize"].caption = PaddedText(static_cast<long long>(calc.stack.Height()));
}

void OpenOptions(Calc& calc) {
  Form& f = calc.frmoptions;
  if (!f.loaded) {
    f.loaded = true;
    FillOptions(calc);
  }
  f.visible = true;
  ++f.showRequests;
  FillOptions(calc);
}

void OptionsOk(Calc& calc) {
  Form& f = calc.frmoptions;
  calc.SaveOnExit = f["chksavesettings"].checked;
  calc.SaveStackonExit = f["chksavestack"].checked;
  calc.PromptOnExit = f["chkpromptonexit"].checked;
  calc.BeeponError = f["chkbeeponerrors"].checked;

  calc.Showmenus = f["chkshowmenu"].checked;
  ShowMenuBar(calc, !calc.Showmenus);

  const bool labels = f["chkstacknums"].checked;
  if (labels != calc.ShowStackLabels) SetStackLabels(calc, labels);

  calc.RadiansMode = f["optdegrees"].checked ? 0 : 1;
  ShowAngleMode(calc);

  calc.SaveVarsOnExit = f["chksavevars"].checked;

  const int separator = f["cmbdelimeter"].listIndex;
  if (separator >= 0 && separator < 4) calc.PasteDelimeter = kSeparators[separator];

  std::optional<std::int16_t> n = ReadStackSize(f["txtstacksize"].caption);
  if (!n || *n > kLargestStack || *n < calc.DisplayRows) {
    RefuseStackSize(calc);
    return;
  }
  if (*n != calc.stack.Height()) {
    // Also brings the undo snapshot within the new capacity, so that Undo
    // can never restore a depth the stack no longer has.
    calc.stack.SetHeight(*n);
    RefreshStack(calc, true);
  }

  const int digits = f["cmbfixdigits"].listIndex;
  if (digits >= 0 && digits < kFixRows && digits != calc.FixDigits) {
    calc.FixDigits = static_cast<std::int16_t>(digits);
    RefreshStack(calc, false);
    ShowFixLabel(calc);
  }

  f.visible = false;
  ShowReady(calc);
}

void OptionsCancel(Calc& calc) {
  calc.frmoptions.visible = false;
}

void UnloadOptions(Calc& calc) {
  calc.frmoptions.visible = false;
  calc.frmoptions.loaded = false;
}

}  // namespace quorvel
