// A calculator on a fake platform in a fresh temporary folder, for tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calculator.h"
#include "core/calc.h"
#include "core/events.h"
#include "tools/fake_platform.h"
#include "tools/script_engine.h"

namespace quorvel::testing {

// A temporary folder that is removed with the object.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("quorvel-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string str() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A started calculator.  Tests that need settings or files in place before
// start-up set them on `fake` and call Start() themselves via NotStarted().
class CalcTest : public ::testing::Test {
 protected:
  CalcTest() : fake(dir.str()), calc(MakeCalculator(fake)) {}
  void SetUp() override {
    if (startInSetUp_) Start();
  }
  void Start() { Startup(calc); }
  void NotStarted() { startInSetUp_ = false; }

  // Convenience drivers.
  void ClickOn(const std::string& name) { Click(calc, name); }
  void Push(const std::string& text);
  void Type(const std::string& keys);  // as quorvel-script's `type`
  void Key(const std::string& key);    // as quorvel-script's `key`
  std::vector<double> Values() const;  // level 1 first
  std::vector<std::string> Rows() const { return calc.lststack.Rows(); }
  const std::string& Message() { return calc.Message(); }
  std::string& Entry() { return calc.Entry(); }

  TempDir dir;
  FakePlatform fake;
  Calc calc;

 private:
  bool startInSetUp_ = true;
};

}  // namespace quorvel::testing
