// Number <-> text conversions.  Every text the user sees or that goes into a
// file passes through these, and none of them looks at the C locale or the
// user's regional settings: "." is always the decimal point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The general conversion: rounded to 15 significant digits, no trailing
// zeros, "0.5" style below 1, "1E+20" / "1.5E-07" style for magnitudes of
// 1E+15 and above or below 1E-04.  A non-finite value gives a text that no
// reader accepts ("1.#INF"), so it can never be pushed.
std::string FormatGeneral(double value);

// The padded text: a non-negative value with one space in place of its sign.
std::string PaddedText(double value);
std::string PaddedText(long long value);

// The text-to-number conversion: optional sign, digits with at most one
// ".", optional exponent ("E" or "e", optional sign, digits).  At least one
// mantissa digit is required.  Answers nothing for anything else and for a
// value beyond the range of a double; a value too small for a double reads
// as 0.
std::optional<double> ParseNumber(std::string_view text);

// The FIX display mask: digits > 0 rounds to that many decimals (half away
// from zero on the 15-digit decimal value) and writes "#.##" style: no
// leading zero, always the point, no trailing zeros, no exponent.
// digits < 0 rounds to a whole number with its point; 0 is FormatGeneral.
std::string FormatMasked(double value, int digits);

// Rounds to the nearest whole number, a half going to the even neighbour,
// and answers nothing when the result does not fit a signed 16-bit integer
// (or the value is not finite).
std::optional<std::int16_t> RoundToInt16(double value);

// Reads a whole decimal number (optional sign, digits) into 16 bits;
// nothing when it is no whole number or out of range.  Used for texts read
// from files and stores.
std::optional<std::int16_t> ParseInt16(std::string_view text);

// Removes spaces at both ends.
std::string_view TrimSpaces(std::string_view text);

// Removes the UTF-8 byte-order mark that some editors put before a text
// file's first line.
std::string_view SkipByteOrderMark(std::string_view text);

}  // namespace quorvel
