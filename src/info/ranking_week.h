#pragma once
// The term of the weekly ranking: the week of a date, Monday to Sunday, where a Sunday counts
// to the week that starts the next day.
#include <string>

#include "engine/clock.h"

// "dd.MM.yyy ~ dd.MM.yyy" (the year with at least three digits) for the week of `today`.
// Only the date of `today` is read; its day of the week is worked out from the date.
std::string RankingWeekTerm(const eng::LocalDateTime& today);
