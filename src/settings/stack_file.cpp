#include "settings/stack_file.h"

#include <optional>
#include <string_view>
#include <vector>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_display.h"
#include "core/stack_store.h"

namespace quorvel {

namespace {

// The largest legitimate file holds 2047 values of at most 24 characters
// each; anything far beyond that is not a stack file, and reading it would
// only cost memory.
constexpr std::size_t kLargestFile = 1u << 20;

void ReportDamaged(Calc& calc, const std::string& path) {
  ShowBox(calc,
          "Import Error: Data File Is Damaged: " + path + "\r" + "(File will be recreated on exit)",
          MsgButtons::OKCancel, MsgIcon::Stop);
}

// Something we may not read, or that is no file at all, may well be
// something the exit cannot replace either: no promise to recreate it.
void ReportCannotRead(Calc& calc, const std::string& path) {
  ShowBox(calc, "Import Error: Cannot Read Data File: " + path, MsgButtons::OKCancel,
          MsgIcon::Stop);
}

// Splits at line ends: CR LF, a lone LF and a lone CR each end a line, and
// a final line without its end still counts.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  }
  return lines;
}

}  // namespace

std::string StackFilePath(Calc& calc) {
  Platform& p = calc.platform;
  return p.JoinPath(p.DataFolder(), "stack.dat");
}

bool SaveStackFile(Calc& calc, std::int16_t count) {
  if (count < 0 || count > calc.stack.Height()) return false;
  std::string contents = std::to_string(count) + "\r\n";
  for (std::size_t i = 0; i < static_cast<std::size_t>(count) && i < calc.stack.Values().size();
       ++i) {
    contents += FormatGeneral(calc.stack.Values()[i]);
    contents += "\r\n";
  }
  return calc.platform.WriteFileAtomic(StackFilePath(calc), contents);
}

bool LoadStackFile(Calc& calc, const std::string& path) {
  std::string contents;
  switch (calc.platform.ReadFile(path, kLargestFile, contents)) {
    case Platform::FileRead::Read:
      break;
    case Platform::FileRead::Missing:
      ShowBox(calc,
              "Import Error: Cannot Find Data File: " + path + "\r" +
                  "(File will be recreated on exit)",
              MsgButtons::OKCancel, MsgIcon::Stop);
      return false;
    case Platform::FileRead::CannotRead:
      ReportCannotRead(calc, path);
      return false;
    case Platform::FileRead::TooLarge:
      ReportDamaged(calc, path);
      return false;
  }
  std::vector<std::string_view> lines = Lines(SkipByteOrderMark(contents));
  std::optional<std::int16_t> count;
  if (!lines.empty()) count = ParseInt16(TrimSpaces(lines[0]));
  if (!count || *count < 0) {
    ReportDamaged(calc, path);
    return false;
  }
  const std::int16_t n = *count;
  if (n > calc.stack.Height()) {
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
    ReportDamaged(calc, path);
    return false;
  }
  std::vector<double> values;
  values.reserve(wanted);
  for (std::size_t i = 1; i <= wanted; ++i) {
    std::optional<double> v = ParseNumber(TrimSpaces(lines[i]));
    if (!v) {
      ReportDamaged(calc, path);
      return false;
    }
    // Loaded values keep every digit the file gives; only the next save
    // writes them with fifteen.  A "-0" is the zero the save writes as "0".
    values.push_back(*v == 0 ? 0.0 : *v);
  }
  calc.stack.Load(values);
  RefreshStack(calc, Redraw::Rebuild);
  return true;
}

}  // namespace quorvel
