/*
 * Edits the entry line in place and then moves the focus to ENTER. Digits, the point and the
 * exponent mark are appended unchecked, so a malformed number is noticed only when ENTER parses
 * the line. Sign and back try the selection first, then the entry line, and reach the stack only
 * when that line is empty.
 */
#include "entry/editing.h"

#include <string>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/op_code.h"
#include "core/stack_store.h"
#include "core/undo.h"
#include "entry/enter.h"

namespace quorvel {

namespace {

bool OfferToSelection(Calc& calc, OpCode code) {
  return calc.hooks.ApplyToSelection && calc.hooks.ApplyToSelection(calc, code);
}

void Append(Calc& calc, char ch) {
  calc.Entry() += ch;
  calc.Focus("btnenter");
  ShowReady(calc);
}

}  // namespace

void DigitCommand(Calc& calc, int digit) {
  if (digit < 0 || digit > 9) return;
  Append(calc, static_cast<char>('0' + digit));
}

void DotCommand(Calc& calc) {
  Append(calc, '.');
}

void ExponentCommand(Calc& calc) {
  Append(calc, 'E');
}

void SpaceCommand(Calc& calc) {
  std::string& entry = calc.Entry();
  if (!entry.empty() && entry.back() != ' ') entry += ' ';
  calc.Focus("btnenter");
}

// For "12 3E5" the last mark is the E at index 4, so the answer is 5, the exponent's first digit.
std::size_t SignPosition(const std::string& line) {
  std::size_t p = line.find_last_of(" eE");
  return p == std::string::npos ? 0 : p + 1;
}

void SignCommand(Calc& calc) {
  if (OfferToSelection(calc, OpCode::Negate)) return;
  std::string& entry = calc.Entry();
  if (!entry.empty()) {
    const std::size_t p = SignPosition(entry);
    // A line ending in a space or E makes p equal its size, so the bound is tested first.
    if (p < entry.size() && entry[p] == '-') {
      entry.erase(p, 1);
    } else {
      entry.insert(p, 1, '-');
    }
  } else if (calc.stack.Depth() != 0) {
    // Deliberately no undo snapshot: negating is its own inverse.
    const double value = PopValue(calc, 0, PopMode::Remove);
    PushEntry(calc, FormatGeneral(value * -1));
  }
  calc.Focus("btnenter");
  ShowReady(calc);
}

void BackCommand(Calc& calc) {
  if (OfferToSelection(calc, OpCode::Drop)) {
    return;
  }
  std::string& entry = calc.Entry();
  if (!entry.empty()) {
    entry.pop_back();
  } else {
    // Taken before the pop, so that Undo can bring the dropped value back.
    SaveUndo(calc);
    // On an empty stack PopValue has said so, and its message stays; a
    // dropped 0 cannot be told from that, so it leaves the line alone too.
    if (PopValue(calc, 0, PopMode::Remove) != 0) ShowReady(calc);
  }
  calc.Focus("btnenter");
}

void PiCommand(Calc& calc) {
  // A number still being typed is entered first, so pi lands above it.
  if (!calc.Entry().empty()) EnterCommand(calc);
  PushEntry(calc, FormatGeneral(kAngleConstant));
  calc.Focus("btnenter");
}

}  // namespace quorvel
