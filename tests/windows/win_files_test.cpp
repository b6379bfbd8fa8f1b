// The window build's reading and atomic replacement of its own files, on
// the Win32 file system (run under wine here): what is written is read back
// byte for byte, and whatever stops a write leaves the old file as it was
// and nothing beside it.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "win32/win_files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/temp_dir.h"

namespace {

using quorvel::ReadSmallFile;
using quorvel::ReplaceDiskFile;
using ScratchFolder = quorvel::TempDir;
using FileRead = quorvel::Platform::FileRead;
namespace fs = std::filesystem;

// Our paths are UTF-8 in std::string; std::filesystem takes a plain
// string on Windows in the ANSI code page.
fs::path P(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
std::string In(const ScratchFolder& folder, const std::string& name) {
  return Utf8(P(folder.str()) / P(name));
}

std::string Slurp(const std::string& path) {
  std::ifstream in(P(path), std::ios::binary);
  if (!in) return "<unreadable>";
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

void Put(const std::string& path, const std::string& contents) {
  std::ofstream out(P(path), std::ios::binary | std::ios::trunc);
  out << contents;
}

std::vector<std::string> Entries(const ScratchFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.str()))
    names.push_back(Utf8(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

std::wstring W(const std::string& path) {
  return P(path).wstring();
}

const std::string kOld = "2\r\n1.5\r\n-3\r\n";

TEST(WindowsFiles, WritesReplacesAndReadsBackByteForByte) {
  ScratchFolder folder;
  // A name beyond ASCII: paths are UTF-8 to us, UTF-16 to the system.
  const std::string path = In(folder,
                              "st\xC3\xA4"
                              "ck.dat");
  std::string read;
  EXPECT_EQ(ReadSmallFile(path, 1024, read), FileRead::Missing);

  ASSERT_TRUE(ReplaceDiskFile(path, kOld));
  EXPECT_EQ(Slurp(path), kOld);  // CR LF written once: binary all the way
  ASSERT_EQ(ReadSmallFile(path, 1024, read), FileRead::Read);
  EXPECT_EQ(read, kOld);

  const std::string longer(5000, 'x');
  ASSERT_TRUE(ReplaceDiskFile(path, longer));
  ASSERT_EQ(ReadSmallFile(path, longer.size(), read), FileRead::Read);
  EXPECT_EQ(read, longer);
  ASSERT_TRUE(ReplaceDiskFile(path, ""));
  ASSERT_EQ(ReadSmallFile(path, 0, read), FileRead::Read);
  EXPECT_EQ(read, "");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"st\xC3\xA4"
                                                      "ck.dat"});
}

TEST(WindowsFiles, ReadingIsBoundedAndOnlyOfFiles) {
  ScratchFolder folder;
  const std::string path = In(folder, "vars.dat");
  Put(path, std::string(100, 'v'));
  std::string read = "untouched";
  EXPECT_EQ(ReadSmallFile(path, 99, read), FileRead::TooLarge);
  EXPECT_EQ(read, "untouched");
  EXPECT_EQ(ReadSmallFile(path, 100, read), FileRead::Read);
  EXPECT_EQ(read.size(), 100u);

  EXPECT_EQ(ReadSmallFile(In(folder, "none\\vars.dat"), 100, read), FileRead::Missing);
  EXPECT_EQ(ReadSmallFile(folder.str(), 100, read), FileRead::CannotRead);
  EXPECT_EQ(ReadSmallFile("\\\\.\\NUL", 100, read), FileRead::CannotRead);
  EXPECT_EQ(ReadSmallFile(folder.str() + "\\bad\xFF.dat", 100, read), FileRead::CannotRead);
}

// A pipe whose other end never writes would hold a plain read forever.
TEST(WindowsFiles, APipeIsNeverWaitedOn) {
  const std::wstring name =
      L"\\\\.\\pipe\\quorvel-test-" + std::to_wstring(::GetCurrentProcessId());
  const HANDLE server = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  std::string read;
  const FileRead answer = ReadSmallFile(Utf8(fs::path(name)), 100, read);
  ::CloseHandle(server);
  EXPECT_EQ(answer, FileRead::CannotRead);
}

// Each way a replacement can be refused, and the old contents after it.
TEST(WindowsFiles, ARefusedWriteKeepsTheOldFileAndLeavesNothingBeside) {
  ScratchFolder folder;
  const std::string path = In(folder, "stack.dat");

  // Made read-only by the user.
  Put(path, kOld);
  ASSERT_TRUE(::SetFileAttributesW(W(path).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(ReplaceDiskFile(path, "1\r\n5\r\n"));
  EXPECT_EQ(Slurp(path), kOld);
  ASSERT_TRUE(::SetFileAttributesW(W(path).c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"stack.dat"});

  // Held open by another program that does not share deletion (a virus
  // scanner, an editor): the final rename fails.
  {
    const HANDLE holder = ::CreateFileW(W(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReplaceDiskFile(path, "1\r\n5\r\n"));
    ::CloseHandle(holder);
  }
  EXPECT_EQ(Slurp(path), kOld);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"stack.dat"});

  // A folder of that name, a folder that is not there, no name at all.
  const std::string sub = In(folder, "vars.dat");
  ASSERT_TRUE(fs::create_directory(sub));
  EXPECT_FALSE(ReplaceDiskFile(sub, "0\r\n"));
  EXPECT_TRUE(fs::is_directory(sub));
  EXPECT_FALSE(ReplaceDiskFile(In(folder, "none\\vars.dat"), "0\r\n"));
  EXPECT_FALSE(ReplaceDiskFile(folder.str() + "\\", "0\r\n"));
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"stack.dat", "vars.dat"}));

  // And with the hindrance gone the same write goes through.
  EXPECT_TRUE(ReplaceDiskFile(path, "1\r\n5\r\n"));
  EXPECT_EQ(Slurp(path), "1\r\n5\r\n");
}

TEST(WindowsFiles, AHiddenFileStaysHidden) {
  ScratchFolder folder;
  const std::string path = In(folder, "vars.dat");
  Put(path, kOld);
  ASSERT_TRUE(::SetFileAttributesW(W(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(ReplaceDiskFile(path, "0\r\n"));
  EXPECT_EQ(Slurp(path), "0\r\n");
  const DWORD attributes = ::GetFileAttributesW(W(path).c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// A link at the file's name is replaced by a file of our own; what it
// points to is never written, nor created when missing.
TEST(WindowsFiles, ALinkIsReplacedNeverWrittenThrough) {
  ScratchFolder folder;
  const std::string target = In(folder, "precious.txt");
  Put(target, "not a stack file\n");
  const std::string link = In(folder, "stack.dat");
  const std::string dangling = In(folder, "vars.dat");
  if (!::CreateSymbolicLinkW(W(link).c_str(), W(target).c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
      !::CreateSymbolicLinkW(W(dangling).c_str(), W(In(folder, "nowhere.dat")).c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
    GTEST_SKIP() << "no symbolic links here (error " << ::GetLastError() << ")";

  ASSERT_TRUE(ReplaceDiskFile(link, "1\r\n5\r\n"));
  ASSERT_TRUE(ReplaceDiskFile(dangling, "0\r\n"));
  EXPECT_EQ(Slurp(target), "not a stack file\n");
  EXPECT_FALSE(fs::exists(In(folder, "nowhere.dat")));
  for (const std::string& path : {link, dangling}) {
    EXPECT_FALSE(fs::is_symlink(P(path))) << path;
    EXPECT_TRUE(fs::is_regular_file(P(path))) << path;
  }
  EXPECT_EQ(Slurp(link), "1\r\n5\r\n");
  EXPECT_EQ(Slurp(dangling), "0\r\n");
}

}  // namespace
