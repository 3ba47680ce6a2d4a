/*
 * Builds the rich text of one hand's history entry. HistorySeatOf copies what is needed out of a
 * seat, and HistoryEntry goes through those copies twice, first for seats that gained something
 * and then for seats whose win amount is 0. Both passes print the name and hand through Head.
 */
#include "table/history_entry.h"

#include "table/tiles.h"

#include "app/common_function.h"
#include "app/language_manager.h"
#include "engine/rich_text.h"
#include "table/player_data.h"

namespace {

constexpr int kDashes = 48;

std::string S03(const std::string& id) {
  return LanguageManager::Instance()->LocalLanguage("S03", id);
}

std::string Short(double amount) {
  return CommonFunction::Instance()->NumberonPoint(amount, false);
}

bool Plays(const HistorySeat& s) {
  return s.sessionId > 0 && s.playerType == "PLY";
}

// Name line and hand line, shared by winners and losers.
void Head(std::string& out, const HistorySeat& s) {
  // The nickname is escaped so that tags typed into it show as plain text and cannot change the
  // entry's format.
  out += "\n<size=20><color=yellow>" + eng::EscapeRichText(s.userNic) + "</color></size>\n";
  // A HIC hand is told by its two pair values, such as 7 , 4; another rank by its name, and a rank
  // without a name gets no hand line.
  if (s.rank == "HIC")
    out += S03("23") + " " + std::to_string(s.leftSum) + " , " + std::to_string(s.rightSum) + "\n";
  else if (const std::string name = ConvertShotRank(s.rank); !name.empty())
    out += S03("23") + " " + name + "\n";
}

}  // namespace

// The values are copied, so the entry does not depend on the seat still holding them when the text
// is built.
HistorySeat HistorySeatOf(const PlayerData& seat) {
  HistorySeat s;
  s.sessionId = seat.sessionId;
  s.playerType = seat.playerType;
  s.userNic = seat.userNic;
  s.rank = seat.rank;
  s.leftSum = seat.leftSum;
  s.rightSum = seat.rightSum;
  s.playerTotalBetAmt = seat.playerTotalBetAmt;
  s.playerWinAmt = seat.playerWinAmt;
  s.playerWinDealerAmt = seat.playerWinDealerAmt;
  s.playerGetRoomPotAmt = seat.playerGetRoomPotAmt;
  s.playerRoomPotAmt = seat.playerRoomPotAmt;
  s.playerBackPotAmt = seat.playerBackPotAmt;
  s.isFirstWinGroup = seat.isFirstWinGroup;
  return s;
}

HistoryEntryText HistoryEntry(const std::vector<HistorySeat>& seats) {
  HistoryEntryText entry;
  std::string& out = entry.text;
  for (const HistorySeat& s : seats) {
    if (!Plays(s) || !(s.playerGetRoomPotAmt > 0 || s.playerWinAmt > 0 || s.playerBackPotAmt > 0))
      continue;
    Head(out, s);
    if (s.playerGetRoomPotAmt > 0) {
      entry.roomPotWon = true;
      out += S03("24") + " " + Short(s.playerGetRoomPotAmt) + "\n";
    }
    if (s.playerWinAmt > 0) {
      // The amount is a sum: a win of 500 with 200 in playerWinDealerAmt and 100 in
      // playerRoomPotAmt prints 800. playerGetRoomPotAmt is not part of it and has its own line
      // above.
      const double won = s.playerRoomPotAmt + s.playerWinDealerAmt + s.playerWinAmt;
      out +=
          (s.isFirstWinGroup ? S03("21") + " " : std::string("Win Side Pot: ")) + Short(won) + "\n";
    }
    if (s.playerBackPotAmt > 0) out += "Side Pot: " + Short(s.playerBackPotAmt) + "\n";
  }
  for (const HistorySeat& s : seats) {
    if (!Plays(s) || s.playerWinAmt != 0) continue;
    Head(out, s);
    out += S03("22") + " " + Short(s.playerTotalBetAmt) + "\n";
  }
  // The dashes are added even when no seat was listed, so each entry ends the same way.
  out += "\n" + std::string(kDashes, '-');
  return entry;
}
