// A calculator on a fake platform in a fresh temporary folder, for tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calculator.h"
#include "core/calc.h"
#include "core/events.h"
#include "tools/fake_platform.h"
#include "tools/script_engine.h"
#include "tools/temp_dir.h"

namespace quorvel::testing {

// The whole file as it is on disk; empty when it cannot be read.
std::string ReadAll(const std::string& path);

// The store as a first run leaves it: every setting's default text, by
// name, read from the settings table.
std::map<std::string, std::string> StoredDefaults();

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
  // Pushes the texts deepest first, so the last one ends at level 1.
  void Stack(const std::vector<std::string>& texts);
  // A click on a button, the second-function panel opened first when the
  // button lives there.
  void Press(const std::string& button);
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
