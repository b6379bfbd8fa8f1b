// Any texts as the stored settings (the input's lines, in table
// order; a missing line leaves that value out of the store).  The program
// must start, run and save settings that load back to the same state.
#include "core/paste_separators.h"
#include "fuzz/fuzz_support.h"
#include "settings/settings_table.h"
#include "tools/state_dump.h"

namespace {

std::string SettingsOf(const quorvel::Calc& c) {
  using namespace quorvel;
  std::string flags;
  for (const Setting& s : AllSettings())
    if (s.flag) flags += c.*s.flag ? '1' : '0';
  // Only the named separators are stored as themselves; any other comes
  // back as the last one.
  const std::string stored(kPasteSeparators[PasteSeparatorRow(c.PasteDelimeter)].character);
  return flags + " angle " + std::to_string(c.RadiansMode) + " height " +
         std::to_string(c.stack.Height()) + " fix " + std::to_string(c.FixDigits) + " sep " +
         JsonString(stored);
}

bool IsFlag(std::string_view name) {
  for (const quorvel::Setting& s : quorvel::AllSettings())
    if (s.name == name) return s.flag != nullptr;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  const auto& folder = fuzzing::Folder();
  folder.Clear();
  ScriptEngine first(folder.str());
  first.fake.settingsKeyExists = true;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (const Setting& s : AllSettings()) {
    if (rest.empty()) break;
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    first.fake.settings[std::string(s.name)] = std::string(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  for (const char* line :
       {"start", "type 1.23456", "click btnenter", "type 2", "click btnpower", "click btnsquare",
        "select 5", "click mnueditcopy", "click btnangle", "click btnoptions",
        "activate frmoptions", "click frmoptions.btnok", "answer Yes", "click btnexit"})
    fuzzing::Step(first, line);
  if (!first.calc.ended) fuzzing::Fail("exit", "the program did not end");
  if (!first.calc.SaveOnExit) return 0;  // the settings may be left as they were
  for (const auto& [name, text] : first.fake.settings) {
    const std::string_view n = name;
    bool ok;
    if (IsFlag(n)) {
      ok = text == "True" || text == "False";
    } else if (n == "PasteDelimeter") {
      ok = false;
      for (const PasteSeparator& sep : kPasteSeparators) ok = ok || text == sep.stored;
    } else if (n == "AngleMode") {
      ok = text == "Degrees" || text == "Radians";
    } else if (n == "StackHeight" || n == "FixDigits") {
      const std::size_t digits = text.find_first_not_of('-') == 1 ? 1 : 0;
      ok =
          text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
    } else {
      ok = false;
    }
    if (!ok) fuzzing::Fail("saved settings", name + " was saved as " + JsonString(text));
  }

  ScriptEngine second(folder.str());
  second.fake.settings = first.fake.settings;
  second.fake.settingsKeyExists = true;
  fuzzing::Step(second, "start");
  if (SettingsOf(second.calc) != SettingsOf(first.calc))
    fuzzing::Fail("settings round trip",
                  "saved " + SettingsOf(first.calc) + ", loaded " + SettingsOf(second.calc));
  return 0;
}
