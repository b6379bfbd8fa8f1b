#include "entry/enter.h"

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"

namespace quorvel {

namespace {

// One look at the first occurrence of `name`: replaces it when it stands
// alone, and answers whether the same variable is to be examined again.
bool ReplaceFirstOccurrence(std::string& line, const std::string& name, const std::string& value) {
  const std::size_t at = line.find(name);
  if (at == std::string::npos) return false;
  const std::size_t end = at + name.size();
  if (line.size() == name.size()) {
    line = value;
    return false;
  }
  if (at == 0) {
    if (line[end] != ' ') return false;
    line = std::string(TrimSpaces(value + line.substr(end)));
  } else if (end == line.size()) {
    if (line[at - 1] != ' ') return false;
    line = std::string(TrimSpaces(line.substr(0, at) + value));
  } else {
    if (line[at - 1] != ' ' || line[end] != ' ') return false;
    line = std::string(TrimSpaces(line.substr(0, at) + " " + value + " " + line.substr(end)));
  }
  // A value text holding the name would be found again at once.
  return value.find(name) == std::string::npos;
}

// The same replacements in one pass over the line.  Valid when the line
// is trimmed, the name holds no space and the value does not hold the
// name: then the occurrence examined after a replacement is the next one
// in the rest of the line, with the same neighbours as before, so each
// occurrence is looked at once and the line is copied once.
void ReplaceAllInOnePass(std::string& line, const std::string& name, const std::string& value) {
  std::size_t at = line.find(name);
  if (at == std::string::npos) return;
  if (line.size() == name.size()) {
    line = value;
    return;
  }
  std::string out;
  std::size_t copied = 0;
  for (; at != std::string::npos; at = line.find(name, copied)) {
    const std::size_t end = at + name.size();
    const bool first = at == 0;
    const bool last = end == line.size();
    if ((!first && line[at - 1] != ' ') || (!last && line[end] != ' ')) break;
    if (out.empty()) out.reserve(line.size() + value.size());
    out.append(line, copied, at - copied);
    // Inside the line the value gets a space on both sides, beside the
    // spaces that were there already.
    if (!first && !last) out += ' ';
    out += value;
    if (!first && !last) out += ' ';
    copied = end;
  }
  if (copied == 0) return;
  out.append(line, copied, std::string::npos);
  line = std::move(out);
}

}  // namespace

std::string SubstituteVariables(const Calc& calc, std::string line) {
  for (int v = 0; v < calc.UserVarCount; ++v) {
    const UserVar& var = calc.UserVars[static_cast<std::size_t>(v)];
    const std::string& name = var.Name;
    if (name.empty()) continue;
    const std::string value(TrimSpaces(FormatGeneral(var.Value)));
    const bool trimmed = line.empty() || (line.front() != ' ' && line.back() != ' ');
    if (trimmed && name.find(' ') == std::string::npos && value.find(name) == std::string::npos &&
        !value.empty()) {
      ReplaceAllInOnePass(line, name, value);
      continue;
    }
    // Names with spaces (possible only from a hand-made file) take the
    // occurrence-by-occurrence road; each replacement removes one
    // occurrence, so the bound is never reached.
    for (std::size_t guard = 0; guard <= line.size() + 1; ++guard)
      if (!ReplaceFirstOccurrence(line, name, value)) break;
  }
  return line;
}

int EnterEntries(Calc& calc, std::string text, std::size_t pos) {
  std::string_view rest = text;
  // A caller's position that is not the first space of a trimmed line would
  // make an empty or run-together head; find the first space ourselves.
  if (pos == 0 || pos > rest.size() || rest.front() == ' ' || rest.find(' ') != pos - 1) {
    rest = TrimSpaces(rest);
    pos = rest.find(' ') + 1;  // 0 when the line is a single piece
  }
  EntryPusher pusher(calc);
  while (pos != 0) {
    std::string_view head = rest.substr(0, pos - 1);
    if (IsValidNumber(head)) {
      pusher.Push(head);
    } else {
      ShowError(calc, "Invalid Entry Ignored");
    }
    rest = TrimSpaces(rest.substr(pos));
    pos = rest.find(' ') + 1;
  }
  if (IsValidNumber(rest)) {
    pusher.Push(rest);
    pusher.Flush();
  } else {
    pusher.Flush();
    calc.Entry() = std::string(rest);
    ShowError(calc, "Invalid Entry Ignored");
  }
  return 0;
}

void EnterCommand(Calc& calc) {
  std::string& entry = calc.Entry();
  if (!entry.empty()) {
    entry = std::string(TrimSpaces(entry));
    entry = SubstituteVariables(calc, entry);
    std::size_t space = entry.find(' ');
    if (space != std::string::npos) {
      EnterEntries(calc, entry, space + 1);
      return;
    }
    if (!IsValidNumber(entry)) {
      ShowError(calc, "Invalid Stack Entry");
      return;
    }
    // PushEntry empties the entry line itself; hand it a copy.
    const std::string line = entry;
    PushEntry(calc, line);
    return;
  }
  const StackList& list = calc.lststack;
  const std::string last = list.Count() > 0 ? list.Text(list.Count() - 1) : std::string();
  if (last.empty() && calc.stack.Values()[0] == 0) {
    ShowError(calc, "Nothing to Enter!");
    return;
  }
  PushEntry(calc, last);
}

}  // namespace quorvel
