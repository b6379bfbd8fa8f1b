#include "shell/clipboard.h"

#include <algorithm>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"

namespace quorvel {

namespace {

// The list never holds more than StackHeight + 6 rows, so a count always
// fits; clamp anyway rather than let a conversion wrap.
std::int16_t Clamp16(long long n) {
  return static_cast<std::int16_t>(std::min<long long>(n, INT16_MAX));
}

}  // namespace

std::int16_t CopySelection(Calc& calc, const std::string& separator) {
  StackList& list = calc.lststack;
  std::string text;
  long long count = 0;
  for (int row = 0; row < list.Count(); ++row) {
    if (!list.Selected(row)) continue;
    text += list.Text(row);
    text += separator;
    list.SetSelected(row, false);
    ++count;
  }
  if (count > 0) {
    text.resize(text.size() - separator.size());
    calc.platform.ClearClipboard();
    calc.platform.SetClipboardText(text);
  }
  calc.Focus("btnenter");
  return Clamp16(count);
}

std::int16_t CopyCommand(Calc& calc) {
  std::int16_t n = CopySelection(calc, calc.PasteDelimeter);
  if (n > 0)
    ShowError(calc, "Copied " + PaddedText(static_cast<long long>(n)) + " Items to the Clipboard",
              Sound::Silent);
  else
    ShowError(calc, "Clipboard not Modified", Sound::Silent);
  return n;
}

void CutCommand(Calc& calc) {
  const StackList& list = calc.lststack;
  std::string text;
  long long count = 0;
  // Only rows that show a value are looked at: level k sits in row
  // (row count - k), so the deepest level comes first.
  for (int level = calc.stack.Depth(); level >= 1; --level) {
    int row = list.Count() - level;
    if (row < 0 || !list.Selected(row)) continue;
    ++count;
    text += list.Text(row);
    text += calc.PasteDelimeter;
  }
  ShowError(calc, "Cut " + PaddedText(count) + " Items.", Sound::Silent);
  calc.platform.ClearClipboard();
  calc.platform.SetClipboardText(text);
  calc.Run("btnback");
}

void PasteCommand(Calc& calc) {
  const std::string clip = calc.platform.ClipboardText();
  std::string_view trimmed = TrimSpaces(clip);
  std::string& entry = calc.Entry();
  entry.reserve(entry.size() + 1 + trimmed.size());
  if (!entry.empty()) entry += ' ';
  const std::size_t start = entry.size();
  entry.append(trimmed);
  std::replace_if(
      entry.begin() + static_cast<std::ptrdiff_t>(start), entry.end(),
      [](char c) { return c == '\r' || c == '\n'; }, ' ');
  ShowError(calc, "Pasted Clipboard Contents", Sound::Silent);
}

void SelectAllCommand(Calc& calc) {
  StackList& list = calc.lststack;
  for (int row = 0; row < list.Count(); ++row) list.SetSelected(row, true);
}

}  // namespace quorvel
