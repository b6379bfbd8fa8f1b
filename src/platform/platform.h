// The services of the operating system that the calculator calls.
//
// The calculator library never talks to a toolkit or to the file system
// directly: every call out of the library goes through one Platform object
// that the program hands to the Calc at construction.  The Qt program
// implements it for real (src/qt/); tests and quorvel-script use
// a fake that records what was shown and answers message boxes as told.
//
// All calls are made on the one thread that runs the window's events, and
// each returns before the library goes on (message boxes are modal).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {

enum class MsgButtons { OK, OKCancel, YesNo };
enum class MsgIcon { None, Exclamation, Stop, Question };
enum class MsgAnswer { OK, Cancel, Yes, No };

struct MessageBoxRequest {
  std::string text;
  std::string title;  // the application title when a command names none
  MsgButtons buttons = MsgButtons::OK;
  MsgIcon icon = MsgIcon::None;
  int defaultButton = 0;  // 0 = the first button of `buttons`, 1 = the second
};

// The answer a box gives when its default button is pressed.
inline MsgAnswer DefaultAnswer(const MessageBoxRequest& request) {
  const bool second = request.defaultButton == 1;
  switch (request.buttons) {
    case MsgButtons::OK:
      return MsgAnswer::OK;
    case MsgButtons::OKCancel:
      return second ? MsgAnswer::Cancel : MsgAnswer::OK;
    case MsgButtons::YesNo:
      return second ? MsgAnswer::No : MsgAnswer::Yes;
  }
  return MsgAnswer::OK;
}

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows a modal message box and returns the button the user chose.
  // Called by commands that report in a box rather than on the message line.
  virtual MsgAnswer ShowMessage(const MessageBoxRequest& request) = 0;

  // The system beep.  Called by ShowError when beeps are on, once for each
  // message that asks for one; a real platform may ring one bell for all
  // the requests that one user action makes.
  virtual void Beep() = 0;

  // The clipboard as plain text.  ClipboardText answers "" when the
  // clipboard holds no text.
  virtual void ClearClipboard() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;

  // The settings store: a key holding named text values, opened afresh by
  // each load and each save and closed at their end.
  //  SettingsOpen: creates the key when missing; false when it cannot be
  //    created or opened.  `existed` tells whether it was there before.
  //  SettingsQuery: false when the value is missing or cannot be read.
  //    The text comes back whole; the caller applies its own size limit.
  //  SettingsSet: false when the value cannot be written.
  //  SettingsSetAll: writes several values of one opening together and
  //    answers, for each in turn, whether it was written.  A store kept in
  //    one file writes it once with all of them, so that a kill part-way
  //    never leaves some values of this run and some of the last; the
  //    default (a registry, whose values are written one by one) sets
  //    them in order through SettingsSet.
  using SettingValues = std::vector<std::pair<std::string, std::string>>;
  virtual bool SettingsOpen(bool& existed) = 0;
  virtual bool SettingsQuery(const std::string& name, std::string& text) = 0;
  virtual bool SettingsSet(const std::string& name, const std::string& text) = 0;
  virtual std::vector<bool> SettingsSetAll(const SettingValues& values) {
    std::vector<bool> written;
    for (const auto& [name, text] : values) written.push_back(SettingsSet(name, text));
    return written;
  }
  virtual void SettingsClose() = 0;

  // The folder that holds the program (help document and the like).
  virtual std::string ProgramFolder() = 0;
  // The folder where "stack.dat" and "vars.dat" live: the program's folder
  // when it holds them or the user may write there, else a per-user data
  // folder.  Start-up asks first, and the answer stays the same for the
  // whole run, so that a run writes the files it read.
  virtual std::string DataFolder() = 0;
  // Joins a folder and a file name with the platform's separator.
  virtual std::string JoinPath(const std::string& folder, const std::string& name) = 0;

  // Files, addressed by full path, contents as raw bytes.
  //  FileExists: true for a regular file (through a symbolic link too).
  //  ReadFile: reads a regular file whole when it holds at most `limit`
  //    bytes, and never reads more than that.  Missing: nothing is there
  //    (a dangling link included).  CannotRead: a folder, FIFO, socket or
  //    device, which is never opened for blocking I/O, or a file that
  //    cannot be opened or read.  TooLarge: more than `limit` bytes.
  //  WriteFileAtomic: writes the whole file beside the old one, flushes it
  //    to the disk and renames it into place, so that a failure anywhere
  //    (a full disk included) leaves any previous file of that name byte
  //    for byte and answers false.  A symbolic link of that name is
  //    replaced by the new file, never written through, and nothing is
  //    created outside the path's folder.  An existing file the user may
  //    not write is not replaced.
  enum class FileRead { Read, Missing, CannotRead, TooLarge };
  virtual bool FileExists(const std::string& path) = 0;
  virtual FileRead ReadFile(const std::string& path, std::size_t limit, std::string& contents) = 0;
  virtual bool WriteFileAtomic(const std::string& path, const std::string& contents) = 0;

  // Starts another program with an argument list (never through a shell).
  // args[0] is the program.  False when it could not be started.
  virtual bool StartProgram(const std::vector<std::string>& args) = 0;

  // The program that opens the help document, given the document's path
  // as its one argument ("xdg-open" on a Linux desktop).
  virtual std::string HelpViewer() { return "xdg-open"; }

  // Ends the process at once: no further event of the program runs.
  virtual void EndProcess() = 0;
};

}  // namespace quorvel
