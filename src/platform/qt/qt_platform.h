// The real services of the desktop behind the library's Platform calls:
// Qt message boxes, the beep, the clipboard, the settings (an INI file),
// files beside the program (or in the user's data folder) and detached
// programs.  The Windows program has services of its own (src/win32).
#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/ini_text.h"

class QObject;
class QWidget;

namespace quorvel {

// A window that gets the activation back when one of our message boxes
// closes has not been "returned to" by the user: its refill on activation
// must not run then, or it would throw away what the user was editing when
// the box came up.  Answers true (once) for that activation.
bool IsReturnFromMessageBox(QWidget* window);

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  // Run before each message box, so that the windows behind it show the
  // state that the box talks about (the view sets it to its redraw).
  std::function<void()> beforeMessage;

  MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
  // Rings one bell for every request made while one event runs, when that
  // event has ended: a paste that overflows the stack a thousand times is
  // heard once and costs no more than with beeps off.
  void Beep() override;

  void ClearClipboard() override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;

  // The settings live in Quorvel/Quorvel.conf under the user's
  // configuration folder ($XDG_CONFIG_HOME, by default ~/.config), one key
  // per value in the file's general section.  Each set of values replaces
  // the whole file atomically, once; no lock file is used, so nothing left
  // beside the file can hold the program up.  A settings file that is a
  // symbolic link stays one: the file it names is replaced.  A settings file that is not a
  // regular file, cannot be read or is larger than any the program writes
  // is a store that cannot be opened.
  bool SettingsOpen(bool& existed) override;
  bool SettingsQuery(const std::string& name, std::string& text) override;
  bool SettingsSet(const std::string& name, const std::string& text) override;
  // The settings file is replaced once with all the values.
  std::vector<bool> SettingsSetAll(const SettingValues& values) override;
  void SettingsClose() override;
  static std::string SettingsFilePath();

  std::string ProgramFolder() override;
  // stack.dat and vars.dat live beside a portable copy of the program
  // when they are there (read even where the folder has become read-only,
  // as on a locked stick) or it may write there; an installed copy (one
  // whose help document lies in ../share/quorvel) and a copy in a folder
  // it may not write to that holds neither file keep them in Quorvel under the user's data folder
  // ($XDG_DATA_HOME, by default ~/.local/share), so that not even root writes into /usr/bin.
  // Decided at the first call, for the whole run.
  std::string DataFolder() override;
  static std::string DataFolderFor(const std::string& programFolder, bool writable, bool holdsData);
  // Whether a stack.dat or vars.dat (of any kind) is in `folder`.
  bool HoldsDataFiles(const std::string& folder);
  std::string JoinPath(const std::string& folder, const std::string& name) override;

  bool FileExists(const std::string& path) override;
  FileRead ReadFile(const std::string& path, std::size_t limit, std::string& contents) override;
  bool WriteFileAtomic(const std::string& path, const std::string& contents) override;

  // Starts the program detached and waits up to startWaitMs for it to end:
  // one that ends at once with a failure (a help viewer that finds no way
  // to open the document) was not started; one still running then was.
  // The window keeps drawing while it waits; input waits for the answer.
  bool StartProgram(const std::vector<std::string>& args) override;
  void EndProcess() override;
  int startWaitMs = 2000;

 protected:
  virtual bool FolderWritable(const std::string& folder);
  // The bell itself.
  virtual void Ring();

 private:
  std::optional<IniText> settings_;
  std::string settingsPath_;
  std::optional<std::string> dataFolder_;
  std::unique_ptr<QObject> bellTimerOwner_;
  bool bellPending_ = false;
};

}  // namespace quorvel
