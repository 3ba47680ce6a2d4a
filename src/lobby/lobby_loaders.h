#pragma once
// What the lobby's start needs of the panels that load their own lists: the message box, the
// gift box, the friend list and the weekly ranking. Each panel's controller implements its
// interface on a component of the lobby scene; the lobby finds them when it starts, and a
// panel that is not there is simply not loaded.
#include "engine/task.h"

class LobbyMessageLoads {
 public:
  virtual ~LobbyMessageLoads() = default;
  // The count of unread messages, for the notice icon.
  virtual eng::Task LoadMessageListCount() = 0;
  // The message list itself.
  virtual eng::Task MessageList() = 0;
};

class LobbyGiftCount {
 public:
  virtual ~LobbyGiftCount() = default;
  virtual eng::Task LoadGiftCount() = 0;
};

class LobbyFriendList {
 public:
  virtual ~LobbyFriendList() = default;
  // `isLoading`: show the busy spinner while the list loads.
  virtual eng::Task ZembrinFrdList(bool isLoading) = 0;
};

class LobbyRankingLoad {
 public:
  virtual ~LobbyRankingLoad() = default;
  // `isOpen`: open the ranking panel once the list has loaded.
  virtual eng::Task LoadRanking(bool isOpen) = 0;
};
