// The stake cells and the stake choice.
#include "lobby/stake_info.h"
#include "lobby_fixture.h"

namespace {

using lobbytest::LobbyTest;

// Checks how stake rows are drawn and what choosing one does to the network manager's current
// table. The list shows part of its rows at a time, so cells are found by row index among the
// visible ones, and a null result means the row is scrolled out of view. Rows follow the server
// list's order from 0, which ties each cell to a server in SevenServers. The tests vary the
// player's chips and the list answer to reach open, closed, too expensive and missing rows.
StakeInfo* CellOfRow(LobbyManager* lobby, int row) {
  for (auto& [idx, cell] : lobby->channelRectGo->visibleRows())
    if (idx == row) return cell->GetComponent<StakeInfo>();
  return nullptr;
}

// Coins change every two rows and stop at 2, so row 6 stays at 2; backgrounds change every three.
// Row 5 therefore has coin 2 but background 1. The loop bounds must match the array lengths.
TEST(StakeRules, CoinPictureAndTableBackgroundGoByRow) {
  const int coins[] = {0, 0, 1, 1, 2, 2, 2};
  const int backgrounds[] = {0, 0, 0, 1, 1, 1, 2, 2};
  for (int row = 0; row < 7; ++row) EXPECT_EQ(StakeInfo::CoinOfRow(row), coins[row]) << row;
  for (int row = 0; row < 8; ++row)
    EXPECT_EQ(LobbyManager::BackgroundOfRow(row), backgrounds[row]) << row;
}

TEST_F(LobbyTest, ACellShowsItsStakeRangeAndMarkerAndIsClosedAboveItsMaximum) {
  struct Case {
    double cash;
    bool open;
  };
  // Row 1 has a maximum of 1,000,000 chips.
  for (const Case c : {Case{1000000, true}, Case{1000001, false}}) {
    SCOPED_TRACE(c.cash);
    user->cashAmt = c.cash;
    // A failing balance answer keeps the cash set above; the fixture's usual answer would replace
    // it with 2500.
    http->Script("/cash/userCash", zbtest::Json(R"({"code":-1})"));
    EnterLobby();
    StakeInfo* capped = CellOfRow(lobby, 1);
    ASSERT_NE(capped, nullptr);
    EXPECT_EQ(capped->stakeText->text, "200");
    EXPECT_EQ(capped->minMaxTxt->text, "Min. 2K ~ Max. 1M");
    EXPECT_EQ(capped->button->interactable, c.open);
    EXPECT_FALSE(capped->rpTag->activeSelf());
  }
  // No maximum: "Min. " and the minimum, always open; row 0 carries the RP marker.
  StakeInfo* open = CellOfRow(lobby, 0);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->minMaxTxt->text, "Min. 1K");
  EXPECT_TRUE(open->button->interactable);
  EXPECT_TRUE(open->rpTag->activeSelf());
  EXPECT_TRUE(eng::SameSprite(open->coinIcon->sprite, open->coinSprites[0]));
  StakeInfo* third = CellOfRow(lobby, 2);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(eng::SameSprite(third->coinIcon->sprite, third->coinSprites[1]));
}

TEST_F(LobbyTest, TappingAStakeChoosesItOrSaysThePlayerHasTooFewChips) {
  user->cashAmt = 4000;
  http->Script("/cash/userCash", zbtest::Json(R"({"code":-1})"));
  EnterLobby();
  // Row 2 needs 5,000 chips.
  CellOfRow(lobby, 2)->OnClickEnterChannel();
  h.step(2);
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("58")});
  // Row 0 is the choice made on the first run, and a refused tap must leave it alone.
  EXPECT_EQ(nm->lastStakeIdx, 0);
  EXPECT_EQ(h.find("playerNumPanel"), nullptr);

  user->cashAmt = 60000;
  // Row 5 has to be scrolled into view, or CellOfRow would find no cell for it.
  lobby->channelRectGo->ScrollToCell(3);
  h.step(1);
  StakeInfo* cell = CellOfRow(lobby, 5);
  ASSERT_NE(cell, nullptr);
  cell->OnClickEnterChannel();
  // Row 5 is B3, whose minimum of 50,000 the 60,000 chips cover, so all the current-table values
  // move to that server together.
  EXPECT_EQ(nm->lastStakeIdx, 5);
  EXPECT_EQ(nm->curStake, 5000);
  EXPECT_EQ(nm->curGsAddr, "ws://gs-B3");
  EXPECT_EQ(nm->curGsPort, 9006);
  EXPECT_EQ(nm->curGsCode, "B3");
  EXPECT_EQ(nm->curMinCash, 50000);
  EXPECT_EQ(nm->inGameBgIdx, 1);
  EXPECT_NE(h.find("playerNumPanel"), nullptr);
  // The one toast is from the refused tap, so the accepted one added none.
  EXPECT_EQ(Shown("toast").size(), 1u);
}

TEST_F(LobbyTest, ATableSizeWithoutAServerListDoesNothing) {
  http->Script("/zembrin/serverList", zbtest::Json(R"({"code":-1})"));
  EnterLobby();
  lobby->OnClickPlayerNum(7);
  h.step(2);
  // The size is stored even without a list; it is the connection and the loading display that must
  // not start.
  EXPECT_EQ(nm->curSize, 7);
  EXPECT_FALSE(nm->networkStartCor.running());
  EXPECT_FALSE(loading->loading->activeSelf());
}

}  // namespace
