#pragma once
// What the weekly ranking needs of two lobby panels it does not own: the profile pop-up,
// which opens a player's card from a ranking row, and the event list, which may name a
// ranking event whose title and term the ranking shows. A panel implements the interface on
// its component in the lobby scene; while none does, rows open no card and the ranking shows
// the current week.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/task.h"

class RankingProfileLink {
 public:
  virtual ~RankingProfileLink() = default;
  // Loads a player's card and shows the pop-up: by session id (`_isNickFind` false), or by
  // nickname, with the local player's own session id as `_searchSId`.
  virtual eng::Task SeeUserProfile(int64_t _searchSId, bool _isNickFind, std::string _findNick) = 0;
};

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
