/*
 * Packs the player's identity, the stake and the result of one hand into form fields, with cash
 * amounts as whole-number text.
 */
#include "table/score_reg_form.h"

#include <cstdio>
#include <string>

#include "app/user_data.h"
#include "table/player_data.h"

namespace {
// Whole amounts as plain decimal text, without exponent or fraction.
std::string Decimal(double amount) {
  char buf[48];
  // Rounds to a whole number: 1500000 gives "1500000", not "1.5e+06".
  std::snprintf(buf, sizeof buf, "%.0f", amount);
  return buf;
}
}  // namespace

WWWForm ScoreRegForm(const UserData& user, int32_t stake, const PlayerData& me) {
  WWWForm form;
  form.AddField("siteCode", user.siteCode);
  form.AddField("sessionId", user.sessionId);
  form.AddField("stake", stake);
  form.AddField("winLose", me.wlCheck);
  form.AddField("winCash", Decimal(me.playerWinDealerAmt));
  form.AddField("dealerCash", Decimal(me.playerWinDealerAmt));
  form.AddField("roomPotCash", Decimal(me.playerGetRoomPotAmt));
  // The left and right sums are joined as text: 3 and 9 give "39".
  form.AddField("card", std::to_string(me.leftSum) + std::to_string(me.rightSum));
  form.AddField("cardRank", me.rank);
  return form;
}
