// The local game server as the app meets it over a real WebSocket: the room entry and its
// refusals, a whole hand from the antes to the payout with the chips kept on the account,
// bets out of turn and invalid ones, a turn that runs out, the arrangement and its checks,
// the rebuild after a lost connection, two players at one table, and the heartbeat.
#include <gtest/gtest.h>

#include <set>

#include "local_server_fixture.h"
#include "standin/local_api.h"

namespace {

using localtest::Client;
using localtest::Event;
using localtest::Frame;
using localtest::Json;
using localtest::Reply;
using localtest::World;

using namespace std::chrono_literals;

constexpr size_t kStake1000 = 2;  // the first stake without an upper bound

// Builds the expected key list; it is compared as a vector, so a reply with the right keys in
// another order fails.
std::vector<std::string> Keys(std::initializer_list<const char*> k) {
  return {k.begin(), k.end()};
}

// The pointer goes into the array passed in and is good only as long as that array lives. It is
// null when the session is not listed, and an entry with no sessionId counts as session 0.
const Json* EntryOf(const Json& players, int64_t sessionId) {
  for (const Json& e : players)
    if (e.value("sessionId", int64_t{0}) == sessionId) return &e;
  return nullptr;
}

// A table frame that carries the turn: the stage deals and the bets.
bool CarriesTurn(const Frame& f) {
  // The events of the table share the command 1020 and are told apart by their code: 1032 and 1033
  // for the deals, 1034 for a bet.
  return f.command == 1020 && (f.code == 1032 || f.code == 1033 || f.code == 1034);
}

// Each test gets its own fixture, hence its own server, clock and list of turn frames.
class LocalTableTest : public ::testing::Test {
 protected:
  // Enters a table of `size` seats at the stake 1,000 and returns the entry reply.
  Frame Enter(Client& c, const standin::LocalAccount& a, int size = 5) {
    c.Send(1006, World::Entry(a, size));
    auto f = w.Await(c, Reply(1006));
    EXPECT_TRUE(f);
    // When no reply comes the failure is recorded and an empty frame returned, so a caller should
    // check what it needs from the frame before going on.
    return f.value_or(Frame{});
  }
  // Follows the hand (ticking the clock) until it is `me`'s turn; the frame that gave it.
  std::optional<Frame> UntilMyTurn(Client& c, int64_t me, int64_t span = 60000) {
    // Each round first drains the turn frames that have come, then looks for the end of the
    // betting, and only then moves the clock by 100. Moving the clock first could let a turn run
    // out while its frame was still waiting. The default span is 600 such steps.
    for (int64_t t = 0; t < span; t += 100) {
      while (auto f = w.Await(c, CarriesTurn, 2ms)) {
        // Turns of the other players are kept too, so a test can look at the whole betting
        // afterwards.
        turnFrames.push_back(*f);
        if (f->p.value("betPlayer", int64_t{0}) == me) return f;
      }
      // From the countdown (1035) or the result (1037) on there are no more turns. Has only looks,
      // and the frames stay for the caller to take. An empty return can also mean that the span
      // ran out.
      if (c.Has(Event(1035)) || c.Has(Event(1037))) return std::nullopt;
      w.now += 100;
    }
    return std::nullopt;
  }
  void Bet(Client& c, const standin::LocalAccount& a, const Frame& turn, const std::string& status,
           double amount) {
    // Room, hand and stage are copied from the frame that gave the turn, since the server refuses
    // a bet naming another hand. The reply is left to the caller.
    c.Send(1009, Json{{"roomNo", turn.p["roomNo"]},
                      {"gameNo", turn.p["gameNo"]},
                      {"sessionId", a.sessionId},
                      {"stage", turn.p["stage"]},
                      {"betStatus", status},
                      {"betAmt", amount}});
  }

  World w;
  // Filled by UntilMyTurn in order of arrival; a turn frame that a test takes by itself has to be
  // added by hand.
  std::vector<Frame> turnFrames;
};

TEST_F(LocalTableTest, TheEntryReplySeatsTheNewcomerAmongComputerPlayersInTheKeysOrder) {
  for (int size : {5, 7}) {
    // A fresh account for each size, because the first one is already seated in the same world.
    const standin::LocalAccount a = w.Account();
    auto c = w.Connect(w.GameUrl(kStake1000));
    const Frame r = Enter(*c, a, size);
    ASSERT_EQ(r.code, 0) << size;
    EXPECT_EQ(r.keys, Keys({"roomNo", "size", "stake", "secret", "pwd", "roomPot", "stage", "game",
                            "player"}));
    EXPECT_EQ(r.p["size"], size);
    EXPECT_EQ(r.p["stake"], 1000);
    // No hand is running for the newcomer yet, so his chips below are still the full 1,000,000
    // with no ante taken.
    EXPECT_EQ(r.p["stage"], "NON");
    const Json& players = r.p["player"];
    ASSERT_GE(players.size(), 3u);
    EXPECT_LE(players.size(), static_cast<size_t>(size == 5 ? 5 : 7));
    const Json* mine = EntryOf(players, a.sessionId);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ((*mine)["cashAmt"], 1000000);
    std::set<int> seats;
    for (const Json& e : players) {
      // The keys are read in the order Json iterates them, and userNic is expected before userImg,
      // so this type has to keep the order received instead of sorting.
      std::vector<std::string> keys;
      for (auto it = e.begin(); it != e.end(); ++it) keys.push_back(it.key());
      EXPECT_EQ(keys, Keys({"playerIndex", "playerType", "sessionId", "userNic", "userImg",
                            "vipLevel", "cashAmt"}));
      // A set drops repeats, so fewer seats than players would mean that two of them share one.
      seats.insert(e["playerIndex"].get<int>());
      EXPECT_LT(e["playerIndex"].get<int>(), size);
    }
    EXPECT_EQ(seats.size(), players.size()) << "one player a seat";
  }
}

TEST_F(LocalTableTest, AnEntryIsRefusedForABadSessionTheWrongChipsOrSize) {
  // The default account holds 1,000,000 chips, too many for stake 0, and 5,000 are too few for the
  // stake of 1,000.
  const standin::LocalAccount rich = w.Account(), poor = w.Account(5000);
  struct Case {
    const char* what;
    size_t stake;
    Json request;
    int code;
  };
  // A valid entry with only the code changed, so nothing else in it can cause the refusal.
  Json forged = World::Entry(rich, 5);
  forged["authCode"] = "not-his";
  Json six = World::Entry(rich, 6);
  const Case cases[] = {
      {"a forged auth code", kStake1000, forged, -4},
      {"fewer chips than the stake's minimum", kStake1000, World::Entry(poor, 5), -103},
      {"more chips than the stake's maximum", 0, World::Entry(rich, 5), -103},
      {"a table of six", kStake1000, six, -4},
  };
  for (const Case& c : cases) {
    // A new connection for each case keeps one refusal from affecting the next.
    auto client = w.Connect(w.GameUrl(c.stake));
    client->Send(1006, c.request);
    auto f = w.Await(*client, Reply(1006));
    ASSERT_TRUE(f) << c.what;
    EXPECT_EQ(f->code, c.code) << c.what;
    EXPECT_EQ(w.servers->game().tableOf(rich.sessionId), nullptr) << c.what;
  }
}

TEST_F(LocalTableTest, AWholeHandMovesChipsOnlyBetweenThePlayersAndTheAccountFollows) {
  const standin::LocalAccount a = w.Account();
  auto c = w.Connect(w.GameUrl(kStake1000));
  Enter(*c, a);
  auto start = w.AwaitWithin(*c, Event(1031), 10000);
  ASSERT_TRUE(start);
  std::vector<std::string> keys =
      Keys({"roomNo", "gameNo", "roomPot", "startRoomPotAmt", "roomPotTotalAmt", "roomPotGame",
            "roomPotProg", "stage", "totalBetAmt"});
  // The mission key is there only when the room pot game is on, and it stands before player and
  // card, so the expected list is built in that order.
  if (start->p["roomPotGame"] == "Y") keys.push_back("mission");
  keys.push_back("player");
  keys.push_back("card");
  EXPECT_EQ(start->keys, keys);
  EXPECT_EQ(start->p["stage"], "STS");
  ASSERT_EQ(start->p["card"].size(), 4u) << "the human is told his four tiles";
  // The antes have already left the players' cash in this frame, so both are added to get what the
  // table held before the hand.
  double before = 0;
  for (const Json& e : start->p["player"]) {
    EXPECT_EQ(e["playerType"], "PLY");
    EXPECT_EQ(e["betAmt"], 1000) << "the ante is the stake";
    before += e["cashAmt"].get<double>() + e["betAmt"].get<double>();
  }
  EXPECT_EQ(w.servers->api().account(a.sessionId)->cashAmt, 999000) << "the ante left the account";

  // He checks or calls on every turn; the countdown takes his tiles as dealt.
  for (;;) {
    auto turn = UntilMyTurn(*c, a.sessionId);
    if (!turn) break;
    Bet(*c, a, *turn, "CAL", 0);
    auto reply = w.Await(*c, Reply(1009));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 0);
    EXPECT_EQ(reply->keys, Keys({"roomNo", "gameNo", "stage", "totalBetAmt", "bet", "betPlayer",
                                 "betStartTime", "betCurTime"}));
  }
  ASSERT_FALSE(turnFrames.empty());
  // The deal was not awaited separately, so the first frame kept by the loop must be the 1032 that
  // opened the betting.
  const Frame& deal = turnFrames.front();
  EXPECT_EQ(deal.code, 1032);
  EXPECT_GT(deal.p["betStartTime"].get<int64_t>(), deal.p["betCurTime"].get<int64_t>())
      << "the first turn starts once the deal has been shown";

  // The hand may end in the betting, and then the result is already here and no arrangement is
  // asked for. Otherwise the countdown comes first and the tiles are submitted.
  std::optional<Frame> result = c->Take(Event(1037));
  if (!result) {
    auto countdown = w.AwaitWithin(*c, Event(1035), 20000);
    ASSERT_TRUE(countdown);
    Json card = start->p["card"];
    Json foreign = card;
    // A tile with nines is in no double-six set, so he cannot hold it whatever was dealt.
    foreign[0] = Json{{"top", 9}, {"bottom", 9}};
    const Json submit{{"roomNo", countdown->p["roomNo"]},
                      {"gameNo", countdown->p["gameNo"]},
                      {"sessionId", a.sessionId}};
    Json bad = submit;
    bad["card"] = foreign;
    c->Send(1010, bad);
    auto refused = w.Await(*c, Reply(1010));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, -1) << "a tile he does not hold";
    Json good = submit;
    good["card"] = card;
    // The good submission follows the refused one on the same hand, so a refusal must not use up
    // his chance to arrange.
    c->Send(1010, good);
    auto taken = w.Await(*c, Reply(1010));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->code, 0);
    EXPECT_EQ(taken->keys, Keys({"sessionId", "rank", "left", "right"}));
    result = w.AwaitWithin(*c, Event(1037), 10000);
  }
  ASSERT_TRUE(result);
  EXPECT_EQ(result->keys[0], "roomNo");
  // Two separate sums: after is the cash of all players once paid, while paid is what the pots
  // gave out and only has to be more than nothing.
  double after = 0, paid = 0;
  for (const Json& e : result->p["player"]) after += e["cashAmt"].get<double>();
  for (const Json& pot : result->p["pot"])
    for (const Json& winner : pot["winners"]) paid += winner["winPotAmt"].get<double>();
  double roomPot = 0;
  for (const Json& group : result->p["winner"])
    for (const Json& winner : group) roomPot += winner["winRoomPotAmt"].get<double>();
  EXPECT_GT(paid, 0);
  // Bets move chips from one player to another, so the sum must match the start of the hand. Only
  // the room pot brings in chips from outside, and those are added to the expected side.
  EXPECT_EQ(after, before + roomPot) << "no chip is made or lost but the room pot's";
  const Json* mine = EntryOf(result->p["player"], a.sessionId);
  ASSERT_NE(mine, nullptr);
  // The account must agree with the table's own figure once the hand is paid, not only after the
  // ante.
  EXPECT_EQ(w.servers->api().account(a.sessionId)->cashAmt, (*mine)["cashAmt"].get<double>());
}

TEST_F(LocalTableTest, BetsOutOfTurnOrAgainstTheRulesAreRefusedAndATurnThatRunsOutActsForHim) {
  const standin::LocalAccount a = w.Account();
  auto c = w.Connect(w.GameUrl(kStake1000));
  Enter(*c, a);
  auto deal = w.AwaitWithin(*c, Event(1032), 20000);
  ASSERT_TRUE(deal);
  // Who acts first depends on the hand. The early bet can be tried only when the first turn
  // belongs to someone else, and is skipped when it is his.
  if (deal->p["betPlayer"] != a.sessionId) {
    Bet(*c, a, *deal, "CHE", 0);
    auto early = w.Await(*c, Reply(1009));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->code, -409) << "not his turn";
  }
  // AwaitWithin has already taken this frame, so UntilMyTurn will not see it; it is added here to
  // keep the list whole.
  turnFrames.push_back(*deal);
  auto turn = deal->p["betPlayer"] == a.sessionId ? deal : UntilMyTurn(*c, a.sessionId);
  ASSERT_TRUE(turn);
  // A copy of the frame that gave him the turn; its betStartTime is needed at the end to measure
  // how long the server waited.
  Frame last = *turn;
  Bet(*c, a, last, "RAI", 0);
  auto zero = w.Await(*c, Reply(1009));
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->code, -1) << "a raise of nothing";
  // Everything fits the current turn except gameNo, so -409 covers a bet for another hand as well
  // as one out of turn.
  Json wrongHand =
      Json{{"roomNo", last.p["roomNo"]}, {"gameNo", "someone-else"}, {"sessionId", a.sessionId},
           {"stage", last.p["stage"]},   {"betStatus", "CHE"},       {"betAmt", 0}};
  c->Send(1009, wrongHand);
  auto stale = w.Await(*c, Reply(1009));
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->code, -409) << "a bet for another hand";

  // He lets the turn run out: the server checks for him, or folds him when there was a bet.
  auto mine = w.AwaitWithin(
      *c,
      [&](const Frame& f) {
        // The code is tested before the bet is read, because other events need not carry one.
        return f.command == 1020 && f.code == 1034 && f.p["bet"]["sessionId"] == a.sessionId;
      },
      12000);
  ASSERT_TRUE(mine);
  const std::string status = mine->p["bet"]["betStatus"];
  // Which of the two it is depends on the bets made before his turn, so both are accepted. The two
  // refused bets above did not count as his action.
  EXPECT_TRUE(status == "CHE" || status == "FOL") << status;
  EXPECT_EQ(mine->p["bet"]["betAmt"], 0);
  // Measured from betStartTime and not from the arrival of the frame, since a turn can be
  // announced before it starts.
  EXPECT_GE(w.now - last.p["betStartTime"].get<int64_t>(), 8500) << "not before his time";
}

TEST_F(LocalTableTest, AfterALostConnectionTheRejoinTellsTheTableAsItStands) {
  const standin::LocalAccount a = w.Account();
  auto c = w.Connect(w.GameUrl(kStake1000));
  const Frame entry = Enter(*c, a);
  // Copied out because the rejoin is made on a new connection and has to name the room.
  const std::string room = entry.p["roomNo"];
  auto start = w.AwaitWithin(*c, Event(1031), 10000);
  ASSERT_TRUE(start);
  // Waiting for the deal makes sure that the connection is lost during play and not before the
  // hand.
  ASSERT_TRUE(w.AwaitWithin(*c, Event(1032), 10000));
  c.reset();  // the connection is gone in the middle of the first betting round
  // One second passes and the server gets a step while he is away, so the rejoin meets a table
  // that has moved on.
  w.now += 1000;
  w.servers->Tick(w.now);

  auto again = w.Connect(w.GameUrl(kStake1000));
  const Json rejoin{{"sessionId", a.sessionId}, {"authCode", a.authCode}, {"roomNo", room}};
  // Only the room is wrong. The refusal leaves the connection usable, and the correct rejoin is
  // sent on the same one.
  Json elsewhere = rejoin;
  elsewhere["roomNo"] = "no-such-room";
  again->Send(1011, elsewhere);
  auto refused = w.Await(*again, Reply(1011));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, -406);

  again->Send(1011, rejoin);
  auto r = w.Await(*again, Reply(1011));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->code, 0);
  EXPECT_EQ(r->keys, Keys({"player", "roomNo", "size", "stake", "secret", "pwd", "roomPot", "stage",
                           "game", "card", "rank", "stageEndTime", "stageEndCurTime"}));
  EXPECT_EQ(r->p["roomNo"], room);
  const std::string stage = r->p["stage"];
  // The others may have played on in the meantime, so the stage is not fixed; these four are the
  // ones that can be met.
  EXPECT_TRUE(stage == "THE" || stage == "FOR" || stage == "STE" || stage == "END") << stage;
  // The tiles are compared only while the hand is running; at END their order is not checked.
  if (stage != "END") {
    EXPECT_EQ(r->p["card"], start->p["card"]) << "his own tiles, as dealt";
  }
  const Json* mine = EntryOf(r->p["player"], a.sessionId);
  ASSERT_NE(mine, nullptr);
  std::vector<std::string> keys;
  for (auto it = mine->begin(); it != mine->end(); ++it) keys.push_back(it.key());
  // An entry in a rejoin also tells his bet and betStatus, which the entry reply to a newcomer
  // leaves out, and its keys come in another order.
  EXPECT_EQ(keys, Keys({"playerType", "bet", "sessionId", "betStatus", "playerIndex", "userNic",
                        "userImg", "vipLevel", "cashAmt"}));

  // The same fields serve for 1015, now sent on a connection that has already rejoined.
  again->Send(1015, rejoin);
  auto data = w.Await(*again, Reply(1015));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->code, 0);
  EXPECT_NE(EntryOf(data->p["player"], a.sessionId), nullptr);
}

TEST_F(LocalTableTest, TwoPlayersAtOneTableSeeEachOtherComeSitStandTalkAndGo) {
  const standin::LocalAccount a = w.Account(), b = w.Account();
  auto ca = w.Connect(w.GameUrl(kStake1000));
  auto cb = w.Connect(w.GameUrl(kStake1000));
  // A enters first, so he is at the table to be told of B's arrival. Seven seats leave room for
  // both beside the computer players.
  const Frame ea = Enter(*ca, a, 7);
  const Frame eb = Enter(*cb, b, 7);
  ASSERT_EQ(ea.p["roomNo"], eb.p["roomNo"]) << "the second player joins the table with room";
  const Json room = ea.p["roomNo"];
  auto arrived = w.Await(*ca, Event(1025));
  ASSERT_TRUE(arrived);
  EXPECT_EQ(arrived->p["sessionId"], b.sessionId);

  // An emoticon goes out as the server writes it; one the server cannot read goes nowhere.
  const Json emot{{"roomNo", room},
                  {"sessionId", a.sessionId},
                  {"message", R"({"type":"E","emotIdx":40,"toSessionId":)" +
                                  std::to_string(b.sessionId) + ",\"extra\":\"<b>\"}"}};
  // The message is a string with JSON inside. The extra key must be gone when B gets it, so the
  // server writes the text anew from the fields it knows instead of passing it on.
  ca->Send(1012, emot);
  auto shown = w.Await(*cb, Event(1041));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->p["message"],
            R"({"type":"E","emotIdx":40,"toSessionId":)" + std::to_string(b.sessionId) + "}");
  EXPECT_EQ(w.Await(*ca, Reply(1012))->code, 0);
  Json junk = emot;
  junk["message"] = "{not json";
  ca->Send(1012, junk);
  // Only the inner text is broken here; the request around it is valid and still gets a reply,
  // with code -1.
  EXPECT_EQ(w.Await(*ca, Reply(1012))->code, -1);

  // A stands up, tries a taken seat, then sits at a free one.
  ca->Send(1002, Json{{"roomNo", room}, {"sessionId", a.sessionId}});
  ASSERT_TRUE(w.Await(*ca, Reply(1002)));
  auto stood = w.Await(*cb, Event(1042));
  ASSERT_TRUE(stood);
  EXPECT_EQ(stood->p["sessionId"], a.sessionId);
  // B's entry reply was made while A still sat, so A is left out and the seat he has just given up
  // counts as free.
  std::set<int> taken;
  for (const Json& e : eb.p["player"])
    if (e["sessionId"] != a.sessionId) taken.insert(e["playerIndex"].get<int>());
  // The lowest seat index not taken. The search ends at A's old seat at the latest.
  int free = 0;
  while (taken.count(free)) ++free;
  // B himself is in the set, so there is at least one taken seat to try.
  ca->Send(1003,
           Json{{"roomNo", room}, {"sessionId", a.sessionId}, {"playerIndex", *taken.begin()}});
  EXPECT_EQ(w.Await(*ca, Reply(1003))->code, -1) << "a taken seat";
  // The refusal left A standing, so he can ask again at once.
  ca->Send(1003, Json{{"roomNo", room}, {"sessionId", a.sessionId}, {"playerIndex", free}});
  auto sat = w.Await(*ca, Reply(1003));
  ASSERT_TRUE(sat);
  EXPECT_EQ(sat->code, 0);
  EXPECT_EQ(sat->keys, Keys({"betPlayer", "betStartTime", "betCurTime", "playerIndex", "playerType",
                             "cashAmt", "vipLevel"}));
  EXPECT_EQ(sat->p["playerIndex"], free);
  auto sits = w.Await(*cb, Event(1043));
  ASSERT_TRUE(sits);
  EXPECT_EQ(sits->p["playerIndex"], free);

  // B's connection drops and comes back; then A leaves.
  cb.reset();
  // A lost connection is told as 1029 and the return as 1030, not as the 1026 that tells of a
  // player who left; B keeps his place in between.
  auto lost = w.Await(*ca, Event(1029));
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->p["sessionId"], b.sessionId);
  cb = w.Connect(w.GameUrl(kStake1000));
  cb->Send(1011, Json{{"sessionId", b.sessionId}, {"authCode", b.authCode}, {"roomNo", room}});
  ASSERT_EQ(w.Await(*cb, Reply(1011))->code, 0);
  EXPECT_TRUE(w.Await(*ca, Event(1030)));
  ca->Send(1007, Json{{"roomNo", room}, {"sessionId", a.sessionId}});
  // The reply has to reach A before the server closes his connection, so it is awaited first and
  // the close afterwards, for at least two seconds of real time.
  ASSERT_EQ(w.Await(*ca, Reply(1007))->code, 0);
  // The server closes the connection of a player who left, as a change of table waits for.
  for (int i = 0; i < 2000 && !ca->ended(); ++i) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(ca->ended());
  auto gone = w.Await(*cb, Event(1026));
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->p["sessionId"], a.sessionId);
  // Leaving gives up the place at the table, unlike a dropped connection, after which a rejoin is
  // still possible.
  EXPECT_EQ(w.servers->game().tableOf(a.sessionId), nullptr);
}

TEST_F(LocalTableTest, TheHeartbeatIsAnsweredForAKnownSessionOnly) {
  const standin::LocalAccount a = w.Account();
  auto c = w.Connect(w.GameUrl(kStake1000));
  c->Send(2001, Json{{"sessionId", a.sessionId}});
  EXPECT_EQ(w.Await(*c, Reply(2001))->code, 0);
  c->Send(2001, Json{{"sessionId", 123}});
  // An unknown session still gets an answer, with code -1, and the connection stays open for the
  // requests that follow.
  EXPECT_EQ(w.Await(*c, Reply(2001))->code, -1);
  // Text that is not JSON carries no command to answer, so no reply is awaited; the next request
  // shows that the connection survived it.
  c->SendRaw("{broken");
  c->Send(1009, Json{{"sessionId", a.sessionId}});
  // The session is known but sits nowhere, and -405 keeps this apart from the -409 of a bet out of
  // turn.
  EXPECT_EQ(w.Await(*c, Reply(1009))->code, -405) << "a bet from nobody at a table";
}

}  // namespace
