// A private folder under the system's temporary folder, removed with the
// object: the program's folder for a test, a fuzz run or the soak.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

class TempDir {
 public:
  TempDir();  // throws std::system_error when no folder can be made
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& str() const { return path_; }
  std::string File(std::string_view name) const;
  // Empties the folder so that the next calculator starts on a first run.
  // Entries a test made read-only are made writable first.
  void Clear() const;

 private:
  std::string path_;
};

}  // namespace quorvel
