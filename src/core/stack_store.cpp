#include "core/stack_store.h"

#include <algorithm>
#include <optional>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_display.h"
#include "core/undo.h"

namespace quorvel {

MsgAnswer ShowBox(Calc& calc, std::string text, MsgButtons buttons, MsgIcon icon) {
  return calc.platform.ShowMessage({std::move(text), kAppTitle, buttons, icon, 0});
}

void ShowError(Calc& calc, std::string_view text, Sound sound) {
  calc.Main("txterror").caption = std::string(text);
  ++calc.messageGeneration;
  if (sound == Sound::Beep && calc.BeeponError) calc.platform.Beep();
}

void ShowReady(Calc& calc) {
  calc.Main("txterror").caption = "Ready";
  ++calc.messageGeneration;
}

bool IsEntryChar(int code, bool allowMinus, bool allowDot, bool allowPlus, bool allowE) {
  if (code >= '0' && code <= '9') return true;
  if (code == '+') return allowPlus;
  if (code == '-') return allowMinus;
  if (code == '.') return allowDot;
  if (code == 'E' || code == 'e') return allowE;
  return false;
}

bool IsValidNumber(std::string_view text) {
  bool pointSeen = false, minusSeen = false, exponentSeen = false, openExponent = false;
  for (char ch : text) {
    int code = static_cast<unsigned char>(ch);
    if (!IsEntryChar(code, true, true, true, true)) return false;
    if (code != '-') openExponent = false;
    if (code == '.') {
      if (pointSeen) return false;
      pointSeen = true;
    } else if (code == '-') {
      if (minusSeen) return false;
      minusSeen = true;
    } else if (code == 'E' || code == 'e') {
      if (exponentSeen) return false;
      minusSeen = false;
      exponentSeen = true;
      openExponent = true;
    }
  }
  return !openExponent;
}

namespace {

// The value of a pushed text, or "Invalid Entry" and nothing.
std::optional<double> EntryValue(Calc& calc, std::string_view text) {
  std::optional<double> value;
  if (!text.empty() && IsValidNumber(text)) value = ParseNumber(text);
  if (!value) ShowError(calc, "Invalid Entry");
  return value;
}

// Shows a push the stack has made: the warning when the deepest value fell
// off (with its row, on a deep list), then one more row on a deep stack, or
// a shallow one redrawn from its slots.
void ShowPushed(Calc& calc, double value, bool dropped) {
  if (dropped) {
    ShowError(calc, "Warning: Stack Overflow.");
    if (calc.stack.Height() > calc.DisplayRows) calc.lststack.Remove(0);
  }
  if (calc.stack.Depth() > calc.DisplayRows) {
    calc.lststack.AddValue(value, calc.FixDigits);
    calc.lststack.ScrollIntoView(calc.lststack.Count() - 1);
  } else {
    RefreshStack(calc);
  }
  calc.Entry().clear();
}

}  // namespace

std::int16_t PushEntry(Calc& calc, std::string_view text) {
  const std::optional<double> value = EntryValue(calc, text);
  if (!value) return 0;
  ShowPushed(calc, *value, calc.stack.Push(*value));
  return calc.stack.Depth();
}

void EntryPusher::Push(std::string_view text) {
  const bool full = calc_.stack.Depth() >= calc_.stack.Height();
  const int depthAfter = full ? calc_.stack.Height() : calc_.stack.Depth() + 1;
  // A shallow stack redraws its rows from the slots: they must be current.
  if (depthAfter <= calc_.DisplayRows) {
    Flush();
    PushEntry(calc_, text);
    return;
  }
  const std::optional<double> value = EntryValue(calc_, text);
  if (!value) return;
  // PushEntry's steps, the shift of the slots left to Flush.
  ShowPushed(calc_, *value, calc_.stack.PushDeferred(*value));
}

void EntryPusher::Flush() {
  calc_.stack.FlushPushes();
}

double PopValue(Calc& calc, int level, PopMode mode) {
  if (level < 0 || level > calc.stack.Height()) {
    ShowBox(calc, "Pop Error: Invalid Stack number");
    return 0;
  }
  if (calc.stack.Depth() == 0) {
    ShowError(calc, "Drop Error:  Not enough values on stack!");
    return 0;
  }
  if (mode == PopMode::Read) return calc.stack.Values()[static_cast<std::size_t>(level)];
  // Beyond the depth there is nothing to take off (a selected blank row).
  if (level >= calc.stack.Depth()) return 0;
  const int rowsBefore = calc.lststack.Count();
  const double kept = calc.stack.Remove(level);
  if (calc.stack.Depth() < calc.DisplayRows) {
    RefreshStack(calc);
  } else {
    calc.lststack.Remove(rowsBefore - 1 - level);
  }
  return kept;
}

void ClearStack(Calc& calc) {
  calc.stack.Clear();
  calc.lststack.Clear();
  for (int i = 0; i < calc.DisplayRows; ++i) calc.lststack.Add("");
}

void ClearCommand(Calc& calc) {
  SaveUndo(calc);
  ClearStack(calc);
  calc.Entry().clear();
  calc.Focus("btnenter");
  ShowReady(calc);
}

void DumpStack(Calc& calc) {
  for (int i = 0; i < calc.stack.Depth(); ++i) {
    ShowBox(calc, "Stack(" + std::to_string(i) +
                      ")=" + FormatGeneral(calc.stack.Values()[static_cast<std::size_t>(i)]));
  }
  ShowBox(calc, "There are " + std::to_string(calc.stack.Depth()) + " entries in the stack.");
}

}  // namespace quorvel
