// What every fuzz target shares: a private folder for the process, a
// calculator on a fake platform in it, and the rules checked after each
// step, with an abort that names the broken rule.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/checker.h"
#include "tools/temp_dir.h"

namespace quorvel::fuzzing {

inline const TempDir& Folder() {
  static const TempDir folder;
  return folder;
}

[[noreturn]] inline void Fail(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "\n*** %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// Runs one script line and aborts when it is refused or breaks a rule.
inline void Step(ScriptEngine& engine, const std::string& line) {
  std::string message = reliability::StepAndCheck(engine, line);
  if (!message.empty()) Fail("after \"" + line + "\"", message);
}

inline void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) Fail("cannot write", path);
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace quorvel::fuzzing
