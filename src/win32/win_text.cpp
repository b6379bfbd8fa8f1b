/*
 * Converts between UTF-8 and UTF-16 with two system calls each way, one to measure the result and
 * one to fill a string of that size.
 */
#include "win32/win_text.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <limits>

namespace quorvel {

bool Wide(std::string_view text, std::wstring& wide) {
  wide.clear();
  if (text.empty()) return true;
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  const int size = static_cast<int>(text.size());
  // Given an explicit length, the call counts no closing zero: the two bytes of "é" give n = 1.
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (n <= 0) return false;
  wide.resize(static_cast<std::size_t>(n));
  if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), n) == n)
    return true;
  // W ignores the verdict and returns the string, so the n units made above must go.
  wide.clear();
  return false;
}

std::wstring W(std::string_view text) {
  std::wstring wide;
  Wide(text, wide);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  // The system call takes its length as an int and fails on 0.
  if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return {};
  const int size = static_cast<int>(wide.size());
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string text(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), n, nullptr, nullptr);
  return text;
}

}  // namespace quorvel
