// Events over every control, key, selection and dialog of the calculator,
// written as quorvel-script lines so that whatever sequence a fuzzer or the
// soak comes up with can be saved and replayed by hand.
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/catalogue.h"
#include "settings/settings_table.h"

namespace quorvel::reliability {

// Writes bytes as the argument of a `clipboard` line.
std::string EscapeClipboard(std::string_view text);

// Makes one script line from a source of choices.  `Source` has
// `int Pick(int n)` (a number in 0..n-1) and `std::string Bytes(int most)`
// (up to `most` arbitrary bytes).  `rows` is the stack list's row count,
// so that selections mostly land on real rows.
template <class Source>
std::string NextEvent(const Catalogue& cat, Source& src, int rows) {
  static const char* const kNamedKeys[] = {
      "Enter", "Space", "Backspace", "Tab",    "Esc", "Shift", "PageUp", "PageDown",
      "End",   "Home",  "Insert",    "Delete", "F1",  "F2",    "F3",     "F4",
      "F5",    "F6",    "F7",        "F8",     "F9",  "F10",   "F11",    "F12"};
  static const std::string_view kTyped =
      "0123456789.0123456789+-*/^=eE !@#$%&()_<>?,;:'\"[]{}\\|`~abcxyzQRS";
  static const char* const kWords[] = {"1",
                                       "25",
                                       "-3",
                                       "0.5",
                                       "1e3",
                                       "1E+300",
                                       "-2.5E-10",
                                       "9e307",
                                       "x",
                                       "ab",
                                       "a1",
                                       "1 2 3",
                                       "7.",
                                       ".25",
                                       "1e",
                                       "--1",
                                       "0",
                                       "32767",
                                       "32768",
                                       "1024",
                                       "-0",
                                       "1e-320",
                                       "123456789012345678"};
  static const char* const kSizes[] = {"6", "7",  "10",  "50", "1024", "1025", "5",
                                       "0", "-3", "abc", "",   " 8",   "2047", "99999"};
  static const char* const kAnswers[] = {"OK", "Cancel", "Yes", "No"};

  auto pickOf = [&src](const auto& list) -> std::string {
    const int n = static_cast<int>(std::size(list));
    return n == 0 ? std::string() : std::string(list[static_cast<std::size_t>(src.Pick(n))]);
  };
  auto word = [&]() -> std::string {
    if (src.Pick(4) != 0) return pickOf(kWords);
    std::string w;
    for (int i = 0, n = 1 + src.Pick(6); i < n; ++i)
      w += kTyped[static_cast<std::size_t>(src.Pick(static_cast<int>(kTyped.size())))];
    return w;
  };

  const int kind = src.Pick(100);
  if (kind < 22) return "click " + pickOf(cat.buttons);
  if (kind < 32) return "click " + pickOf(cat.clicks);
  if (kind < 58) {
    const char c = kTyped[static_cast<std::size_t>(src.Pick(static_cast<int>(kTyped.size())))];
    return c == ' ' ? "key Space" : "key " + std::string(1, c);
  }
  if (kind < 64) {
    std::string mods;
    if (src.Pick(4) == 0) mods += "ctrl+";
    if (src.Pick(4) == 0) mods += "shift+";
    if (src.Pick(3) == 0)
      return "key " + mods + std::string(1, static_cast<char>('a' + src.Pick(26)));
    return "key " + mods + pickOf(kNamedKeys);
  }
  if (kind < 70) {
    if (src.Pick(8) != 0) return "type " + word();
    // A line of more values than the usual capacity, which the next
    // command that runs ENTER pushes: deep stacks are walked in every run
    // whose capacity lets them grow.
    std::string many;
    for (int i = 0, n = 51 + src.Pick(250); i < n; ++i)
      many += std::to_string(src.Pick(1000)) + " ";
    return "type " + many;
  }
  if (kind < 78) {
    std::string line = "select";
    for (int i = 0, n = src.Pick(4); i < n; ++i)
      line += " " + std::to_string(src.Pick(rows + 2) - 1);
    return line;
  }
  if (kind < 80) return "answer " + pickOf(kAnswers);
  if (kind < 84) {
    if (src.Pick(3) == 0) return "clipboard " + EscapeClipboard(src.Bytes(24));
    if (src.Pick(40) == 0) {
      // Enough values at once to fill any capacity, so that deep and full
      // stacks are walked too.
      std::string many;
      for (int i = 0, n = 1 + src.Pick(1100); i < n; ++i)
        many += std::to_string(src.Pick(1000)) + " ";
      return "clipboard " + many;
    }
    std::string text = word();
    static const char* const kSeps[] = {" ", "\r\n", "\t", ",", "\r"};
    for (int i = 0, n = src.Pick(3); i < n; ++i) text += pickOf(kSeps) + word();
    return "clipboard " + EscapeClipboard(text);
  }
  if (kind < 89) {
    std::string combo = pickOf(cat.combos);
    return "choose " + combo + " " + std::to_string(src.Pick(22) - 1);
  }
  if (kind < 93) return "check " + pickOf(cat.checks) + (src.Pick(2) ? " on" : " off");
  if (kind < 96) {
    std::string text = src.Pick(3) == 0 ? std::to_string(src.Pick(1200)) : pickOf(kSizes);
    return "text " + pickOf(cat.texts) + " " + text;
  }
  if (kind < 99) return "activate frmoptions";
  if (src.Pick(8) == 0) return src.Pick(2) ? "store readonly" : "store unavailable";
  return src.Pick(2) ? "close frmoptions" : "close main";
}

// Settings lines that put a run in one of the program's less usual states
// before it starts.
template <class Source>
std::vector<std::string> NextPrelude(Source& src) {
  // A setting that is on or off takes either; the others take these.
  struct Choice {
    std::string_view name;
    std::vector<const char*> texts;
  };
  static const Choice kChoices[] = {
      {"StackHeight", {"6", "7", "10", "50", "1024", "2047", "0"}},
      {"FixDigits", {"0", "2", "15", "20"}},
      {"AngleMode", {"Degrees", "Radians"}},
      {"PasteDelimeter", {"Space", "Enter", "Tab", ",", "Comma"}},
  };
  static const std::vector<const char*> kFlagTexts = {"True", "False"};
  std::vector<std::string> lines;
  for (const Setting& s : AllSettings()) {
    if (src.Pick(3) != 0) continue;
    const std::vector<const char*>* texts = &kFlagTexts;
    for (const Choice& c : kChoices)
      if (c.name == s.name) texts = &c.texts;
    const int n = static_cast<int>(texts->size());
    lines.push_back("setting " + std::string(s.name) + " " +
                    (*texts)[static_cast<std::size_t>(src.Pick(n))]);
  }
  lines.push_back("start");
  return lines;
}

}  // namespace quorvel::reliability
