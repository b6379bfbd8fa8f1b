#include "platform/qt/disk_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name a new file has beside `path` while it is written: "<name>.new-",
// our process number, "-" and a counter.  Nothing else is ever given it,
// so the next start can tell a leftover of ours from anything else.
std::string TemporaryName(const std::string& path) {
  static unsigned counter = 0;
  return path + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Creates a new named file beside `path` that no one else is using.
int CreateBeside(const std::string& path, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TemporaryName(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the unnamed file `fd` a name beside `path`, once it is complete.
bool LinkBeside(int fd, const std::string& path, std::string& temp) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TemporaryName(path);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return true;
    if (errno == EEXIST) continue;
    // Without /proc, a process that may do so links the file itself.
    if (::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// Who the new file belongs to.  A replaced file keeps its owner and group:
// a run as root on a user's files leaves them the user's.  A new file made
// by root in someone else's folder is given to the folder's owner, as are
// the folders root makes there.
struct Owner {
  bool set = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

Owner OwnerFor(const struct stat& old, bool oldIsFile, const std::string& folder) {
  Owner owner;
  if (oldIsFile) {
    owner = {true, old.st_uid, old.st_gid};
  } else if (::geteuid() == 0) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && info.st_uid != 0)
      owner = {true, info.st_uid, info.st_gid};
  }
  return owner;
}

// Gives the new file its owner, group and mode.  False when the file would
// be taken from its owner; a group we may not give it is left as the
// folder gives it.
bool KeepOwnerAndMode(int fd, const Owner& owner, const struct stat& old, bool oldIsFile) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if (owner.set && (now.st_uid != owner.uid || now.st_gid != owner.gid) &&
      ::fchown(fd, owner.uid, owner.gid) != 0 && now.st_uid != owner.uid)
    return false;
  // (A file system without modes, as on many sticks, takes the one it
  // already gives.)
  return !oldIsFile || (now.st_mode & 07777) == (old.st_mode & 07777) ||
         ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes the whole of `contents` to `fd` and to the disk.
bool WriteAndSync(Descriptor& fd, const std::string& contents) {
  bool ok = WriteAll(fd.get(), contents.data(), contents.size());
  // Buffers the file system still holds may fail to find room here; a
  // file system that cannot sync at all (EINVAL) has nothing to fail.
  ok = ok && (::fsync(fd.get()) == 0 || errno == EINVAL);
  return ok;
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.size() < 12 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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
  // read-only keeps what it holds: for root too, who could write it.
  if (present && S_ISDIR(old.st_mode)) return false;
  const bool oldIsFile = present && S_ISREG(old.st_mode);
  if (oldIsFile && (::access(path.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0)) return false;
  const std::string folder = FolderOf(path);
  const Owner owner = OwnerFor(old, oldIsFile, folder);

  // The new file has no name until it is whole and on the disk, so a kill
  // while it is written leaves nothing behind; where the file system
  // cannot make unnamed files, it is written under its temporary name.
  std::string temp;
  bool ok = false;
  {
    Descriptor unnamed(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.get() >= 0) {
      if (!KeepOwnerAndMode(unnamed.get(), owner, old, oldIsFile) ||
          !WriteAndSync(unnamed, contents))
        return false;
      ok = LinkBeside(unnamed.get(), path, temp);
      if (!unnamed.Close()) {
        if (ok) ::unlink(temp.c_str());
        return false;
      }
    }
  }
  if (!ok) {
    Descriptor fd(CreateBeside(path, temp));
    if (fd.get() < 0) return false;
    ok = KeepOwnerAndMode(fd.get(), owner, old, oldIsFile) && WriteAndSync(fd, contents);
    ok = fd.Close() && ok;
  }
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The new name reaches the disk with the folder's own entry.
  Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.get() >= 0) ::fsync(folderFd.get());
  return true;
}

std::string LinkTarget(const std::string& path) {
  std::string at = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return at;
    target.resize(static_cast<std::size_t>(n));
    at = target.front() == '/' ? target : FolderOf(at) + "/" + target;
  }
  return at;
}

bool ReplaceLinkTarget(const std::string& path, const std::string& contents) {
  return ReplaceFile(LinkTarget(path), contents);
}

int RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = NameOf(path) + ".new-";
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || !IsNumber(rest.substr(0, dash)) ||
        !IsNumber(rest.substr(dash + 1)))
      continue;
    // Only the leftovers of a copy that has ended: a copy still running
    // (or a process we may not look at) may be writing its file now.
    const long pid = std::stol(rest.substr(0, dash));
    if (pid <= 0 || pid > INT_MAX || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
      continue;
    if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const std::string parent = FolderOf(folder);
  if (parent != folder && !MakeFolders(parent)) return false;
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return false;
  // Root making a folder in someone else's gives it to them, so that
  // their own runs can write there.
  struct stat up {};
  if (::geteuid() == 0 && ::stat(parent.c_str(), &up) == 0 && up.st_uid != 0 &&
      ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == 0)
    if (::chown(folder.c_str(), up.st_uid, up.st_gid) != 0) {
      // Left as it is: the folder still serves this run.
    }
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace quorvel
