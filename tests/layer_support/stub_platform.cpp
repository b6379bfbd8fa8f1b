/*
 * Answers the platform calls from public members that a test sets beforehand and inspects
 * afterwards; a failure flag is checked before anything is stored, so a refused call leaves no
 * trace.
 */
#include "tests/layer_support/stub_platform.h"

#include <algorithm>

namespace quorvel::testing {

Calc BareCalc(Platform& platform) {
  Calc calc(platform);
  calc.Entry().clear();
  return calc;
}

// Copies only the first Depth() elements, so slots beyond the depth never enter a comparison.
std::vector<double> StackValues(const Calc& calc) {
  const std::vector<double>& values = calc.stack.Values();
  return {values.begin(), values.begin() + calc.stack.Depth()};
}

int StubPlatform::BoxesSaying(const std::string& text) const {
  return static_cast<int>(std::count_if(
      boxes.begin(), boxes.end(), [&](const MessageBoxRequest& b) { return b.text == text; }));
}

MsgAnswer StubPlatform::ShowMessage(const MessageBoxRequest& request) {
  // Recorded before answering, so scripted and default answers both count in BoxesSaying.
  boxes.push_back(request);
  if (!answers.empty()) {
    const MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  return DefaultAnswer(request);
}

bool StubPlatform::SettingsOpen(bool& existed) {
  if (settingsUnavailable) return false;
  // Reports the state before this call, then creates the key: a first open gives false, a second
  // true.
  existed = settingsKeyExists;
  settingsKeyExists = true;
  return true;
}

bool StubPlatform::SettingsQuery(const std::string& name, std::string& text) {
  const auto it = settings.find(name);
  if (it == settings.end()) return false;
  text = it->second;
  return true;
}

bool StubPlatform::SettingsSet(const std::string& name, const std::string& text) {
  if (settingsReadOnly) return false;
  settings[name] = text;
  return true;
}

Platform::FileRead StubPlatform::ReadFile(const std::string& path, std::size_t limit,
                                          std::string& contents) {
  const auto it = files.find(path);
  // Checked first, so a path listed only in `unreadable` is Missing.
  if (it == files.end()) return FileRead::Missing;
  if (std::find(unreadable.begin(), unreadable.end(), path) != unreadable.end())
    return FileRead::CannotRead;
  // The limit is inclusive: with limit 3, three bytes are read and four are TooLarge, leaving
  // `contents` untouched.
  if (it->second.size() > limit) return FileRead::TooLarge;
  contents = it->second;
  return FileRead::Read;
}

bool StubPlatform::WriteFileAtomic(const std::string& path, const std::string& contents) {
  if (writesFail) return false;
  files[path] = contents;
  return true;
}

bool StubPlatform::StartProgram(const std::vector<std::string>& args) {
  if (startFails) return false;
  started.push_back(args);
  return true;
}

}  // namespace quorvel::testing
