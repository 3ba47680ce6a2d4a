#pragma once
// What the weekly ranking needs of the lobby's event list, which may name a ranking event
// whose title and term the ranking shows. The event panel implements it on its component in
// the lobby scene; while none does, the ranking shows the current week. (Profiles open
// through ProfileLink.)
#include <cstdint>
#include <optional>
#include <string>

#include "engine/task.h"

// One listed event as the ranking reads it.
struct RankingListedEvent {
  std::string eventType;
  std::string natTitle;
  std::string engTitle;
  std::string startDate;
  std::string endDate;
};

class RankingEventList {
 public:
  virtual ~RankingEventList() = default;
  // The list index of the ranking event (`rnkEventIdx`).
  virtual int32_t RankingEventIndex() const = 0;
  // The listed event at index `i`; none outside the list.
  virtual std::optional<RankingListedEvent> ListedEvent(int32_t i) const = 0;
};
