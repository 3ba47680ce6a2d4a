// A ladder round through the runner on its local servers, on the fast clock: the player opens
// the ladder from the lobby, bets the smallest chip on the left side, and the round's result
// leaves the client and the account with the same chips: the bet lost, given back or paid
// twice over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/user_data.h"
#include "minigame/ladder_game.h"
#include "net/network_manager.h"
#include "runner.h"
#include "standin/local_servers.h"

namespace {

constexpr double kStart = 1000000;
constexpr double kChip = 1000;

TEST(RunnerLadderTest, ABetOfARoundEndsWithTheClientAndTheAccountAgreeing) {
  RunnerOptions o;
  o.local = true;
  o.fast = true;
  o.seed = 3;
  o.scriptText =
      "waitfor scene Login 20\ntoggle provisionChk on\ntap guestLoginGo\ntap alertOkBt\n"
      "waitfor scene Lobby 20\ntap miniGameBt\nwaitfor shown mgMainGo 20\nwait 2\n"
      "tap betBt0\ntap leftBt\nwait 45\nquit\n";
  std::vector<std::string> lines;
  Runner runner(o, [&](const std::string& line) { lines.push_back(line); });
  ASSERT_TRUE(runner.Start()) << runner.error();
  bool betTaken = false;
  while (runner.Step()) betTaken = betTaken || UserData::Instance()->cashAmt == kStart - kChip;
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  ASSERT_EQ(runner.error(), "") << all;
  EXPECT_TRUE(betTaken) << "the bet left the player's chips";

  // The round's winning side as the client's history shows it: a win pays the chip twice
  // over; otherwise it is lost, or given back when nobody bet on the other side.
  auto* ladder = dynamic_cast<LadderGame*>(NetworkManager::Instance()->ladderGame.get());
  ASSERT_NE(ladder, nullptr);
  ASSERT_FALSE(ladder->mgWinGroup.empty());
  const double cash = UserData::Instance()->cashAmt;
  if (ladder->mgWinGroup.front() == "L")
    EXPECT_EQ(cash, kStart + kChip);
  else
    EXPECT_TRUE(cash == kStart - kChip || cash == kStart) << cash;
  const auto accounts = runner.local()->api().accounts();
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].cashAmt, cash);
  EXPECT_GT(runner.local()->ladder().roundNo(), 1000) << "the round ended and a new one began";
  EXPECT_EQ(runner.Finish(), 0);
}

}  // namespace
