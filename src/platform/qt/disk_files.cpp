#include "platform/qt/disk_files.h"

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h names its own ReplaceFile (ReplaceFileW) through a macro.
#undef ReplaceFile

#include <algorithm>
#include <cstdint>
#include <limits>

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

// Our paths are UTF-8; the system's wide calls take them as UTF-16.  A
// path that is not valid UTF-8 names no file we could have written.
bool Wide(const std::string& text, std::wstring& wide) {
  wide.clear();
  if (text.empty()) return true;
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  const int size = static_cast<int>(text.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (n <= 0) return false;
  wide.resize(static_cast<std::size_t>(n));
  return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), n) ==
         n;
}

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

bool ReplaceFile(const std::string& path, const std::string& contents) {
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

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace quorvel {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a failing close (the last chance a file system
  // has to say the data did not fit) can be seen.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Creates a new file beside `path` that no one else is using.
int CreateBeside(const std::string& path, std::string& temp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

Platform::FileRead ReadSmallFile(const std::string& path, std::size_t limit,
                                 std::string& contents) {
  using FileRead = Platform::FileRead;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::CannotRead;
  if (!S_ISREG(info.st_mode)) return FileRead::CannotRead;
  // Something else may take the file's place between the look and the
  // open: the open cannot block on a FIFO, and what was opened is looked
  // at again.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return errno == ENOENT ? FileRead::Missing : FileRead::CannotRead;
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileRead::CannotRead;
  if (info.st_size < 0) return FileRead::CannotRead;
  if (static_cast<std::uintmax_t>(info.st_size) > limit) return FileRead::TooLarge;
  // One byte more than the file says it holds tells a file that grew since.
  std::string data(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == data.size()) {
      if (data.size() > limit) break;
      data.resize(std::min(limit + 1, data.size() * 2));
    }
    const ssize_t n = ::read(fd.get(), data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileRead::CannotRead;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > limit) return FileRead::TooLarge;
  data.resize(got);
  contents = std::move(data);
  return FileRead::Read;
}

bool ReplaceFile(const std::string& path, const std::string& contents) {
  if (path.empty() || path.back() == '/') return false;
  struct stat old {};
  const bool present = ::lstat(path.c_str(), &old) == 0;
  // A folder cannot be replaced by a file, and a file the user has made
  // read-only keeps what it holds.
  if (present && S_ISDIR(old.st_mode)) return false;
  const bool oldIsFile = present && S_ISREG(old.st_mode);
  if (oldIsFile && ::access(path.c_str(), W_OK) != 0) return false;

  std::string temp;
  Descriptor fd(CreateBeside(path, temp));
  if (fd.get() < 0) return false;
  bool ok = true;
  if (oldIsFile) ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
  ok = ok && WriteAll(fd.get(), contents.data(), contents.size());
  // Buffers the file system still holds may fail to find room here; a
  // file system that cannot sync at all (EINVAL) has nothing to fail.
  ok = ok && (::fsync(fd.get()) == 0 || errno == EINVAL);
  ok = fd.Close() && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The new name reaches the disk with the folder's own entry.
  Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  return true;
}

}  // namespace quorvel

#endif  // _WIN32
