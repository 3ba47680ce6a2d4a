/*
 * Turns floating-point numbers into text by working on their shortest round-trip decimal digits
 * instead of doing further binary arithmetic. Shortest splits a value into digits and an exponent;
 * General lays these out as plain or exponent notation, and RoundedDecimal shifts and rounds them
 * as characters. Zero and the non-finite values are dealt with before Shortest is called.
 */
#include "app/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// The shortest round-trip digits of |v| (no leading zeros) and the decimal exponent of the
// first digit: |v| = d.ddd x 10^exponent. `v` must be finite and not zero.
struct ShortestDigits {
  std::string digits;
  int exponent = 0;
};

// Kept as a template so that a float is not widened first: 0.1f gives the digit \"1\", while the
// same value as a double would give 0.10000000149011612.
template <class F>
ShortestDigits Shortest(F v) {
  char buf[64];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  const size_t e = text.find('e');
  ShortestDigits out;
  for (char c : text.substr(0, e))
    if (c != '.') out.digits += c;
  const std::string_view exp = text.substr(e + 1);
  int sign = 1;
  size_t i = 0;
  // from_chars accepts a minus but no plus, so the exponent's sign is read by hand: \"1.125e+03\"
  // gives digits \"1125\" and exponent 3.
  if (exp[i] == '+' || exp[i] == '-') sign = exp[i++] == '-' ? -1 : 1;
  int n = 0;
  std::from_chars(exp.data() + i, exp.data() + exp.size(), n);
  out.exponent = sign * n;
  return out;
}

template <class F>
std::string General(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  // Negative zero also compares equal to 0, so it comes out without a minus.
  if (v == 0) return "0";
  const ShortestDigits d = Shortest(v);
  std::string out = v < 0 ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent >= 15 || d.exponent < -4) {
    out += d.digits[0];
    if (n > 1) out.append(1, '.').append(d.digits, 1);
    const int a = std::abs(d.exponent);
    out += d.exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits: 0.000015 becomes \"1.5E-05\".
    if (a < 10) out += '0';
    out += std::to_string(a);
  } else if (d.exponent < 0) {
    // 0.00123 has digits \"123\" and exponent -3, so two zeros go between the point and the
    // digits.
    out.append("0.").append(static_cast<size_t>(-d.exponent - 1), '0').append(d.digits);
  } else if (d.exponent + 1 >= n) {
    // A whole number whose trailing zeros are not among the digits: 1500 is \"15\" with exponent 3
    // and gets two zeros back.
    out.append(d.digits).append(static_cast<size_t>(d.exponent + 1 - n), '0');
  } else {
    const auto point = static_cast<size_t>(d.exponent + 1);
    out.append(d.digits, 0, point).append(1, '.').append(d.digits, point);
  }
  return out;
}

}  // namespace

std::string GeneralNumberText(double value) {
  return General(value);
}
std::string GeneralNumberText(float value) {
  return General(value);
}

// For 1125 with shift 3 and 2 decimals, `point` is 1 and `kept` is 3: \"112\" is kept, the next
// digit 5 rounds it up to \"113\", and the split gives \"1\" and \"13\". The sign is lost, and
// `decimals` must not be negative because it serves as a length.
DecimalParts RoundedDecimal(double value, int shift, int decimals) {
  if (value == 0 || !std::isfinite(value))
    return DecimalParts{std::string(1, '0'), std::string(static_cast<size_t>(decimals), '0')};
  DecimalParts out;
  const ShortestDigits d = Shortest(value);
  // Digits before the decimal point once divided by 10^shift; may be zero or negative.
  const int point = d.exponent + 1 - shift;
  // The kept digits: every whole digit and `decimals` fraction digits.
  const int kept = point + decimals;
  std::string digits;
  bool roundUp = false;
  // A negative `kept` means that even the first digit lies beyond the place after the last kept
  // one, so the result is zero with no rounding up.
  if (kept >= 0) {
    for (int i = 0; i < kept; ++i)
      digits += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
    roundUp =
        kept < static_cast<int>(d.digits.size()) && d.digits[static_cast<size_t>(kept)] >= '5';
  }
  // Left-pad so that the fraction always has its `decimals` digits.
  const int wholeDigits = std::max(point, 0);
  if (static_cast<int>(digits.size()) < wholeDigits + decimals)
    digits.insert(0, static_cast<size_t>(wholeDigits + decimals) - digits.size(), '0');
  if (roundUp) {
    // The carry runs left through the nines; if it passes the first digit, a new 1 goes in front,
    // as when 999.6 rounds to 1000.
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i)
      digits[static_cast<size_t>(i)] = '0';
    if (i >= 0)
      ++digits[static_cast<size_t>(i)];
    else
      digits.insert(digits.begin(), '1');
  }
  const size_t split = digits.size() - static_cast<size_t>(decimals);
  out.whole = digits.substr(0, split);
  out.fraction = digits.substr(split);
  const size_t nz = out.whole.find_first_not_of('0');
  out.whole = nz == std::string::npos ? "0" : out.whole.substr(nz);
  return out;
}
