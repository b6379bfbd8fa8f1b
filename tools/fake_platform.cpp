/*
 * Serves the calculator's platform calls from public fields that a test sets beforehand and
 * inspects afterwards, while files are read and written on the real disk. The failure switches are
 * consulted at the time of each call, so a test can flip them midway. Writes go through
 * WriteFileAtomicOnDisk, which builds the new file beside the old one and renames it into place.
 */
#include "tools/fake_platform.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace quorvel {

namespace fs = std::filesystem;

FakePlatform::FakePlatform(std::string dir) : folder(std::move(dir)) {}

// Every request is recorded, even one that gets the default answer. Queued answers are used up one
// per box, oldest first.
MsgAnswer FakePlatform::ShowMessage(const MessageBoxRequest& request) {
  boxes.push_back(request);
  if (answers.empty()) return DefaultAnswer(request);
  MsgAnswer a = answers.front();
  answers.pop_front();
  return a;
}

void FakePlatform::ClearClipboard() {
  clipboard.clear();
  clipboardHasText = false;
}

// Setting an empty string still counts as having text, unlike ClearClipboard.
void FakePlatform::SetClipboardText(const std::string& text) {
  clipboard = text;
  clipboardHasText = true;
}

std::string FakePlatform::ClipboardText() {
  return clipboardHasText ? clipboard : std::string();
}

// The old state is reported before the key is marked as existing: a first open gives false, a
// second true. An unavailable store still counts the attempt and leaves existed untouched.
bool FakePlatform::SettingsOpen(bool& existed) {
  ++settingsOpenCount;
  if (settingsUnavailable) return false;
  existed = settingsKeyExists;
  settingsKeyExists = true;
  return true;
}

bool FakePlatform::SettingsQuery(const std::string& name, std::string& text) {
  auto it = settings.find(name);
  if (it == settings.end()) return false;
  text = it->second;
  return true;
}

bool FakePlatform::SettingsSet(const std::string& name, const std::string& text) {
  if (settingsReadOnly) return false;
  settings[name] = text;
  return true;
}

// Joined with the system's own separator, as the real platform shows paths
// to the user; a folder that already ends in one (a drive's root, "C:\\")
// gets no second.  Windows takes '/' as a separator too.
std::string FakePlatform::JoinPath(const std::string& dir, const std::string& name) {
  constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);
  // Without this an empty folder would turn a relative name into one at the root.
  if (dir.empty()) return name;
  if (dir.back() == '/' || dir.back() == kSeparator) return dir + name;
  return dir + kSeparator + name;
}

bool FakePlatform::FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

Platform::FileRead FakePlatform::ReadFile(const std::string& path, std::size_t limit,
                                          std::string& contents) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, which may be set as well for a missing path.
  if (status.type() == fs::file_type::not_found) return FileRead::Missing;
  if (ec || status.type() != fs::file_type::regular) return FileRead::CannotRead;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return FileRead::CannotRead;
  // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99. Up to here contents
  // is untouched.
  if (size > limit) return FileRead::TooLarge;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileRead::CannotRead;
  contents.assign(static_cast<std::size_t>(size), '\0');
  in.read(contents.data(), static_cast<std::streamsize>(size));
  // If the file shrank after it was measured, only the bytes that arrived are kept.
  contents.resize(static_cast<std::size_t>(in.gcount()));
  return in.bad() ? FileRead::CannotRead : FileRead::Read;
}

bool WriteFileAtomicOnDisk(const std::string& path, const std::string& contents,
                           std::optional<std::size_t> failAfter) {
  const std::string temp = path + ".new";
  {
    // The inner block closes the stream before the rename, which Windows would refuse on a file
    // still open.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::size_t n = contents.size();
    // With failAfter 3 and 10 bytes of contents, 3 are written, the count differs, and the partial
    // file is removed. A failAfter of 10 or more has no effect.
    if (failAfter && *failAfter < n) n = *failAfter;
    out.write(contents.data(), static_cast<std::streamsize>(n));
    out.flush();
    if (!out || n != contents.size()) {
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool FakePlatform::WriteFileAtomic(const std::string& path, const std::string& contents) {
  return WriteFileAtomicOnDisk(path, contents, failWriteAfterBytes);
}

bool FakePlatform::StartProgram(const std::vector<std::string>& args) {
  launched.push_back(args);
  return !startProgramFails;
}

}  // namespace quorvel
