/*
 * Implements forms, whose controls are found by name through an index of positions, and the stack
 * list, whose rows, selected flags and annotated flags are kept in step. Row edits are journalled
 * through Note until TakeChanges hands them to the view, while changes of selection only bump
 * selectionGeneration. Rows given as values get their text when Text first reads them.
 */
#include "core/model.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/number_text.h"

namespace quorvel {

bool SameFont(const FontSpec& a, const FontSpec& b) {
  return a.face == b.face && a.points == b.points && a.bold == b.bold && a.italic == b.italic;
}

// Tallies one entry per distinct font, leaving menus out. A tie goes to the font met first,
// because only a larger count replaces the best, and a form without such controls gets the default
// FontSpec.
FontSpec CommonFont(const Form& form) {
  std::vector<std::pair<FontSpec, int>> counts;
  for (const Control& c : form.Controls()) {
    if (c.kind == ControlKind::Menu || c.kind == ControlKind::MenuItem) continue;
    bool counted = false;
    for (auto& [spec, count] : counts) {
      if (SameFont(spec, c.font)) {
        ++count;
        counted = true;
        break;
      }
    }
    if (!counted) counts.emplace_back(c.font, 1);
  }
  std::pair<FontSpec, int> best{FontSpec{}, 0};
  for (const auto& entry : counts)
    if (entry.second > best.second) best = entry;
  return best.first;
}

Control& Form::Add(Control control) {
  // Taken before the push, so the old size is the new control's position. A repeated name leaves
  // both controls in the list but makes lookups find the later one.
  index_[control.name] = controls_.size();
  controls_.push_back(std::move(control));
  // Growing the vector may move the controls; the index holds positions,
  // so it stays right.
  return controls_.back();
}

void Form::Reserve(std::size_t count) {
  controls_.reserve(count);
  index_.reserve(count);
}

Control* Form::Find(std::string_view controlName) {
  auto it = index_.find(std::string(controlName));
  return it == index_.end() ? nullptr : &controls_[it->second];
}

const Control* Form::Find(std::string_view controlName) const {
  auto it = index_.find(std::string(controlName));
  return it == index_.end() ? nullptr : &controls_[it->second];
}

Control& Form::operator[](std::string_view controlName) {
  if (Control* c = Find(controlName)) return *c;
#ifndef NDEBUG
  // A misspelt name among the code's control names would otherwise do
  // nothing without a word: a debug build stops at it.
  std::fprintf(stderr, "quorvel: the form %s has no control named %.*s\n", name.c_str(),
               static_cast<int>(controlName.size()), controlName.data());
  std::abort();
#endif
  // Blanked on each miss, so values written for one missing name do not show up under the next.
  scratch_ = Control{};
  return scratch_;
}

namespace {

const Control* FirstButtonWith(const std::vector<Control>& controls, bool Control::*flag) {
  for (const Control& c : controls)
    if (c.kind == ControlKind::Button && c.*flag) return &c;
  return nullptr;
}

}  // namespace

const Control* Form::DefaultButton() const {
  return FirstButtonWith(controls_, &Control::isDefault);
}
const Control* Form::CancelButton() const {
  return FirstButtonWith(controls_, &Control::isCancel);
}

bool Form::HoldsControls(const std::vector<std::string>& names) const {
  if (names.size() != controls_.size()) return false;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] != controls_[i].name) return false;
  return true;
}

int StackList::SelectedCount() const {
  return selectedCount_;
}

void StackList::Note(ListChange::Kind kind, int row) {
  if (reset) return;
  changes.push_back({kind, row});
  // The rows have already changed when Note runs. With 6 rows the journal holds up to 22 entries;
  // the 23rd drops it and asks for a full redraw, and nothing more is recorded until TakeChanges.
  if (changes.size() > rows_.size() + 16) {
    reset = true;
    changes.clear();
  }
}

void StackList::Clear() {
  rows_.clear();
  selected_.clear();
  annotated_.clear();
  annotatedCount_ = 0;
  if (selectedCount_ != 0) ++selectionGeneration;
  selectedCount_ = 0;
  current = -1;
  top = 0;
  reset = true;
  changes.clear();
}

// Expects a row within the list; unlike the editing methods it does not test the range.
const std::string& StackList::Text(int row) const {
  Row& r = rows_[static_cast<std::size_t>(row)];
  if (r.pending) {
    r.text = FormatMasked(r.value, r.digits);
    r.pending = false;
  }
  return r.text;
}

std::vector<std::string> StackList::Rows() const {
  std::vector<std::string> rows;
  rows.reserve(rows_.size());
  for (int r = 0; r < Count(); ++r) rows.push_back(Text(r));
  return rows;
}

bool StackList::SameValue(const Row& row, double value, int digits) {
  // Bit for bit: -0 and 0 are written differently, and a NaN equals itself.
  return row.digits == digits && std::memcmp(&row.value, &value, sizeof value) == 0;
}

void StackList::Add(std::string text) {
  rows_.push_back(Row{std::move(text)});
  selected_.push_back(0);
  annotated_.push_back(0);
  Note(ListChange::Insert, Count() - 1);
}

void StackList::AddValue(double value, int digits) {
  rows_.push_back(Row{{}, value, digits, true});
  selected_.push_back(0);
  annotated_.push_back(0);
  Note(ListChange::Insert, Count() - 1);
}

void StackList::Insert(int row, std::string text) {
  if (row < 0 || row > Count()) return;
  const auto at = static_cast<std::ptrdiff_t>(row);
  rows_.insert(rows_.begin() + at, Row{std::move(text)});
  selected_.insert(selected_.begin() + at, 0);
  annotated_.insert(annotated_.begin() + at, 0);
  // The current row moves down with its text: inserting at row 1 while row 2 is current makes it
  // 3.
  if (current >= row) ++current;
  Note(ListChange::Insert, row);
}

void StackList::Remove(int row) {
  if (row < 0 || row >= Count()) return;
  std::size_t r = static_cast<std::size_t>(row);
  // The flag is read before it is erased, since afterwards r names the row that moved up.
  if (selected_[r]) {
    --selectedCount_;
    ++selectionGeneration;
  }
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(r));
  selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(r));
  if (annotated_[r]) --annotatedCount_;
  annotated_.erase(annotated_.begin() + static_cast<std::ptrdiff_t>(r));
  if (current == row) {
    current = -1;
  } else if (current > row) {
    --current;
  }
  // With 10 rows left the last full page starts at row 4, so a larger top is pulled back.
  int maxTop = std::max(0, Count() - kVisibleRows);
  if (top > maxTop) top = maxTop;
  Note(ListChange::Remove, row);
}

void StackList::SetText(int row, std::string text) {
  if (row < 0 || row >= Count()) return;
  const std::size_t r = static_cast<std::size_t>(row);
  if (annotated_[r]) {
    annotated_[r] = 0;
    --annotatedCount_;
  }
  Row& slot = rows_[r];
  if (slot.digits == Row::kTextOnly && slot.text == text) return;
  // A pending row is not compared, since its text may still be what an earlier value showed.
  if (slot.digits != Row::kTextOnly && !slot.pending && slot.text == text) {
    slot.digits = Row::kTextOnly;  // the same text, no longer tied to a value
    return;
  }
  slot = Row{std::move(text)};
  Note(ListChange::SetText, row);
}

void StackList::SetValue(int row, double value, int digits) {
  if (row < 0 || row >= Count()) return;
  const std::size_t r = static_cast<std::size_t>(row);
  const bool wasAnnotated = annotated_[r] != 0;
  if (wasAnnotated) {
    annotated_[r] = 0;
    --annotatedCount_;
  }
  Row& slot = rows_[r];
  if (!wasAnnotated && SameValue(slot, value, digits)) return;
  slot.value = value;
  slot.digits = digits;
  // Only the value and mask are stored here; Text formats them on the next read.
  slot.pending = true;
  Note(ListChange::SetText, row);
}

void StackList::Annotate(int row, std::string_view note) {
  if (row < 0 || row >= Count() || note.empty()) return;
  const std::size_t r = static_cast<std::size_t>(row);
  Text(row);  // the value written out before the note goes after it
  rows_[r].text += note;
  // Cuts the tie to the value, so a later SetValue with the same number no longer matches and
  // rewrites the row without the note.
  rows_[r].digits = Row::kTextOnly;
  if (!annotated_[r]) {
    annotated_[r] = 1;
    ++annotatedCount_;
  }
  Note(ListChange::SetText, row);
}

void StackList::SetSelected(int row, bool selected) {
  if (row < 0 || row >= Count()) return;
  char& flag = selected_[static_cast<std::size_t>(row)];
  // An unchanged flag must stop here, or the count would drift from the flags.
  if ((flag != 0) == selected) return;
  flag = selected ? 1 : 0;
  selectedCount_ += selected ? 1 : -1;
  ++selectionGeneration;
}

void StackList::ClearSelection() {
  if (selectedCount_ == 0) return;
  std::fill(selected_.begin(), selected_.end(), 0);
  selectedCount_ = 0;
  ++selectionGeneration;
}

void StackList::ScrollIntoView(int row) {
  if (row < 0 || row >= Count()) return;
  if (row < top) {
    top = row;
  } else if (row >= top + kVisibleRows) {
    // Scrolls only as far as needed: row 7 with top 0 gives top 2, so rows 2 to 7 show.
    top = row - kVisibleRows + 1;
  }
}

void StackList::TakeChanges(bool& wasReset, std::vector<ListChange>& out) {
  wasReset = reset;
  // The swap hands the journal over without copying and replaces whatever `out` held; those old
  // entries land in `changes` and are cleared next.
  out.swap(changes);
  changes.clear();
  reset = false;
}

}  // namespace quorvel
