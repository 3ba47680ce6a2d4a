// The hand history: one entry per hand, winners then losers, newest on top.
#include "app/common_function.h"
#include "entry_fixture.h"
#include "standin/game_standin.h"
#include "table/history_entry.h"
#include "table/result_game.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// Most tests call HistoryEntry directly on hand-made seats, which needs no running hand. The
// helpers rebuild the expected text piece by piece, so a change of the entry's layout has to be
// made here too.
class ResultsHistory : public TableTest {
 protected:
  GameResult* result() { return gm->gameObject()->GetComponent<GameResult>(); }

  // The defaults describe a seat that will be listed: a session id other than zero, type "PLY" and
  // a rank that shows its pair values 9 and 7. Tests then change only the field that matters to
  // them.
  static HistorySeat Player(std::string nic, std::string rank = "HIC") {
    HistorySeat s;
    s.sessionId = 10;
    s.playerType = "PLY";
    s.userNic = std::move(nic);
    s.rank = std::move(rank);
    s.leftSum = 9;
    s.rightSum = 7;
    return s;
  }
  std::string Name(const std::string& nic) {
    return "\n<size=20><color=yellow>" + nic + "</color></size>\n";
  }
  std::string Hand() { return S03("23") + " 9 , 7\n"; }
  std::string Dashes() { return "\n" + std::string(48, '-'); }
};

// Winners and losers are mixed on input to show that the groups are separated while each keeps the
// seats' order. The first group's line adds the dealer's share (1000 + 200 gives 1.2K), a later
// group's gain reads "Win Side Pot", and rank "NON" leaves out the hand line.
TEST_F(ResultsHistory, WinnersComeFirstThenLosersThenTheLine) {
  HistorySeat loserA = Player("la"), winner1 = Player("w1"), loserB = Player("lb"),
              winner2 = Player("w2", "DOS"), loserC = Player("lc", "NON");
  winner1.playerWinAmt = 1000;
  winner1.playerWinDealerAmt = 200;
  winner1.isFirstWinGroup = true;
  winner2.playerWinAmt = 500;
  loserA.playerTotalBetAmt = 300;
  loserB.playerTotalBetAmt = 2500;
  loserC.playerTotalBetAmt = 100;
  const HistoryEntryText e = HistoryEntry({loserA, winner1, loserB, winner2, loserC});
  EXPECT_EQ(e.text, Name("w1") + Hand() + S03("21") + " 1.2K\n" +                       //
                        Name("w2") + S03("23") + " Double\n" + "Win Side Pot: 500\n" +  //
                        Name("la") + Hand() + S03("22") + " 300\n" +                    //
                        Name("lb") + Hand() + S03("22") + " 2.5K\n" +                   //
                        Name("lc") + S03("22") + " 100\n" + Dashes());
  EXPECT_FALSE(e.roomPotWon);
}

// Neither seat has a playerWinAmt, so each appears among the winners for what it received and
// again among the losers for its whole bet. Only the room pot sets roomPotWon; a returned bet does
// not.
TEST_F(ResultsHistory, RoomPotOrReturnedBetOnlyListsTheSeatTwice) {
  HistorySeat pot = Player("rp");
  pot.playerGetRoomPotAmt = 40000;
  pot.playerTotalBetAmt = 100;
  HistorySeat back = Player("bk");
  back.playerBackPotAmt = 700;
  back.playerTotalBetAmt = 900;
  const HistoryEntryText e = HistoryEntry({pot, back});
  EXPECT_TRUE(e.roomPotWon);
  EXPECT_EQ(e.text, Name("rp") + Hand() + S03("24") + " 40K\n" +      //
                        Name("bk") + Hand() + "Side Pot: 700\n" +     //
                        Name("rp") + Hand() + S03("22") + " 100\n" +  //
                        Name("bk") + Hand() + S03("22") + " 900\n" + Dashes());
}

// Session id 0 marks an empty seat. A seat that is skipped leaves no trace in the text, while an
// unknown rank drops only the hand line: the name and the bet, here 0, remain.
TEST_F(ResultsHistory, OnlyPlayingSeatsAreListedAndAnUnknownRankShowsNoHand) {
  HistorySeat empty = Player("empty");
  empty.sessionId = 0;
  HistorySeat watcher = Player("watcher");
  watcher.playerType = "WAT";
  HistorySeat unknownRank = Player("odd", "XYZ");
  EXPECT_EQ(HistoryEntry({empty, watcher, unknownRank}).text,
            Name("odd") + S03("22") + " 0\n" + Dashes());
}

TEST_F(ResultsHistory, EntriesStackAboveTheHeaderAndTheContentFollowsTheText) {
  const std::string header = gm->gameHistoryTxt->text;
  PlayerData* me = SeatMe();
  me->userNic = "me";
  me->leftSum = 9;
  me->rightSum = 7;
  me->rank = "HIC";
  me->playerTotalBetAmt = 100;
  // The seat is changed straight after this call and before a frame has passed, yet the first
  // entry must show the lost 100. The coroutine therefore has to read the seat as it starts,
  // before it first suspends.
  gm->StartCoroutine(result()->ResultPotCor());
  me->playerTotalBetAmt = 0;
  me->playerWinAmt = 300;
  me->isFirstWinGroup = true;
  gm->StartCoroutine(result()->ResultPotCor());
  h.step(2);
  const std::string lost = Name("me") + Hand() + S03("22") + " 100\n" + Dashes();
  const std::string won = Name("me") + Hand() + S03("21") + " 300\n" + Dashes();
  // The newest entry stands on top, and the header taken at the start stays at the bottom.
  EXPECT_EQ(gm->gameHistoryTxt->text, won + "\n" + lost + "\n" + header);
  EXPECT_EQ(gm->gameHistoryContent->rect().sizeDelta.x, -45);
  // The content's height has to equal the text's preferred height, or the scrolled area would not
  // fit the entries.
  EXPECT_EQ(gm->gameHistoryContent->rect().sizeDelta.y, gm->gameHistoryTxt->preferredHeight());
  EXPECT_FALSE(gm->_isGetRoomPot);

  // The amount is set only now, after the flag was seen to be false following two entries without
  // a room pot.
  me->playerGetRoomPotAmt = 5000;
  gm->StartCoroutine(result()->ResultPotCor());
  h.step(1);
  EXPECT_TRUE(gm->_isGetRoomPot);

  // A reset drops the entries but keeps the header.
  gm->ResetGameManager();
  EXPECT_EQ(gm->gameHistoryTxt->text, header);
}

TEST_F(ResultsHistory, TheHistoryButtonFlipsThePanel) {
  ASSERT_FALSE(gm->gameHistoryGo->activeSelf());
  ASSERT_TRUE(h.tap("HistoryBt"));
  EXPECT_TRUE(gm->gameHistoryGo->activeSelf());
  ASSERT_TRUE(h.tap("HistoryBt"));
  EXPECT_FALSE(gm->gameHistoryGo->activeSelf());
}

// From the server's result to the history: a bet returned from a side pot is shown, and a seat
// whose only gain is that bet is listed with the winners.
class HistoryFromTheResult : public entrytest::EntryTest {
 protected:
  // The tiles are filler and do not add up to the pair values passed in: 0+1+1+2 is 4, not 6. The
  // expected text uses left and right, so the history has to show the event's values and not sums
  // of its own.
  static nlohmann::ordered_json Hand(int64_t id, const char* rank, int left, int right) {
    nlohmann::ordered_json card = nlohmann::ordered_json::array();
    for (int i = 0; i < 4; ++i) card.push_back({{"top", i}, {"bottom", i + 1}});
    return {{"sessionId", id}, {"cashAmt", 900}, {"rank", rank},  {"chocoAmt", 0},
            {"card", card},    {"left", left},   {"right", right}};
  }
  std::string Name(const std::string& nic) {
    return "\n<size=20><color=yellow>" + nic + "</color></size>\n";
  }
  // Finds the seat by session id and formats its bet as a loser's line. An id that sits nowhere
  // gives an empty string, which would make the comparison fail.
  std::string Bet(int64_t id) {
    for (int i = 0; i < gm->size; ++i)
      if (PlayerData* s = SeatWith(i, id))
        return S03("22") + " " + CommonFunction::Instance()->NumberonPoint(s->playerTotalBetAmt) +
               "\n";
    return "";
  }
};

TEST_F(HistoryFromTheResult, AReturnedSidePotBetIsShownAndItsSeatListedWithTheWinners) {
  Enter(Room("R-1", 5, 100, "STE", {{0, kMe, "PLY"}, {1, 88, "PLY"}, {2, 99, "PLY"}}));
  const std::string before = gm->gameHistoryTxt->text;
  // Both bets are read before the result is pushed, so the expected lines do not depend on what
  // the result does to the seats.
  const std::string myBet = Bet(kMe), hisBet = Bet(99);

  nlohmann::ordered_json p;
  p["roomNo"] = "R-1";
  p["gameNo"] = "G-1";
  p["roomPotGame"] = "N";
  // The returned bet is a field of its own beside the winners. Session 99 appears in no winner
  // group and in no pot, so this is its only gain.
  p["back"] = {{"sessionId", 99}, {"backAmt", 700}};
  p["player"] = nlohmann::ordered_json::array(
      {Hand(kMe, "HIC", 6, 5), Hand(88, "HIC", 9, 7), Hand(99, "DOS", 0, 0)});
  p["winner"] =
      nlohmann::ordered_json::array({nlohmann::ordered_json::array({{{"sessionId", 88},
                                                                     {"winAmt", 1000},
                                                                     {"winDealerAmt", 0},
                                                                     {"winRoomPotAmt", 0},
                                                                     {"roomPotAmt", 0}}})});
  p["pot"] = nlohmann::ordered_json::array(
      {{{"potType", "M"},
        {"totalPotAmt", 1000},
        {"winners", nlohmann::ordered_json::array({{{"sessionId", 88}, {"winPotAmt", 1000}}})}}});
  server.Push(0, standin::ServerFrame(1020, 1037, p));
  ASSERT_TRUE(Pump([&] { return gm->gameHistoryTxt->text != before; }, 300));

  // Session 88 won the main pot and comes first, then 99 with its returned 700. The losers follow
  // in seat order, the local player and then 99 once more with its full bet.
  const std::string entry = Name("P88") + S03("23") + " 9 , 7\n" + S03("21") + " 1K\n" +  //
                            Name("P99") + S03("23") + " Double\n" + "Side Pot: 700\n" +   //
                            Name("P77") + S03("23") + " 6 , 5\n" + myBet +                //
                            Name("P99") + S03("23") + " Double\n" + hisBet +              //
                            "\n" + std::string(48, '-');
  EXPECT_EQ(gm->gameHistoryTxt->text, entry + "\n" + before);
}

}  // namespace
