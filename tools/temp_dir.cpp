#include "tools/temp_dir.h"

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace quorvel {

namespace {

// Gives the owner every right again, so that what a test made read-only
// can be removed.
void MakeWritable(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
}

}  // namespace

TempDir::TempDir() {
  // create_directory fails on a name that is taken, so the folder found is
  // this object's alone, as mkdtemp would give, on every system.
  std::random_device rd;
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  std::error_code ec;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path p =
        temp / ("quorvel-test-" + std::to_string(rd()) + std::to_string(rd()));
    if (std::filesystem::create_directory(p, ec)) {
      path_ = p.string();
      return;
    }
  }
  throw std::system_error(ec ? ec : std::make_error_code(std::errc::file_exists),
                          "no temporary folder under " + temp.string());
}

TempDir::~TempDir() {
  MakeWritable(path_);
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(std::string_view name) const {
  return (std::filesystem::path(path_) / name).string();
}

void TempDir::Clear() const {
  MakeWritable(path_);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) {
    MakeWritable(entry.path());
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace quorvel
