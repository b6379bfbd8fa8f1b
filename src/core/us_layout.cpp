/*
 * Works back from a typed character to its key code and Shift state. UsKeyFor settles letters,
 * digits and space by range and leaves the rest to UsPunctuationKey, which searches two constant
 * tables.
 */
#include "core/us_layout.h"

#include "core/events.h"

namespace quorvel {

namespace {

struct Sign {
  char plain, shifted;
  int code;
};

// The punctuation keys, each with the two characters it types.
constexpr Sign kSigns[] = {{';', ':', 186},  {'=', '+', 187}, {',', '<', 188}, {'-', '_', 189},
                           {'.', '>', 190},  {'/', '?', 191}, {'`', '~', 192}, {'[', '{', 219},
                           {'\\', '|', 220}, {']', '}', 221}, {'\'', '"', 222}};

// What Shift makes of the digits 0 to 9.
constexpr const char* kShiftedDigits = ")!@#$%^&*(";

}  // namespace

std::optional<UsKey> UsPunctuationKey(int character) {
  for (int d = 0; d < 10; ++d) {
    // The index is the digit itself: '%' stands at 5, so it gives the key '5' with Shift.
    if (kShiftedDigits[d] == character) return UsKey{'0' + d, true};
  }
  for (const Sign& s : kSigns) {
    if (s.plain == character || s.shifted == character)
      return UsKey{s.code, s.shifted == character};
  }
  return std::nullopt;
}

std::optional<UsKey> UsKeyFor(int character) {
  // Both cases share the capital's code: 'a' gives 65 without Shift, 'A' gives 65 with it.
  if (character >= 'a' && character <= 'z') return UsKey{character - 'a' + 'A', false};
  if (character >= 'A' && character <= 'Z') return UsKey{character, true};
  if (character >= '0' && character <= '9') return UsKey{character, false};
  if (character == ' ') return UsKey{vk::Space, false};
  return UsPunctuationKey(character);
}

}  // namespace quorvel
