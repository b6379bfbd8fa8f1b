#include "settings/stack_file.h"

#include <optional>
#include <string_view>
#include <vector>

#include "core/calc.h"
#include "core/stack_store.h"
#include "core/number_text.h"
#include "core/stack_display.h"

namespace quorvel {

namespace {

// The largest legitimate file holds 2047 values of at most 24 characters
// each; anything far beyond that is not a stack file, and reading on would
// only cost memory.
constexpr std::size_t kLargestFile = 1u << 20;

void ReportUnreadable(Calc& calc, const std::string& path) {
  ShowBox(calc,
          "Import Error: Data File Is Damaged: " + path + "\r" + "(File will be recreated on exit)",
          MsgButtons::OKCancel, MsgIcon::Stop);
}

// Splits at line ends; a final line without its end still counts, and a
// lone LF ends a line as well as CR LF does.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::string StackFilePath(Calc& calc) {
  Platform& p = calc.platform;
  return p.JoinPath(p.DataFolder(), "stack.dat");
}

bool SaveStackFile(Calc& calc, std::int16_t count) {
  if (count < 0 || count > calc.StackHeight) return false;
  std::string contents = std::to_string(count) + "\r\n";
  for (std::size_t i = 0; i < static_cast<std::size_t>(count) && i < calc.StackValues.size(); ++i) {
    contents += FormatGeneral(calc.StackValues[i]);
    contents += "\r\n";
  }
  return calc.platform.WriteFileAtomic(StackFilePath(calc), contents);
}

bool LoadStackFile(Calc& calc, const std::string& path) {
  Platform& p = calc.platform;
  if (!p.FileExists(path)) {
    ShowBox(
        calc,
        "Import Error: Cannot Find Data File: " + path + "\r" + "(File will be recreated on exit)",
        MsgButtons::OKCancel, MsgIcon::Stop);
    return false;
  }
  std::string contents;
  if (!p.ReadFile(path, contents) || contents.size() > kLargestFile) {
    ReportUnreadable(calc, path);
    return false;
  }
  std::vector<std::string_view> lines = Lines(contents);
  std::optional<std::int16_t> count;
  if (!lines.empty()) count = ParseInt16(TrimSpaces(lines[0]));
  if (!count || *count < 0) {
    ReportUnreadable(calc, path);
    return false;
  }
  const std::int16_t n = *count;
  if (n > calc.StackHeight) {
    ShowBox(calc,
            "Stack must have at least " + PaddedText(static_cast<long long>(n)) +
                " to import this file.",
            MsgButtons::OK, MsgIcon::None);
    return false;
  }
  // Every value is read before the stack is touched, so a damaged file
  // leaves it as it was.
  const std::size_t wanted = static_cast<std::size_t>(n);
  if (lines.size() - 1 < wanted) {
    ReportUnreadable(calc, path);
    return false;
  }
  std::vector<double> values;
  values.reserve(wanted);
  for (std::size_t i = 1; i <= wanted; ++i) {
    std::optional<double> v = ParseNumber(TrimSpaces(lines[i]));
    if (!v) {
      ReportUnreadable(calc, path);
      return false;
    }
    // The stack holds what the file will be saved as, so a value written
    // with more digits than the writer keeps does not change at the next
    // save and load.
    std::optional<double> kept = ParseNumber(FormatGeneral(*v));
    values.push_back(kept.value_or(*v));
  }
  for (std::size_t i = 0; i < calc.StackValues.size(); ++i)
    calc.StackValues[i] = i < wanted ? values[i] : 0.0;
  calc.StackDepth = n;
  RefreshStack(calc, true);
  return true;
}

}  // namespace quorvel
