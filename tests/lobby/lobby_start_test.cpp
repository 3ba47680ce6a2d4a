// The lobby's start: the tutorial on a first run, the loaders, the top bar, the server list
// with the restored table choice, the balance and the presence report.
#include "app/tutorial.h"
#include "engine/audio.h"
#include "lobby_fixture.h"
#include "testsupport/widget_reads.h"

namespace {

using lobbytest::LobbyTest;

// Follows the lobby from its entry requests to the state they leave in the network manager, the
// user data, the preferences and the top bar. The tests script the answers, enter the lobby and
// compare the result; several enter it repeatedly to see which state is kept and which is rebuilt.
// The server list decides the current table, either from a stored choice or, on a first run, from
// its first row. The rest covers the balance, the repeated presence report and the music.
TEST_F(LobbyTest, AFirstRunOpensTheTutorialTakesTheFirstStakeAndStoresTheChoice) {
  // Set to true so that the check further down can see the entry clear it.
  user->isDuplicate = true;
  EnterLobby();
  eng::Prefs& prefs = h.engine().prefs();
  EXPECT_EQ(prefs.GetInt("FIRST"), 1);
  EXPECT_NE(h.find("chooseLanguage"), nullptr);

  // The list in the answer's order: groups first, servers within a group next.
  EXPECT_EQ(nm->channelGrade, (std::vector<std::string>{"LOW", "HIGH"}));
  // The per-server lists run in parallel: index 3 is B1 in the codes, 9004 in the ports and a
  // marked row in the bonus list. The grades have one entry per group, not per server.
  EXPECT_EQ(nm->channelGsCode,
            (std::vector<std::string>{"A1", "A2", "A3", "B1", "B2", "B3", "B4"}));
  EXPECT_EQ(nm->channelGsPort, (std::vector<int32_t>{9001, 9002, 9003, 9004, 9005, 9006, 9007}));
  EXPECT_EQ(nm->channelRPBonus, (std::vector<bool>{true, false, false, true, false, false, false}));
  EXPECT_EQ(nm->channelMaxCashamt[1], 1000000);
  EXPECT_EQ(lobby->channelRectGo->totalCount, 7);

  EXPECT_EQ(nm->lastStakeIdx, 0);
  EXPECT_EQ(nm->curStake, 100);
  EXPECT_EQ(nm->curGsAddr, "ws://gs-A1");
  EXPECT_EQ(nm->curGsPort, 9001);
  EXPECT_EQ(nm->curGsCode, "A1");
  EXPECT_EQ(nm->curMinCash, 1000);
  EXPECT_EQ(nm->curSize, 5);
  EXPECT_EQ(nm->inGameBgIdx, 0);
  // The first-run choice is written back, so the next start finds stake 100 with 5 seats to
  // restore.
  EXPECT_EQ(prefs.GetInt("STAKE_DATA"), 100);
  EXPECT_EQ(prefs.GetInt("PLAYERSIZE_DATA"), 5);
  EXPECT_FALSE(user->isDuplicate);

  const auto list = http->requestsTo("/zembrin/serverList");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "authCode"}));
  EXPECT_EQ(list[0].field("sessionId"), "77");

  // The top bar, with the balance the API gave.
  EXPECT_EQ(h.text("userFrontNick"), "NICK");
  EXPECT_EQ(h.text("userFrontCash"), "2.5K");
  // The fixture started with 1,500,000, so 2500 shows that the answer replaced the balance before
  // the bar was drawn as 2.5K.
  EXPECT_EQ(user->cashAmt, 2500);
  EXPECT_EQ(h.text("userFrontRP"), "1.234.567");

  // The lobby's music.
  const auto music = eng::GetAudioLog(h.engine()).playsOf("Sounds/Lobby/bg_Lobby");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_TRUE(music[0].loop);
}

TEST_F(LobbyTest, AStoredChoiceIsRestoredOnlyWhenItsStakeIsStillListed) {
  struct Case {
    int storedStake;
    int wantRow, wantSize, wantBg;
  };
  // Stake 5000 is row 5 (background 1); stake 42 is not listed: the choice stays as it was
  // (row 6, 7 seats, whose port row gives background 2).
  for (const Case c : {Case{5000, 5, 7, 1}, Case{42, 6, 5, 2}}) {
    SCOPED_TRACE(c.storedStake);
    h.engine().prefs().SetInt("FIRST", 1);
    h.engine().prefs().SetInt("STAKE_DATA", c.storedStake);
    h.engine().prefs().SetInt("PLAYERSIZE_DATA", 7);
    // These values put the player on row 6 beforehand, so an untouched choice can be told from a
    // restored one.
    nm->lastStakeIdx = 6;
    nm->curStake = 7000;
    nm->curGsPort = 9007;
    nm->curSize = 5;
    EnterLobby();
    EXPECT_EQ(nm->lastStakeIdx, c.wantRow);
    EXPECT_EQ(nm->curSize, c.wantSize);
    EXPECT_EQ(nm->inGameBgIdx, c.wantBg);
    // The stored stake is kept even when it is not listed, so it is not overwritten by the choice
    // in force.
    EXPECT_EQ(h.engine().prefs().GetInt("STAKE_DATA"), c.storedStake);
    EXPECT_EQ(h.find("chooseLanguage"), nullptr);
  }
}

TEST_F(LobbyTest, AnAnswerWithoutServersKeepsTheListsAndOnlyAnEmptyArrayClearsTheDuplicateFlag) {
  EnterLobby();
  // A copy, because the network manager's own list is what later entries might change.
  const auto codes = nm->channelGsCode;
  struct Case {
    const char* answer;
    bool clearsDuplicate;
  };
  // The flag is cleared when the code is 0 and data is an empty array. An error code with the same
  // empty array leaves it set, and so does data that is an object.
  for (const Case c :
       {Case{R"({"code":0,"data":[]})", true}, Case{R"({"code":-5,"data":[]})", false},
        Case{R"({"code":0,"data":{"grade":"X"}})", false}}) {
    SCOPED_TRACE(c.answer);
    http->Script("/zembrin/serverList", zbtest::Json(c.answer));
    user->isDuplicate = true;
    EnterLobby();
    // The list from the first entry has to survive all three answers, since they bring no servers
    // to replace it.
    EXPECT_EQ(nm->channelGsCode, codes);
    EXPECT_EQ(nm->channelGrade.size(), 2u);
    EXPECT_EQ(user->isDuplicate, !c.clearsDuplicate);
  }
}

TEST_F(LobbyTest, EveryReturnToTheLobbyRebuildsTheListsFromTheNewAnswer) {
  EnterLobby();
  http->Script(
      "/zembrin/serverList",
      zbtest::Json(lobbytest::ServerListAnswer(
          {{"ONLY", {{"C1", 9101, 300, 0, 0}, {"C2", 9102, 400, 0, 0, "Y"}}}, {"EMPTY", {}}})));
  EnterLobby();
  // A group without servers still adds its grade, but no row: two grades, and both rows from the
  // first group.
  EXPECT_EQ(nm->channelGrade, (std::vector<std::string>{"ONLY", "EMPTY"}));
  EXPECT_EQ(nm->channelGsCode, (std::vector<std::string>{"C1", "C2"}));
  EXPECT_EQ(nm->channelRPBonus, (std::vector<bool>{false, true}));
  // Reads the markers from the cells themselves, so rows drawn for the old list would be noticed
  // as well.
  std::vector<bool> markers;
  for (auto& [row, cell] : lobby->channelRectGo->visibleRows())
    markers.push_back(cell->Find("rpTag")->activeSelf());
  EXPECT_EQ(markers, (std::vector<bool>{false, true}));
}

TEST_F(LobbyTest, TheBalanceStaysWhenItsAnswerFailsAndPresenceIsReportedEverySixtySeconds) {
  // The answer carries an amount, but code 3 marks it as failed, so the 1 must not reach the
  // balance.
  http->Script("/cash/userCash", zbtest::Json(R"({"code":3,"data":{"cashAmt":1}})"));
  EnterLobby();
  EXPECT_EQ(user->cashAmt, 1500000);
  EXPECT_EQ(h.text("userFrontCash"), "1.5M");

  const auto first = http->requestsTo("/game/gameLobby");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  // 59 seconds are too early for a second report, and two more pass the sixty-second mark.
  h.stepSeconds(59);
  EXPECT_EQ(http->requestsTo("/game/gameLobby").size(), 1u);
  h.stepSeconds(2);
  ASSERT_EQ(http->requestsTo("/game/gameLobby").size(), 2u);
  // The interval runs from the end of the first request to the start of the second: 60 seconds at
  // 30 frames are 1800 frames, give or take two.
  EXPECT_NEAR(static_cast<double>(http->requestsTo("/game/gameLobby")[1].startFrame -
                                  first[0].finishedFrame),
              60 * 30, 2);

  // The report ends with the lobby.
  loading->SceneChange("Login");
  ASSERT_TRUE(h.stepUntil([&] { return h.engine().scenes().activeName() == "Login"; }, 300));
  // Counted after the login scene is active, so a report sent during the change does not disturb
  // the comparison. The 130 seconds that follow would hold two more reports if the loop were still
  // running.
  const size_t reports = http->requestsTo("/game/gameLobby").size();
  h.stepSeconds(130);
  EXPECT_EQ(http->requestsTo("/game/gameLobby").size(), reports);
}

TEST_F(LobbyTest, TheMiniGameButtonsSwitchTheMusicOnlyWhileMusicIsOn) {
  EnterLobby();
  eng::AudioLog& log = eng::GetAudioLog(h.engine());
  lobby->MiniGameEnterBt();
  ASSERT_EQ(log.playsOf("Sounds/Lobby/MiniGame/bg_mini").size(), 1u);
  lobby->MiniGameExitBt();
  // Entering the lobby played its music once, so the return from the mini game makes two.
  EXPECT_EQ(log.playsOf("Sounds/Lobby/bg_Lobby").size(), 2u);

  // With music off, neither button may add a play, so both counts stay as they were.
  user->musicYN = "N";
  lobby->MiniGameEnterBt();
  lobby->MiniGameExitBt();
  EXPECT_EQ(log.playsOf("Sounds/Lobby/MiniGame/bg_mini").size(), 1u);
  EXPECT_EQ(log.playsOf("Sounds/Lobby/bg_Lobby").size(), 2u);
}

}  // namespace
