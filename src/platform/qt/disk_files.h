// Reading and replacing the program's own small files on a POSIX file
// system, safe against what may lie at their paths: a full disk, a link
// to somewhere else, a FIFO or device, a file of any size.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"

namespace quorvel {

// Reads a regular file whole when it holds at most `limit` bytes, reading
// at most `limit` + 1 of them.  Something that is not a regular file is
// looked at without blocking and never read.
Platform::FileRead ReadSmallFile(const std::string& path, std::size_t limit, std::string& contents);

// Writes `contents` to a new file in the folder of `path`, flushes it to the
// disk and renames it over `path`; any failure removes the new file and
// leaves `path` as it was.  A link at `path` is replaced, not followed.
bool ReplaceFile(const std::string& path, const std::string& contents);

}  // namespace quorvel
