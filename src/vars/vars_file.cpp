#include "vars/vars_file.h"

#include <optional>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"
#include "vars/user_vars.h"

namespace quorvel {

namespace {

// Reads the file field by field: a field ends at a comma or at the end of
// a line, spaces before it are skipped, and a field that begins with a
// double quote runs to the next one.  A quoted field must close on its own
// line and be followed by nothing but spaces before its delimiter.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // The next field, or nothing at the end of the text or on a malformed
  // quoted field.
  std::optional<std::string_view> Next() {
    SkipSpaces();
    if (at_ >= text_.size()) return std::nullopt;
    std::string_view field;
    if (text_[at_] == '"') {
      const std::size_t close = text_.find_first_of("\"\r\n", at_ + 1);
      if (close == std::string_view::npos || text_[close] != '"') return std::nullopt;
      field = text_.substr(at_ + 1, close - at_ - 1);
      at_ = close + 1;
      SkipSpaces();
      if (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\r' && text_[at_] != '\n')
        return std::nullopt;
    } else {
      std::size_t end = text_.find_first_of(",\r\n", at_);
      if (end == std::string_view::npos) end = text_.size();
      field = TrimSpaces(text_.substr(at_, end - at_));
      at_ = end;
    }
    EatDelimiter();
    return field;
  }

 private:
  void SkipSpaces() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  void EatDelimiter() {
    if (at_ >= text_.size()) return;
    if (text_[at_] == ',') {
      ++at_;
    } else if (text_[at_] == '\r') {
      ++at_;
      if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    } else if (text_[at_] == '\n') {
      ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// A larger file is none the program writes, so it is neither written nor
// read, and a huge file never fills the memory.
constexpr std::size_t kLargestFile = 1u << 20;
// The whole of the largest table: a count line, and 200 records of the
// longest name and the longest number text (24 characters, sign and
// exponent included) with their quotes, comma and line end.
static_assert(5 + kMaxUserVars * (kLongestVarName + 3 + 24 + 2) <= kLargestFile,
              "a table of the longest names must fit the variables file");

void ReportDamaged(Calc& calc, const std::string& path, const VarsFileContents* file) {
  std::string report = "Import Error: Damaged Data File: " + path;
  if (file != nullptr && file->announced >= 0) {
    report += "  (Imported" + PaddedText(static_cast<long long>(file->records.size())) + " of" +
              PaddedText(static_cast<long long>(file->announced)) + " variables.)";
  }
  ShowBox(calc, std::move(report), MsgButtons::OK, MsgIcon::Stop);
}

}  // namespace

std::string VarsFilePath(Calc& calc) {
  Platform& p = calc.platform;
  return p.JoinPath(p.DataFolder(), "vars.dat");
}

std::string VarsFileText(const std::vector<UserVar>& vars, int count) {
  std::string text = std::to_string(count) + "\r\n";
  for (int i = 0; i < count; ++i) {
    const UserVar& v = vars[static_cast<std::size_t>(i)];
    text += '"';
    text += v.Name;
    text += "\",";
    text += FormatGeneral(v.Value);
    text += "\r\n";
  }
  return text;
}

bool SaveVarsFile(Calc& calc, std::int16_t count) {
  // Records past the stored ones are the blank one, whose empty name no
  // reader would take back, so a larger count is refused like a count the
  // table cannot hold; the old file is not touched then.
  const int lastIndex = static_cast<int>(calc.UserVars.size()) - 1;
  if (count < 0 || count > lastIndex || count > calc.UserVarCount) return false;
  const std::string text = VarsFileText(calc.UserVars, count);
  if (text.size() > kLargestFile) return false;
  return calc.platform.WriteFileAtomic(VarsFilePath(calc), text);
}

VarsFileContents ReadVarsText(std::string_view text, int limit) {
  VarsFileContents out;
  FieldReader reader(SkipByteOrderMark(text));
  const std::optional<std::string_view> countField = reader.Next();
  const std::optional<std::int16_t> count = countField ? ParseInt16(*countField) : std::nullopt;
  if (!count || *count < 0) {
    out.damaged = true;
    return out;
  }
  out.announced = *count;
  if (out.announced > limit) return out;
  for (int k = 0; k < out.announced; ++k) {
    const std::optional<std::string_view> name = reader.Next();
    if (!name || !IsAcceptableVarName(*name)) break;
    const std::optional<std::string_view> valueField = reader.Next();
    const std::optional<double> value = valueField ? ParseNumber(*valueField) : std::nullopt;
    if (!value) break;
    out.records.push_back(UserVar{std::string(*name), *value});
  }
  out.damaged = static_cast<int>(out.records.size()) < out.announced;
  return out;
}

bool LoadVarsFile(Calc& calc, const std::string& path) {
  std::string text;
  switch (calc.platform.ReadFile(path, kLargestFile, text)) {
    case Platform::FileRead::Read:
      break;
    case Platform::FileRead::Missing:
      ShowBox(calc, "Import Error: Cannot Find Data File: " + path, MsgButtons::OKCancel,
              MsgIcon::Stop);
      return false;
    case Platform::FileRead::CannotRead:
      ShowBox(calc, "Import Error: Cannot Read Data File: " + path, MsgButtons::OKCancel,
              MsgIcon::Stop);
      return false;
    case Platform::FileRead::TooLarge:
      ReportDamaged(calc, path, nullptr);
      return false;
  }
  const int room = kMaxUserVars - calc.UserVarCount;
  const VarsFileContents file = ReadVarsText(text, room);
  if (file.announced > room) {
    const long long excess = static_cast<long long>(file.announced) - room;
    ShowBox(calc,
            "Too Many Variables. Remove at least " + PaddedText(excess) +
                " user variables to import this file.",
            MsgButtons::OK, MsgIcon::None);
    return false;
  }
  for (const UserVar& v : file.records) AppendUserVar(calc, v.Name, v.Value);
  if (!file.damaged) return true;
  ReportDamaged(calc, path, &file);
  return false;
}

void SaveVarsCommand(Calc& calc) {
  SaveVarsFile(calc, calc.UserVarCount);
}

void LoadVarsCommand(Calc& calc) {
  const std::string path = VarsFilePath(calc);
  ClearUserVars(calc);
  LoadVarsFile(calc, path);
}

}  // namespace quorvel
