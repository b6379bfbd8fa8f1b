// The real services of Windows behind the library's Platform calls: the
// registry, files beside the program (or in %LOCALAPPDATA%\Quorvel), the
// clipboard, message boxes, the beep and the shell.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quorvel {

class WinPlatform : public Platform {
 public:
  WinPlatform() = default;
  ~WinPlatform() override;

  // Run before each message box, so that the windows behind it show the
  // state that the box talks about (the window sets it to its redraw).
  std::function<void()> beforeMessage;
  // The window that owns the clipboard's text and the message boxes when
  // none of ours is active.
  HWND owner = nullptr;

  // A box of the system's own, owned by the active window of ours; the
  // other windows wait for it (the window defers their events).
  MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
  // One bell for all the requests of one user action: rung by RingPending
  // once the event has ended, or when a message box is about to wait.
  void Beep() override;
  void RingPending();

  // CF_UNICODETEXT; text with bare line feeds is put there as it is.
  void ClearClipboard() override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;

  // HKEY_CURRENT_USER\Software\Quorvel, one REG_SZ value per setting,
  // opened afresh by each load and save.  Each value written is read back:
  // a write the registry did not keep is a write that failed.
  bool SettingsOpen(bool& existed) override;
  bool SettingsQuery(const std::string& name, std::string& text) override;
  bool SettingsSet(const std::string& name, const std::string& text) override;
  void SettingsClose() override;
  static constexpr const wchar_t* kSettingsKey = L"Software\\Quorvel";

  // The folder of quorvel.exe.
  std::string ProgramFolder() override;
  // A portable copy keeps stack.dat and vars.dat beside itself when they
  // are there or it may write there; an installed copy (the installer leaves kInstalledMark
  // beside the program) and a copy in a folder it may not write to keep
  // them in %LOCALAPPDATA%\Quorvel, so that an update that replaces the
  // program's folder, or C:\Program Files, loses nothing.  Decided at the
  // first call, for the whole run.
  std::string DataFolder() override;
  static constexpr const char* kInstalledMark = "installed.txt";
  std::string JoinPath(const std::string& folder, const std::string& name) override;

  bool FileExists(const std::string& path) override;
  FileRead ReadFile(const std::string& path, std::size_t limit, std::string& contents) override;
  bool WriteFileAtomic(const std::string& path, const std::string& contents) override;

  // The help document is opened by the shell with the program chosen for
  // its type (the user's browser); the shell answers at once whether it
  // could.  Other programs start detached with a quoted command line.
  bool StartProgram(const std::vector<std::string>& args) override;
  std::string HelpViewer() override { return "explorer.exe"; }
  // The window sees Calc::ended after the event and closes every window;
  // the message loop then ends.
  void EndProcess() override;

 private:
  bool FolderWritable(const std::string& folder);
  HKEY settings_ = nullptr;
  std::optional<std::string> dataFolder_;
  bool bellPending_ = false;
};

}  // namespace quorvel
