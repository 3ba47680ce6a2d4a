/*
 * Checks the text forms of numbers and times and the filling of numbered places in a format,
 * mostly through tables of input and expected output. CommonFunction is a singleton, so its tests
 * start a harness before fetching it; the number and format functions are called directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/common_function.h"
#include "app/composite_format.h"
#include "app/number_text.h"
#include "testsupport/harness.h"

namespace {

// Both forms drop the sign. The short form picks its unit before rounding to two decimals, so
// 999999 gives "1000K" and not "1M", and T is the largest unit. 1005 must give "1.01K" although
// 1.005 as a double lies just below the half. From 1000 up the full form rounds to a whole number:
// 1234.5 gives "1.235".
TEST(CommonFunction, NumberonPointBothForms) {
  zbtest::Harness h;
  CommonFunction* common = CommonFunction::Instance();
  struct Case {
    double number;
    const char* shortForm;
    const char* fullForm;
  };
  const std::vector<Case> cases = {
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {-2000, "2K", "2.000"},
      {999, "999", "999"},
      {999.5, "999.5", "999.5"},
      {0.25, "0.25", "0.25"},
      {1000, "1K", "1.000"},
      {1125, "1.13K", "1.125"},
      {1005, "1.01K", "1.005"},
      {1004.9, "1K", "1.005"},
      {1500, "1.5K", "1.500"},
      {1234.5, "1.23K", "1.235"},
      {999999, "1000K", "999.999"},
      {1000000, "1M", "1.000.000"},
      {1234567, "1.23M", "1.234.567"},
      {2000000, "2M", "2.000.000"},
      {999995000, "1000M", "999.995.000"},
      {1e9, "1B", "1.000.000.000"},
      {1e12, "1T", "1.000.000.000.000"},
      {1.5e15, "1500T", "1.500.000.000.000.000"},
      {-1234567.89, "1.23M", "1.234.568"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(common->NumberonPoint(c.number, false), c.shortForm) << c.number;
    EXPECT_EQ(common->NumberonPoint(c.number, true), c.fullForm) << c.number;
  }
  EXPECT_EQ(common->NumberonPoint(1500.0), "1.5K");  // the short form by default
  EXPECT_EQ(common->NumberonPoint(std::numeric_limits<double>::infinity()), "Infinity");
}

// Spaces around the number and a leading sign are accepted, but text that is not a number as a
// whole gives "0".
TEST(CommonFunction, NumberonPointOfText) {
  zbtest::Harness h;
  CommonFunction* common = CommonFunction::Instance();
  EXPECT_EQ(common->NumberonPoint(std::string("1500")), "1.5K");
  EXPECT_EQ(common->NumberonPoint(std::string(" -2e6 ")), "2M");
  EXPECT_EQ(common->NumberonPoint(std::string("+12.5")), "12.5");
  EXPECT_EQ(common->NumberonPoint(std::string("12abc")), "0");
  EXPECT_EQ(common->NumberonPoint(std::string("")), "0");
}

// The offsets of 420 and -300 must not shift the digits; single-digit fields are padded, so month
// 3 becomes "03".
TEST(CommonFunction, TransTimeIsFourteenDigitsOfLocalTime) {
  zbtest::Harness h;
  h.engine().wallClock().setLocal({2024, 3, 5, 7, 8, 9, 0}, 420);
  CommonFunction* common = CommonFunction::Instance();
  EXPECT_EQ(common->TransTime(), "20240305070809");
  h.engine().wallClock().setLocal({2024, 12, 31, 23, 59, 58, 0}, -300);
  EXPECT_EQ(common->TransTime(), "20241231235958");
}

// Fifteen whole digits are still written out, while 1e15 takes an exponent; on the small side the
// change comes between 0.0001 and 0.00001. Exponents have at least two digits.
TEST(NumberText, ShortestGeneralForm) {
  struct Case {
    double value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {5, "5"},
      {1.5, "1.5"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1.0 / 3, "0.3333333333333333"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {1.25e20, "1.25E+20"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1e-100, "1E-100"},
      {std::nan(""), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeneralNumberText(c.value), c.text) << c.text;
  // A float needs its own shortest form: widened to double first, 0.1f would read
  // 0.10000000149011612.
  EXPECT_EQ(GeneralNumberText(0.1f), "0.1");
  EXPECT_EQ(LangArg(2.5f).text(), "2.5");
  EXPECT_EQ(LangArg(-7).text(), "-7");
  EXPECT_EQ(LangArg(uint64_t{18446744073709551615u}).text(), "18446744073709551615");
}

// A place with no matching argument stays as written, even when its number is too long for an
// integer. Doubled braces become single ones, so three braces around 0 give one literal pair
// around the filled place: "{1}".
TEST(CompositeFormat, PlacesEscapesAndStrayBraces) {
  struct Case {
    const char* format;
    LangArgs args;
    const char* out;
  };
  const std::vector<Case> cases = {
      {"{0}/{1}", {3, 10}, "3/10"},
      {"{1}{0}{1}", {"a", "b"}, "bab"},
      {"{2}", {1}, "{2}"},
      {"{0", {1}, "{0"},
      {"}{0}{", {1}, "}1{"},
      {"{x}{}", {1}, "{x}{}"},
      {"{{0}} {{{0}}}", {1}, "{0} {1}"},
      {"{99999999999999999999999}", {1}, "{99999999999999999999999}"},
      {"{00}", {"z"}, "z"},
      {"no places", {1}, "no places"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompositeFormat(c.format, c.args), c.out) << c.format;
}

}  // namespace
