// Reading and replacing the program's own small files on Windows, safe
// against what may lie at their paths: a full disk, a link or junction, a
// pipe or device, a file of any size.  Paths are UTF-8.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"

namespace quorvel {

// Reads a regular file whole when it holds at most `limit` bytes, reading
// at most `limit` + 1 of them.  Something that is not a file on a disk is
// looked at without blocking and never read.
Platform::FileRead ReadSmallFile(const std::string& path, std::size_t limit, std::string& contents);

// Writes `contents` to a new file in the folder of `path`, flushes it to the
// disk and moves it over `path` with write-through; any failure removes the
// new file and leaves `path` as it was.  A link at `path` is replaced, not
// followed; a read-only file is kept.
bool ReplaceDiskFile(const std::string& path, const std::string& contents);

}  // namespace quorvel
