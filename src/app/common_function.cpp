#include "app/common_function.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/language_manager.h"
#include "app/number_text.h"
#include "app/user_data.h"

void CommonFunction::Awake() {
  userData = UserData::Instance();
  languageManager = LanguageManager::Instance();
}

namespace {

std::string GroupedWithDots(const std::string& digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string CommonFunction::NumberonPoint(double number, bool _isDot) const {
  const double a = std::fabs(number);
  const std::string s = GeneralNumberText(a);
  if (s == "0") return "0";
  if (!std::isfinite(a) || a < 1000) return s;
  if (_isDot) return GroupedWithDots(RoundedDecimal(a, 0, 0).whole);

  struct Unit {
    double from;
    int shift;
    char letter;
  };
  static constexpr Unit kUnits[] = {{1e12, 12, 'T'}, {1e9, 9, 'B'}, {1e6, 6, 'M'}, {1e3, 3, 'K'}};
  for (const Unit& u : kUnits) {
    if (a < u.from) continue;
    DecimalParts q = RoundedDecimal(a, u.shift, 2);
    while (!q.fraction.empty() && q.fraction.back() == '0') q.fraction.pop_back();
    return q.whole + (q.fraction.empty() ? "" : "." + q.fraction) + u.letter;
  }
  return s;
}

std::string CommonFunction::NumberonPoint(const std::string& number) const {
  size_t b = 0, e = number.size();
  while (b < e && IsBlank(number[b])) ++b;
  while (e > b && IsBlank(number[e - 1])) --e;
  if (b < e && number[b] == '+') ++b;
  double value = 0;
  const auto res = std::from_chars(number.data() + b, number.data() + e, value);
  if (res.ec != std::errc() || res.ptr != number.data() + e) value = 0;
  return NumberonPoint(value, false);
}

std::string CommonFunction::TransTime() const {
  const eng::LocalDateTime t = engine().wallClock().local();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}
