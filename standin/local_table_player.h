#pragma once
// A player seated at a local table: a human with his account's chips, or a computer player.
#include <cstdint>
#include <string>

#include "standin/domino_rules.h"

namespace standin {

struct Player {
  int64_t sessionId = 0;
  std::string userNic;
  std::string userImg;  // picture path on the image host; "" none
  int vipLevel = 1;
  double cash = 0;  // chips at the table; a human's are his account's
  bool human = false;
  bool connected = true;
  int64_t lostAt = 0;  // when his connection ended
  // Left or stood up during the hand: the seat keeps his bets until the hand is over.
  bool gone = false;
  std::string playerType = "WAT";

  // The hand.
  bool inHand = false;
  Hand tiles{};
  std::string betStatus = "NON";
  double total = 0;     // put in this hand, ante included
  double stageBet = 0;  // put in this betting round
  double lastBet = 0;
  bool submitted = false;
  Hand arranged{};

  // A computer player's nerve: the hand strength from which he opens with a raise.
  double nerve = 0.6;
  int64_t emoticonAt = 0;  // answers an emoticon then; 0 none
  int64_t emoticonTo = 0;

  bool live() const { return inHand && !gone && betStatus != "FOL"; }
  bool canAct() const { return live() && betStatus != "ALL"; }
};

}  // namespace standin
