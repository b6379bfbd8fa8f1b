/*
 * Checks the calculator state and answers with the text of the first rule that fails. The stack
 * comes first, then the list that shows it, then the variables with their drop-down list, and last
 * the DEG and RAD labels. The order matters, because the list check indexes the stack values by a
 * depth that the stack check has already bounded. Nothing is repaired, so a caller gets one
 * message at a time.
 */
#include "core/invariants.h"

#include <algorithm>
#include <cmath>

#include "core/calc.h"
#include "core/stack_display.h"

namespace quorvel {
namespace {

// Each check answers the first broken rule of its part, or "".
std::string StackBroken(const Calc& calc) {
  const int height = calc.stack.Height();
  const int depth = calc.stack.Depth();
  if (height < 1) return "StackHeight is below 1";
  if (depth < 0 || depth > height) return "StackDepth outside 0..StackHeight";
  // Both arrays carry one slot more than the height, so a height of 4 needs 5; the loops below do
  // not look at that extra slot.
  const std::size_t slots = static_cast<std::size_t>(height) + 1;
  if (calc.stack.Values().size() != slots) return "StackValues is not sized 0..StackHeight";
  if (calc.stack.UndoValues().size() != slots) return "UndoValues is not sized 0..StackHeight";
  for (int i = 0; i < height; ++i) {
    double v = calc.stack.Values()[static_cast<std::size_t>(i)];
    if (!std::isfinite(v)) return "a stack value is not finite (slot " + std::to_string(i) + ")";
    // The depth counts the used slots from 0 up, so at depth 2 the slots from 2 to height - 1 must
    // be 0.
    if (i >= depth && v != 0) return "slot " + std::to_string(i) + " beyond the depth is not 0";
  }
  if (calc.stack.UndoDepth() < 0 || calc.stack.UndoDepth() > height)
    return "UndoDepth outside 0..StackHeight";
  for (int i = 0; i < calc.stack.UndoDepth(); ++i)
    if (!std::isfinite(calc.stack.UndoValues()[static_cast<std::size_t>(i)]))
      return "an undo value is not finite (slot " + std::to_string(i) + ")";
  return "";
}

std::string ListBroken(const Calc& calc) {
  const int depth = calc.stack.Depth();
  const StackList& list = calc.lststack;
  const int rows = std::max<int>(calc.DisplayRows, depth);
  if (list.Count() != rows) {
    return "the list holds " + std::to_string(list.Count()) + " rows, not " + std::to_string(rows);
  }
  // Rows show their level's value under the mask, possibly followed by an
  // annotation of the function panel; blank rows are blank unless annotated.
  auto annotated = [](const std::string& text, std::size_t from) {
    // compare throws when `from` lies past the end of the text, so the length has to be tested
    // before this is called.
    return text.compare(from, 3, "  <") == 0 || text.compare(from, 4, "   <") == 0;
  };
  for (int r = 0; r < rows; ++r) {
    // Slots count up from the bottom row: with 6 rows and depth 2, row 5 shows slot 0, row 4 shows
    // slot 1 and rows 0 to 3 are blank.
    const int slot = rows - 1 - r;
    // Reading a row writes out its text if that is still pending, so a passing check formats every
    // row.
    const std::string& text = list.Text(r);
    const std::string expected =
        slot < depth ? MaskedText(calc, calc.stack.Values()[static_cast<std::size_t>(slot)])
                     : std::string();
    if (text == expected) continue;
    if (text.size() > expected.size() && text.compare(0, expected.size(), expected) == 0 &&
        annotated(text, expected.size()))
      continue;
    return "row " + std::to_string(r) + " shows \"" + text + "\", not \"" + expected + "\"";
  }
  if (list.current < -1 || list.current >= list.Count())
    return "the current row is outside the list";
  if (list.top < 0 || (list.Count() > 0 && list.top >= list.Count()))
    return "the top row is outside the list";
  int selected = 0;
  for (int r = 0; r < list.Count(); ++r) selected += list.Selected(r) ? 1 : 0;
  if (selected != list.SelectedCount()) return "the selected count disagrees with the flags";
  return "";
}

std::string VariablesBroken(const Calc& calc) {
  if (calc.UserVarCount < 0 || calc.UserVarCount > kMaxUserVars)
    return "UserVarCount outside 0..200";
  // Two sizes are accepted: the stored records plus one blank, or the full kMaxUserVars + 1. With
  // 3 variables the first is 4 records.
  if (calc.UserVars.size() != static_cast<std::size_t>(calc.UserVarCount) + 1 &&
      calc.UserVars.size() != static_cast<std::size_t>(kMaxUserVars) + 1) {
    return "UserVars does not hold exactly one blank record after the stored ones";
  }
  for (std::size_t i = static_cast<std::size_t>(calc.UserVarCount); i < calc.UserVars.size(); ++i)
    if (!calc.UserVars[i].Name.empty() || calc.UserVars[i].Value != 0)
      return "a record after the stored ones is not blank";
  for (int i = 0; i < calc.UserVarCount; ++i)
    if (!std::isfinite(calc.UserVars[static_cast<std::size_t>(i)].Value))
      return "a variable is not finite";
  const Control* combo = calc.maincalc.Find("cmbvars");
  if (combo == nullptr) return "cmbvars is missing";
  std::vector<std::string> names;
  for (int i = 0; i < calc.UserVarCount; ++i)
    names.push_back(calc.UserVars[static_cast<std::size_t>(i)].Name);
  std::vector<std::string> items = combo->items;
  // Sorted copies make the comparison ignore the order of the names while duplicates still count.
  std::sort(names.begin(), names.end());
  std::sort(items.begin(), items.end());
  if (names != items) return "cmbvars does not hold exactly the stored names";
  if (combo->listIndex < -1 || combo->listIndex >= static_cast<int>(combo->items.size()))
    return "cmbvars selects a row it does not have";
  return "";
}

}  // namespace

std::string CheckInvariants(const Calc& calc) {
  for (auto* part : {StackBroken, ListBroken, VariablesBroken})
    if (std::string broken = part(calc); !broken.empty()) return broken;
  const Control* deg = calc.maincalc.Find("lbldeg");
  const Control* rad = calc.maincalc.Find("lblrad");
  // Equal flags mean that both labels show or neither does.
  if (deg == nullptr || rad == nullptr || deg->visible == rad->visible)
    return "not exactly one of DEG and RAD is shown";
  return "";
}

}  // namespace quorvel
