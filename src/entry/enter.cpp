#include "entry/enter.h"

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"

namespace quorvel {

std::string SubstituteVariables(const Calc& calc, std::string line) {
  for (int v = 0; v < calc.UserVarCount; ++v) {
    const UserVar& var = calc.UserVars[static_cast<std::size_t>(v)];
    const std::string& name = var.Name;
    if (name.empty()) continue;
    const std::string value(TrimSpaces(FormatGeneral(var.Value)));
    // Each replacement shortens or keeps the line free of this name's first
    // occurrence, so examining the same variable again ends; the bound is
    // a guard against a value text that contains the name itself.
    for (std::size_t guard = 0; guard <= line.size() + 1; ++guard) {
      std::size_t at = line.find(name);
      if (at == std::string::npos) break;
      const std::size_t end = at + name.size();
      if (line.size() == name.size()) {
        line = value;
        break;
      }
      if (at == 0) {
        if (line[end] != ' ') break;
        line = std::string(TrimSpaces(value + line.substr(end)));
      } else if (end == line.size()) {
        if (line[at - 1] != ' ') break;
        line = std::string(TrimSpaces(line.substr(0, at) + value));
      } else {
        if (line[at - 1] != ' ' || line[end] != ' ') break;
        line = std::string(TrimSpaces(line.substr(0, at) + " " + value + " " + line.substr(end)));
      }
      if (value.find(name) != std::string::npos) break;
    }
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
  while (pos != 0) {
    std::string_view head = rest.substr(0, pos - 1);
    if (IsValidNumber(head)) {
      PushEntry(calc, head);
    } else {
      ShowError(calc, "Invalid Entry Ignored");
    }
    rest = TrimSpaces(rest.substr(pos));
    pos = rest.find(' ') + 1;
  }
  if (IsValidNumber(rest)) {
    PushEntry(calc, rest);
  } else {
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
  if (last.empty() && calc.StackValues[0] == 0) {
    ShowError(calc, "Nothing to Enter!");
    return;
  }
  PushEntry(calc, last);
}

}  // namespace quorvel
