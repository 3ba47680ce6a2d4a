#pragma once
// Number texts shared by the amount formats and the text arguments: the shortest text that
// reads back to the same value, and decimal rounding done on those digits, so that an
// amount rounds the way its written value does (1125 / 1000 gives 1.13, not 1.12).
#include <string>

// Fixed notation for decimal exponents -4 to 14, otherwise "1E+15" / "1E-05"; "-" for
// negatives, "NaN", "Infinity", "-Infinity" for the special values.
std::string GeneralNumberText(double value);
std::string GeneralNumberText(float value);

// |value| divided by 10^shift and rounded to `decimals` places, halves away from zero.
// `value` must be finite.
struct DecimalParts {
  std::string whole;     // at least one digit
  std::string fraction;  // exactly `decimals` digits
};
DecimalParts RoundedDecimal(double value, int shift, int decimals);
