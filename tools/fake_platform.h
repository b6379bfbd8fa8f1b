// A Platform for tests and quorvel-script: message boxes are recorded and
// answered from a queue (or by their default button), the beep is counted,
// the clipboard and the settings store live in memory, and files are real
// files in a folder of the test's choosing.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quorvel {

class FakePlatform : public Platform {
 public:
  explicit FakePlatform(std::string folder = ".");

  // ---- what was shown ----------------------------------------------------
  std::vector<MessageBoxRequest> boxes;
  int beeps = 0;
  std::vector<std::vector<std::string>> launched;
  bool ended = false;

  // ---- how it answers ----------------------------------------------------
  std::deque<MsgAnswer> answers;  // next message boxes' answers
  std::string clipboard;
  bool clipboardHasText = true;

  // The settings store.
  std::map<std::string, std::string> settings;
  bool settingsKeyExists = false;
  bool settingsUnavailable = false;  // the key cannot be created or opened
  bool settingsReadOnly = false;     // it opens, but every write fails
  int settingsOpenCount = 0;

  // Files.
  std::string folder;
  std::string dataFolder;  // defaults to `folder`
  // Fault injection: when set, an atomic write fails after writing this
  // many bytes of the new file (the old file stays as it was).
  std::optional<std::size_t> failWriteAfterBytes;
  bool startProgramFails = false;

  // ---- Platform ------------------------------------------------------------
  MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
  void Beep() override { ++beeps; }
  void ClearClipboard() override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;
  bool SettingsOpen(bool& existed) override;
  bool SettingsQuery(const std::string& name, std::string& text) override;
  bool SettingsSet(const std::string& name, const std::string& text) override;
  void SettingsClose() override {}
  std::string ProgramFolder() override { return folder; }
  std::string DataFolder() override { return dataFolder.empty() ? folder : dataFolder; }
  std::string JoinPath(const std::string& dir, const std::string& name) override;
  bool FileExists(const std::string& path) override;
  FileRead ReadFile(const std::string& path, std::size_t limit, std::string& contents) override;
  bool WriteFileAtomic(const std::string& path, const std::string& contents) override;
  bool StartProgram(const std::vector<std::string>& args) override;
  void EndProcess() override { ended = true; }
};

// Writes a file the way the real platform does (beside, flush, rename);
// shared by the fake and by tests.  `failAfter` simulates a full disk.
bool WriteFileAtomicOnDisk(const std::string& path, const std::string& contents,
                           std::optional<std::size_t> failAfter = std::nullopt);

}  // namespace quorvel
