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
// A replaced file keeps its owner, group and mode (a run as root leaves a
// user's file the user's); one that may not be written, or that no one
// may write (mode 444, for root too), is not replaced.  On POSIX the new
// file has no name until it is whole, so a kill leaves nothing behind.
bool ReplaceFile(const std::string& path, const std::string& contents);

#ifndef _WIN32
// The file a chain of symbolic links at `path` ends in (`path` itself when
// it is no link).
std::string LinkTarget(const std::string& path);

// Replaces the file a link at `path` points to, atomically, in that file's
// own folder, as an editor saves a linked file; the link stays.
bool ReplaceLinkTarget(const std::string& path, const std::string& contents);

// Removes what a copy of the program that was killed while it replaced
// `path` left beside it: regular files named as ReplaceFile names its
// temporaries, of a process that is no longer running.  Answers how many.
int RemoveStaleTemporaries(const std::string& path);

// Makes a folder and any missing above it; those root makes in a user's
// folder are given to that user.
bool MakeFolders(const std::string& folder);
#endif

}  // namespace quorvel
