#include "core/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace quorvel {

namespace {

// A finite, non-zero magnitude as 15 significant decimal digits d1..d15 and
// a decimal exponent: value = d1.d2...d15 x 10^exponent.
struct Decimal15 {
  std::array<char, 15> digits{};
  int exponent = 0;
};

// The digits of a scientific text before its exponent mark.
int SignificantDigits(const char* begin, const char* end) {
  int n = 0;
  for (const char* p = begin; p < end && *p != 'e'; ++p) n += *p >= '0' && *p <= '9' ? 1 : 0;
  return n;
}

Decimal15 ToDecimal15(double magnitude) {
  Decimal15 d;
  std::array<char, 40> buf{};
  // Every row of the stack list passes through here, so the cheap shortest
  // form comes first.  When it has at most 15 significant digits they are
  // also the value rounded to 15: a normal double lies within 1.2e-16 of its
  // shortest text, far inside half a unit of the 15th digit.  Subnormals
  // carry fewer bits, so they always take the exact rounding.
  auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific);
  if (magnitude < std::numeric_limits<double>::min() || SignificantDigits(buf.data(), res.ptr) > 15)
    res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                        std::chars_format::scientific, 14);
  const char* p = buf.data();
  int n = 0;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && n < 15) d.digits[static_cast<std::size_t>(n++)] = *p;
  }
  for (; n < 15; ++n) d.digits[static_cast<std::size_t>(n)] = '0';
  if (p < res.ptr && *p == 'e') {
    ++p;
    int exp = 0;
    if (*p == '+') ++p;
    std::from_chars(p, res.ptr, exp);
    d.exponent = exp;
  }
  // Near the top of the double range the rounded 15 digits can name a
  // number no double holds; round those down so the text reads back.
  static constexpr std::array<char, 15> kLargest = {'1', '7', '9', '7', '6', '9', '3', '1',
                                                    '3', '4', '8', '6', '2', '3', '1'};
  if (d.exponent == 308 && d.digits > kLargest) d.digits = kLargest;
  return d;
}

void AppendExponent(std::string& out, int exponent) {
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  int e = exponent < 0 ? -exponent : exponent;
  if (e < 10) out += '0';
  out += std::to_string(e);
}

}  // namespace

std::string FormatGeneral(double value) {
  if (std::isnan(value)) return "1.#QNAN";
  if (std::isinf(value)) return value < 0 ? "-1.#INF" : "1.#INF";
  if (value == 0) return "0";
  std::string out;
  if (value < 0) out += '-';
  Decimal15 d = ToDecimal15(std::fabs(value));
  int last = 14;
  while (last > 0 && d.digits[static_cast<std::size_t>(last)] == '0') --last;
  auto digit = [&](int i) { return d.digits[static_cast<std::size_t>(i)]; };
  if (d.exponent >= 15 || d.exponent < -4) {
    out += digit(0);
    if (last > 0) {
      out += '.';
      for (int i = 1; i <= last; ++i) out += digit(i);
    }
    AppendExponent(out, d.exponent);
    return out;
  }
  if (d.exponent < 0) {
    out += "0.";
    for (int i = 0; i < -d.exponent - 1; ++i) out += '0';
    for (int i = 0; i <= last; ++i) out += digit(i);
    return out;
  }
  for (int i = 0; i <= d.exponent; ++i) out += i <= last ? digit(i) : '0';
  if (last > d.exponent) {
    out += '.';
    for (int i = d.exponent + 1; i <= last; ++i) out += digit(i);
  }
  return out;
}

std::string PaddedText(double value) {
  std::string text = FormatGeneral(value);
  if (!text.empty() && text[0] != '-') text.insert(text.begin(), ' ');
  return text;
}

std::string PaddedText(long long value) {
  std::string text = std::to_string(value);
  if (value >= 0) text.insert(text.begin(), ' ');
  return text;
}

namespace {

// The digits and the point of a number's mantissa, read from `i` on.
struct Mantissa {
  std::size_t start = 0;
  std::size_t end = 0;
  int digits = 0;
  int integerDigits = 0;  // significant digits before the point
  int leadingFractionZeros = 0;
  bool seenNonZero = false;
};

Mantissa ReadMantissa(std::string_view text, std::size_t i) {
  Mantissa m;
  m.start = i;
  bool seenPoint = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      ++m.digits;
      if (c != '0') m.seenNonZero = true;
      if (!seenPoint && m.seenNonZero) ++m.integerDigits;
      if (seenPoint && !m.seenNonZero) ++m.leadingFractionZeros;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  m.end = i;
  return m;
}

// The exponent after an E, read from `i` on and `i` moved past it; 0 when
// there is no E, no value when the E has no digits.
std::optional<long long> ReadExponent(std::string_view text, std::size_t& i) {
  long long exponent = 0;
  if (i >= text.size() || (text[i] != 'E' && text[i] != 'e')) return exponent;
  ++i;
  bool expNegative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    expNegative = text[i] == '-';
    ++i;
  }
  int expDigits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    ++expDigits;
    if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
  }
  if (expDigits == 0) return std::nullopt;
  return expNegative ? -exponent : exponent;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const Mantissa m = ReadMantissa(text, i);
  if (m.digits == 0) return std::nullopt;
  i = m.end;
  const std::optional<long long> read = ReadExponent(text, i);
  if (!read) return std::nullopt;
  const long long exponent = *read;
  if (i != text.size()) return std::nullopt;
  if (!m.seenNonZero) return negative ? -0.0 : 0.0;

  // from_chars wants no leading '+' and reads the mantissa and exponent
  // itself; we only hand it a well-formed copy.
  std::string body(text.substr(m.start, m.end - m.start));
  if (exponent != 0) {
    body += 'e';
    body += std::to_string(exponent);
  }
  double value = 0;
  auto res =
      std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Decide between underflow (reads as 0) and overflow (no number).
    long long magnitude =
        exponent + (m.integerDigits > 0 ? m.integerDigits : -m.leadingFractionZeros);
    if (magnitude < 0) return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (res.ec != std::errc() || res.ptr != body.data() + body.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

namespace {

// Adds one unit in the last place of integer.fraction, carrying leftwards
// and growing the integer part when every digit was 9.
void RoundUpLastPlace(std::string& integer, std::string& fraction) {
  auto increment = [](std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
      if (*it != '9') {
        ++*it;
        return false;
      }
      *it = '0';
    }
    return true;  // carried out of the leftmost digit
  };
  if (increment(fraction) && increment(integer)) integer.insert(integer.begin(), '1');
}

std::string WithoutLeadingZeros(const std::string& digits) {
  std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

std::string WithoutTrailingZeros(const std::string& digits) {
  std::size_t last = digits.find_last_not_of('0');
  return last == std::string::npos ? std::string() : digits.substr(0, last + 1);
}

}  // namespace

std::string FormatMasked(double value, int digits) {
  if (digits == 0 || !std::isfinite(value)) return FormatGeneral(value);
  const int decimals = digits < 0 ? 0 : digits;
  if (value == 0) return ".";
  Decimal15 d = ToDecimal15(std::fabs(value));
  // Place the 15 digits on a fixed-point grid: position p (0-based) of the
  // digit string has weight 10^(exponent - p).  Keep the digits whose weight
  // is at least 10^-decimals, and round on the first one dropped.
  std::string integer;  // digits before the point, most significant first
  std::string fraction(static_cast<std::size_t>(decimals < 400 ? decimals : 400), '0');
  auto setDigit = [&](int weight, char c) {
    if (weight >= 0) {
      std::size_t pos = static_cast<std::size_t>(weight);
      if (integer.size() <= pos) integer.insert(integer.begin(), pos + 1 - integer.size(), '0');
      integer[integer.size() - 1 - pos] = c;
    } else {
      std::size_t pos = static_cast<std::size_t>(-weight - 1);
      if (pos < fraction.size()) fraction[pos] = c;
    }
  };
  bool roundUp = false;
  for (int p = 0; p < 15; ++p) {
    int weight = d.exponent - p;
    if (weight < -decimals) {
      if (weight == -decimals - 1) roundUp = d.digits[static_cast<std::size_t>(p)] >= '5';
      break;
    }
    setDigit(weight, d.digits[static_cast<std::size_t>(p)]);
  }
  if (roundUp) RoundUpLastPlace(integer, fraction);
  integer = WithoutLeadingZeros(integer);
  fraction = WithoutTrailingZeros(fraction);
  std::string out;
  // A negative value that rounds to nothing shows no sign: "-." reads badly.
  if (value < 0 && !(integer.empty() && fraction.empty())) out += '-';
  out += integer;
  out += '.';
  out += fraction;
  return out;
}

std::optional<std::int16_t> RoundToInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = std::nearbyint(value);
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

std::optional<std::int16_t> ParseInt16(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > 32768) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

std::string_view TrimSpaces(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

std::string_view SkipByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

}  // namespace quorvel
