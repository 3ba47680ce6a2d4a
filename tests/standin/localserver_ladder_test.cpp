// The local ladder channel over a real WebSocket: the join reply, a bet and its refusals, a
// round's result paid onto the account, and the ladder ranking that follows from it.
#include <gtest/gtest.h>

#include "local_server_fixture.h"
#include "platform/curl_http_transport.h"
#include "standin/local_api.h"

namespace {

using localtest::Event;
using localtest::Frame;
using localtest::Json;
using localtest::Reply;
using localtest::World;

// A form post to the local API, waited for in real time.
Json Post(World& w, const std::string& path, std::vector<platform::FormField> form) {
  // The request runs only while this thread pumps the transport, so the function loops until the
  // callback has filled got or five seconds have gone by. A timeout gives a null Json.
  platform::CurlHttpTransport http;
  platform::HttpRequest r;
  r.url = w.servers->apiUrl() + path;
  r.form = std::move(form);
  std::optional<platform::HttpResult> got;
  http.Start(std::move(r), [&](platform::HttpResult result) { got = std::move(result); });
  // A steady real clock is used instead of w.now, because the answer comes over a real connection
  // and w.now stands still in this loop.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!got && std::chrono::steady_clock::now() < until) {
    http.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The last argument turns exceptions off: a body that is not JSON gives a discarded value
  // instead of throwing.
  return got ? Json::parse(got->body, nullptr, false) : Json();
}

TEST(LocalLadderTest, ABetLeavesTheAccountAndTheResultPaysItBackOrTwiceOver) {
  World w;
  const standin::LocalAccount a = w.Account();
  auto c = w.Connect(w.LadderUrl());
  c->Send(1001, Json{{"sessionId", a.sessionId},
                     {"userNic", a.userNic},
                     {"cashAmt", a.cashAmt},
                     {"pltCode", "PCC"},
                     {"version", "1.0.12"},
                     {"gameCode", "ZB"},
                     {"authCode", a.authCode}});
  auto joined = w.Await(*c, Reply(1001));
  ASSERT_TRUE(joined);
  ASSERT_EQ(joined->code, 0);
  // Compared as a vector, so the order of the keys counts as well as their names.
  EXPECT_EQ(joined->keys,
            (std::vector<std::string>{"gameNo", "gameStatus", "startGameTime", "endGameTime",
                                      "curGameTime", "leftBetCnt", "rightBetCnt", "leftBetAmt",
                                      "rightBetAmt", "gameHis"}));
  EXPECT_EQ(joined->p["gameStatus"], "PLY");
  EXPECT_EQ(joined->p["gameHis"].size(), 10u);
  // The round number and its end come from the server's reply, and all later bets and clock moves
  // are worked out from them.
  const int64_t round = joined->p["gameNo"];
  const int64_t end = joined->p["endGameTime"];

  // Sends one bet and waits for its reply before returning, so two bets are never under way
  // together and each reply belongs to the bet just made.
  auto bet = [&](const char* side, double amount, int64_t gameNo) {
    c->Send(1002, Json{{"sessionId", a.sessionId},
                       {"gameNo", gameNo},
                       {"betGroup", side},
                       {"betAmt", amount}});
    return w.Await(*c, Reply(1002));
  };
  auto first = bet("L", 5000, round);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->code, 0);
  EXPECT_EQ(first->p["player"]["betTotalAmt"], 5000);
  // 1,000,000 less the 5,000 staked. The account shows the same sum at once, so the stake is taken
  // when the bet is accepted, not when the round ends.
  EXPECT_EQ(first->p["player"]["cashAmt"], 995000);
  EXPECT_EQ(w.servers->api().account(a.sessionId)->cashAmt, 995000);
  // Each of the three bets has a single thing wrong with it. This one is affordable and names the
  // current round, so only the change of side can refuse it.
  EXPECT_EQ(bet("R", 1000, round)->code, -1) << "one side a round";
  EXPECT_EQ(bet("L", 1000, round + 1)->code, -1) << "another round";
  EXPECT_EQ(bet("L", 2000000, round)->code, -1) << "more than he has";
  EXPECT_EQ(w.servers->api().account(a.sessionId)->cashAmt, 995000) << "refused bets take nothing";
  auto totals = w.AwaitWithin(*c, Event(1021), 20000);
  ASSERT_TRUE(totals) << "the computer players bet too";
  EXPECT_EQ(totals->p["gameNo"], round);

  // Three seconds before the round ends is already too late, so betting closes earlier than
  // endGameTime.
  w.now = end - 3000;  // betting has closed
  EXPECT_EQ(bet("L", 1000, round)->code, -1) << "after the close";

  auto result = w.AwaitWithin(*c, Event(1023), 5000);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->p["gameNo"], round);
  ASSERT_TRUE(result->p.contains("player"));
  const Json& me = result->p["player"];
  // A result with a refund does not count as a win even when the left side came up, so winAmt must
  // then be 0.
  const bool won = result->p["winGroup"] == "L" && me["refund"] == 0;
  EXPECT_EQ(me["winAmt"], won ? 10000 : 0);
  // The stake left the account earlier, so the payout is added to 995,000: a win pays 10,000 and
  // gives 1,005,000, a loss leaves 995,000, and a refund is added on its own.
  EXPECT_EQ(me["cashAmt"].get<double>(),
            995000 + me["refund"].get<double>() + me["winAmt"].get<double>());
  EXPECT_EQ(w.servers->api().account(a.sessionId)->cashAmt, me["cashAmt"].get<double>());

  // The ranking lists what each player won, the local player among them.
  const Json ranking = Post(w, "/miniGame/ladderRankList",
                            {{"siteCode", "1"},
                             {"sessionId", std::to_string(a.sessionId)},
                             {"gameCode", "MA1"},
                             {"authCode", a.authCode}});
  ASSERT_EQ(ranking.value("code", -1), 0);
  bool listed = false;
  // Larger than any win in the list, so the first row passes; after that each row may equal the
  // one before it but not exceed it.
  double previous = 1e18;
  for (const Json& row : ranking["data"]) {
    EXPECT_LE(row["winAmt"].get<double>(), previous) << "best first";
    previous = row["winAmt"].get<double>();
    if (row["sessionId"] == a.sessionId) {
      listed = true;
      // The ranking counts the gain and not the payout: 10,000 paid less 5,000 staked is 5,000. A
      // lost stake shows as 0, not as a negative sum.
      EXPECT_EQ(row["winAmt"], won ? 5000 : 0);
    }
  }
  // He has to be listed even when he won nothing.
  EXPECT_TRUE(listed);

  // The next round follows the pause.
  auto next = w.AwaitWithin(*c, Event(1022), 20000);
  ASSERT_TRUE(next);
  // Round numbers are consecutive, which is also why round + 1 served above as a round not yet
  // open.
  EXPECT_EQ(next->p["gameNo"], round + 1);
}

}  // namespace
