/*
 * Turns a date into the text of its ranking week by counting in whole days, so weeks that cross a
 * month or year need no special case.
 */
#include "info/ranking_week.h"

#include <chrono>
#include <cstdio>

namespace {

std::string DayText(std::chrono::sys_days day) {
  const std::chrono::year_month_day d{day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02u.%02u.%03d", static_cast<unsigned>(d.day()),
                static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
  return buf;
}

}  // namespace

std::string RankingWeekTerm(const eng::LocalDateTime& today) {
  using namespace std::chrono;
  const sys_days date{year{today.year} / month{static_cast<unsigned>(today.month)} /
                      day{static_cast<unsigned>(today.day)}};
  // Sunday is 0, so Monday lies 1 - weekday days away: the next day for a Sunday.
  const int weekday = static_cast<int>(std::chrono::weekday{date}.c_encoding());
  // For Wednesday the 15th, 1 - 3 = -2 gives Monday the 13th, and the term ends on Sunday the
  // 19th.
  const sys_days monday = date + days{1 - weekday};
  return DayText(monday) + " ~ " + DayText(monday + days{6});
}
