// The state of a calculator on a FakePlatform as one line of JSON: what
// quorvel-script prints at each `dump` and what the scenario tests compare.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

class Calc;
class FakePlatform;

// How much of the platform's records earlier dumps have shown already: a
// dump lists only the message boxes, beeps and launches since then.
struct DumpedSoFar {
  std::size_t boxes = 0;
  int beeps = 0;
  std::size_t launched = 0;
};

// The state as one line of JSON (without the line end).  The platform is
// only read; it is not const because reading its clipboard is a call of
// the Platform interface.
std::string DumpState(const Calc& calc, FakePlatform& fake, const DumpedSoFar& shown);

// One text or number as JSON.  A byte that is no part of UTF-8 stands for
// the Latin-1 character it would be, and a value beyond the doubles' range
// is the string "inf", "-inf" or "nan", so the line stays valid JSON.
std::string JsonString(std::string_view text);
std::string JsonNumber(double value);

}  // namespace quorvel
