/*
 * Prepares what a benchmark needs before its clock starts: a started calculator whose fake
 * platform is given a randomly named temporary folder, and a stack of repeatable values.
 * Construction and Fill both end in Drain, so a timed step doesn't inherit their list changes. The
 * key helpers only build events; delivering them is left to the caller.
 */
#include "bench/bench_support.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "calculator.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "core/undo.h"

namespace quorvel::bench {

ScratchFolder::ScratchFolder() {
  std::random_device rd;
  std::filesystem::path p = std::filesystem::temp_directory_path() /
                            ("quorvel-bench-" + std::to_string(rd()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(p);
  path_ = p.string();
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

// Members are built in declaration order, so the folder exists before the fake takes its path, and
// it is removed last.
BenchCalc::BenchCalc(std::int16_t capacity) : fake(folder.path()), calc(MakeCalculator(fake)) {
  Startup(calc);
  calc.stack.SetHeight(capacity);
  RefreshStack(calc, Redraw::Rebuild);
  Drain();
}

double FillValue(int slot) {
  // The last term separates slots with equal remainders: slot 0 gives 1.0, slot 997 gives 1.0997.
  return 1.0 + static_cast<double>(slot % 997) * 0.125 + slot * 1e-4;
}

void BenchCalc::Fill(int depth) {
  ClearStack(calc);
  // A depth above the capacity is cut to it.
  if (depth > calc.stack.Height()) depth = calc.stack.Height();
  std::vector<double> values(static_cast<std::size_t>(depth));
  for (int i = 0; i < depth; ++i) values[static_cast<std::size_t>(i)] = FillValue(i);
  calc.stack.Load(values);
  RefreshStack(calc, Redraw::Rebuild);
  SaveUndo(calc);
  calc.Entry().clear();
  ShowReady(calc);
  calc.Focus("btnenter");
  Drain();
}

void BenchCalc::Drain() {
  calc.lststack.TakeChanges(wasReset_, changes_);
}

// Virtual-key codes of the numeric keypad.
namespace {
constexpr int kPad0 = 96, kPadMultiply = 106, kPadAdd = 107, kPadSubtract = 109, kPadPoint = 110,
              kPadDivide = 111;
}

KeyEvent KeypadKey(char c) {
  int code = 0;
  // '7' gives 96 + 7 = 103; a character outside the keypad set keeps code 0.
  if (c >= '0' && c <= '9') code = kPad0 + (c - '0');
  if (c == '*') code = kPadMultiply;
  if (c == '+') code = kPadAdd;
  if (c == '-') code = kPadSubtract;
  if (c == '.') code = kPadPoint;
  if (c == '/') code = kPadDivide;
  return KeyEvent{code, false, false, static_cast<unsigned char>(c)};
}

KeyEvent NamedKey(int code, int character) {
  return KeyEvent{code, false, false, character};
}

}  // namespace quorvel::bench
