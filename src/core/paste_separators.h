// The four separators that copied stack rows are joined with: the options
// dialog's rows of `cmbdelimeter` in their order, the character each stands
// for, and the texts the settings store writes and reads for it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quorvel {

struct PasteSeparator {
  std::string_view row;        // cmbdelimeter's row
  std::string_view character;  // what stands between copied rows
  std::string_view stored;     // the text the settings save writes
  // Other stored texts that read as this separator ("" none).
  std::array<std::string_view, 2> alsoRead;
};

// The last row stands for any separator that is none of the others: the
// dialog shows it, and the save writes it, for whatever text a hand put in
// the store.
inline constexpr std::array<PasteSeparator, 4> kPasteSeparators = {{
    {"Space", " ", "Space", {"Spc", "SPACE"}},
    {"Enter", "\r", "Enter", {"Return", ""}},
    {"Tab", "\t", "Tab", {"TAB", ""}},
    {"Comma", ",", ",", {"", ""}},
}};

// The row of kPasteSeparators that stands for `character`.
inline std::size_t PasteSeparatorRow(std::string_view character) {
  for (std::size_t row = 0; row + 1 < kPasteSeparators.size(); ++row)
    if (kPasteSeparators[row].character == character) return row;
  return kPasteSeparators.size() - 1;
}

}  // namespace quorvel
