#include "win32/win_files.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "win32/win_text.h"

namespace quorvel {

namespace {

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  // Closes now, so that a failing close can be seen.
  bool Close() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

bool WriteAll(HANDLE h, const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(h, data, chunk, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

// Creates a new file beside `path` that no one else is using; CREATE_NEW
// refuses any name that is taken, a link of that name included.
HANDLE CreateBeside(const std::wstring& path, std::wstring& temp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + L".new-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(++counter);
    const HANDLE h = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

Platform::FileRead ReadSmallFile(const std::string& path, std::size_t limit,
                                 std::string& contents) {
  using FileRead = Platform::FileRead;
  std::wstring wide;
  if (path.empty() || !Wide(path, wide)) return FileRead::CannotRead;
  // A folder does not open without backup semantics; what opens is looked
  // at before anything is read, so a pipe, console or device is never
  // waited on.
  Handle h(::CreateFileW(wide.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (h.get() == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileRead::Missing
                                                                          : FileRead::CannotRead;
  }
  if (::GetFileType(h.get()) != FILE_TYPE_DISK) return FileRead::CannotRead;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return FileRead::CannotRead;
  const std::uint64_t size =
      (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > limit) return FileRead::TooLarge;
  // One byte more than the file says it holds tells a file that grew since.
  std::string data(static_cast<std::size_t>(size) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == data.size()) {
      if (data.size() > limit) break;
      data.resize(std::min(limit + 1, data.size() * 2));
    }
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(data.size() - got, 1u << 30));
    DWORD n = 0;
    if (!::ReadFile(h.get(), data.data() + got, want, &n, nullptr)) return FileRead::CannotRead;
    if (n == 0) break;
    got += n;
  }
  if (got > limit) return FileRead::TooLarge;
  data.resize(got);
  contents = std::move(data);
  return FileRead::Read;
}

bool ReplaceDiskFile(const std::string& path, const std::string& contents) {
  if (path.empty() || path.back() == '/' || path.back() == '\\') return false;
  std::wstring wide;
  if (!Wide(path, wide)) return false;
  // The attributes of the name itself: a link or junction is a reparse
  // point, looked at and replaced as such, never followed.
  const DWORD old = ::GetFileAttributesW(wide.c_str());
  const bool present = old != INVALID_FILE_ATTRIBUTES;
  const bool link = present && (old & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  // A folder cannot be replaced by a file, and a file the user has made
  // read-only keeps what it holds.
  if (present && !link && (old & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  if (present && !link && (old & FILE_ATTRIBUTE_READONLY) != 0) return false;

  std::wstring temp;
  Handle h(CreateBeside(wide, temp));
  if (h.get() == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAll(h.get(), contents.data(), contents.size());
  // Buffers the file system still holds may fail to find room here.
  ok = ok && ::FlushFileBuffers(h.get()) != 0;
  ok = h.Close() && ok;
  // The new file keeps what the user saw of the old one: hidden stays
  // hidden.
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (ok && present && !link && (old & kKept) != 0)
    ok = ::SetFileAttributesW(temp.c_str(), old & kKept) != 0;
  // The rename replaces the name at `path` (a link itself, not its target)
  // in one step and returns only once it is on the disk.
  ok = ok && ::MoveFileExW(temp.c_str(), wide.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!ok) {
    ::DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace quorvel
