// What the tests of one layer stand on: a calculator made bare, with no
// command registered and no start-up run, on a platform that keeps
// everything in memory.  A layer's test reaches nothing above the layer,
// so it cannot lean on the composition root or on tools/'s fake platform.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/calc.h"
#include "platform/platform.h"

namespace quorvel::testing {

// Message boxes are recorded and answered from `answers`, else by their
// default button; the clipboard, the settings store and the files are maps.
class StubPlatform : public Platform {
 public:
  std::vector<MessageBoxRequest> boxes;
  std::deque<MsgAnswer> answers;
  int beeps = 0;

  std::string clipboard;

  std::map<std::string, std::string> settings;
  bool settingsKeyExists = false;
  bool settingsUnavailable = false;  // the key cannot be opened
  bool settingsReadOnly = false;     // it opens, but no value can be written

  // Files by full path; a path in `unreadable` is there but cannot be read.
  std::map<std::string, std::string> files;
  std::vector<std::string> unreadable;
  bool writesFail = false;

  std::vector<std::vector<std::string>> started;
  bool startFails = false;
  bool ended = false;

  // How many boxes said exactly `text`.
  int BoxesSaying(const std::string& text) const;

  MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
  void Beep() override { ++beeps; }
  void ClearClipboard() override { clipboard.clear(); }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  std::string ClipboardText() override { return clipboard; }
  bool SettingsOpen(bool& existed) override;
  bool SettingsQuery(const std::string& name, std::string& text) override;
  bool SettingsSet(const std::string& name, const std::string& text) override;
  void SettingsClose() override {}
  std::string ProgramFolder() override { return "/program"; }
  std::string DataFolder() override { return "/data"; }
  std::string JoinPath(const std::string& folder, const std::string& name) override {
    return folder + "/" + name;
  }
  bool FileExists(const std::string& path) override { return files.count(path) != 0; }
  FileRead ReadFile(const std::string& path, std::size_t limit, std::string& contents) override;
  bool WriteFileAtomic(const std::string& path, const std::string& contents) override;
  bool StartProgram(const std::vector<std::string>& args) override;
  void EndProcess() override { ended = true; }
};

// A bare calculator: its windows' models and an empty stack of the first
// run's capacity, nothing registered, nothing loaded.  Its entry line is
// empty, as the main window's load leaves it (the model holds the text
// box's designed caption until then).
Calc BareCalc(Platform& platform);

// The values on the stack, level 1 first.
std::vector<double> StackValues(const Calc& calc);

class BareCalcTest : public ::testing::Test {
 protected:
  StubPlatform platform;
  Calc calc = BareCalc(platform);
};

}  // namespace quorvel::testing
