#include "platform/qt/disk_files.h"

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
