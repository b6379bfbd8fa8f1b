#include "core/stack_store.h"

#include <algorithm>
#include <optional>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_display.h"
#include "core/undo.h"

namespace quorvel {

namespace {

double& Slot(Calc& calc, int index) { return calc.StackValues[static_cast<std::size_t>(index)]; }

}  // namespace

MsgAnswer ShowBox(Calc& calc, std::string text, MsgButtons buttons, MsgIcon icon) {
  return calc.platform.ShowMessage({std::move(text), kAppTitle, buttons, icon, 0});
}

void ShowError(Calc& calc, std::string_view text, bool beep) {
  calc.Main("txterror").caption = std::string(text);
  ++calc.messageGeneration;
  if (beep && calc.BeeponError) calc.platform.Beep();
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

// On a full stack the deepest value falls off: the push overwrites it.
void MakeRoom(Calc& calc) {
  if (calc.StackDepth < calc.StackHeight) return;
  ShowError(calc, "Warning: Stack Overflow.");
  if (calc.StackHeight > calc.DisplayRows) calc.lststack.Remove(0);
  calc.StackDepth = static_cast<std::int16_t>(calc.StackHeight - 1);
}

// The pushed value counted in: a deep stack gets one more row, a shallow
// one is redrawn from its slots.
void ShowPushed(Calc& calc, double value) {
  ++calc.StackDepth;
  if (calc.StackDepth > calc.DisplayRows) {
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
  MakeRoom(calc);
  for (int n = calc.StackDepth; n >= 1; --n) Slot(calc, n) = Slot(calc, n - 1);
  Slot(calc, 0) = *value;
  ShowPushed(calc, *value);
  return calc.StackDepth;
}

void EntryPusher::Push(std::string_view text) {
  const bool full = calc_.StackDepth >= calc_.StackHeight;
  const int depthAfter = full ? calc_.StackHeight : calc_.StackDepth + 1;
  // A shallow stack redraws its rows from the slots: they must be current.
  if (depthAfter <= calc_.DisplayRows) {
    Flush();
    PushEntry(calc_, text);
    return;
  }
  const std::optional<double> value = EntryValue(calc_, text);
  if (!value) return;
  // PushEntry's steps, the shift of the slots left to Flush.
  MakeRoom(calc_);
  pending_.push_back(*value);
  ShowPushed(calc_, *value);
  // Only the newest StackHeight values can still be on the stack.
  const std::size_t height = static_cast<std::size_t>(calc_.StackHeight);
  if (pending_.size() >= 2 * height + 64)
    pending_.erase(pending_.begin(), pending_.end() - static_cast<std::ptrdiff_t>(height));
}

void EntryPusher::Flush() {
  if (pending_.empty()) return;
  // Level 1 is the newest pending value; below the pending ones come the
  // values that were on the stack, as far as the depth reaches.
  const std::size_t depth = static_cast<std::size_t>(calc_.StackDepth);
  const std::size_t fresh = std::min(pending_.size(), depth);
  std::vector<double>& slots = calc_.StackValues;
  std::copy_backward(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(depth - fresh),
                     slots.begin() + static_cast<std::ptrdiff_t>(depth));
  std::copy(pending_.rbegin(), pending_.rbegin() + static_cast<std::ptrdiff_t>(fresh),
            slots.begin());
  pending_.clear();
}

double PopValue(Calc& calc, int level, bool remove) {
  if (level < 0 || level > calc.StackHeight) {
    ShowBox(calc, "Pop Error: Invalid Stack number");
    return 0;
  }
  if (calc.StackDepth == 0) {
    ShowError(calc, "Drop Error:  Not enough values on stack!");
    return 0;
  }
  if (!remove) return Slot(calc, level);
  // Beyond the depth there is nothing to take off (a selected blank row).
  if (level >= calc.StackDepth) return 0;
  const int rowsBefore = calc.lststack.Count();
  double kept = Slot(calc, level);
  // Slots beyond the depth already hold 0, so shifting the live part and
  // clearing the old top slot is the whole removal.
  for (int i = level; i < calc.StackDepth - 1; ++i) Slot(calc, i) = Slot(calc, i + 1);
  Slot(calc, calc.StackDepth - 1) = 0;
  --calc.StackDepth;
  if (calc.StackDepth < calc.DisplayRows) {
    RefreshStack(calc);
  } else {
    calc.lststack.Remove(rowsBefore - 1 - level);
  }
  return kept;
}

void ClearStack(Calc& calc) {
  std::fill(calc.StackValues.begin(), calc.StackValues.begin() + calc.StackHeight, 0.0);
  calc.lststack.Clear();
  for (int i = 0; i < calc.DisplayRows; ++i) calc.lststack.Add("");
  calc.StackDepth = 0;
}

void ResizeStack(Calc& calc, std::int16_t newHeight) {
  if (newHeight < 1) newHeight = 1;
  const std::size_t slots = static_cast<std::size_t>(newHeight) + 1;
  calc.StackValues.resize(slots, 0.0);
  calc.UndoValues.resize(slots, 0.0);
  calc.StackHeight = newHeight;
  if (calc.StackDepth > newHeight) calc.StackDepth = newHeight;
  if (calc.UndoDepth > newHeight) calc.UndoDepth = newHeight;
  for (std::size_t i = static_cast<std::size_t>(calc.StackDepth); i < slots; ++i) calc.StackValues[i] = 0;
  for (std::size_t i = static_cast<std::size_t>(calc.UndoDepth); i < slots; ++i) calc.UndoValues[i] = 0;
}

void ClearCommand(Calc& calc) {
  SaveUndo(calc);
  ClearStack(calc);
  calc.Entry().clear();
  calc.Focus("btnenter");
  ShowReady(calc);
}

void DumpStack(Calc& calc) {
  for (int i = 0; i < calc.StackDepth; ++i) {
    ShowBox(calc, "Stack(" + std::to_string(i) + ")=" + FormatGeneral(Slot(calc, i)));
  }
  ShowBox(calc, "There are " + std::to_string(calc.StackDepth) + " entries in the stack.");
}

}  // namespace quorvel
