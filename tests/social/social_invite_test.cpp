// The table's invitation window: friends in the lobby, ticking, and the pushes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/app_config.h"
#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/scene_catalog.h"
#include "app/user_data.h"
#include "net/network_manager.h"
#include "social/invite_user.h"
#include "social/invite_user_info.h"
#include "table/game_manager.h"
#include "testsupport/fake_http_transport.h"
#include "testsupport/harness.h"
#include "testsupport/trace_recorder.h"

namespace {

// Checks the invitation window at a game table, from the friend list it requests to the pushes it
// sends. SetUp fills the shared user and network singletons, loads the table scene and finds the
// window there; Open then taps the button and waits for the list. The tests tick rows through
// toggleList, press the send button and read the pushes back from the fake transport. Ticks, the
// select-all state and the send button have to agree, also after the window is closed and opened
// again.
const char* kFriends = R"({"code":0,"data":[
  {"frdSessionId":1,"frdUserNic":"ANA","frdCashAmt":1500,"frdPushTokenList":["a1","a2","a3"]},
  {"frdSessionId":2,"frdUserNic":"BEN","frdCashAmt":20,"frdPushTokenList":[]},
  {"frdSessionId":3,"frdUserNic":"CAT","frdCashAmt":0}]})";

class InviteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClientScenes(h.engine());
    // The fake transport is scripted by path, so the "/send" answer below belongs to this URL.
    AppConfig::Get().pushSendUrl = "https://push.test/send";
    user = UserData::Instance();
    user->apiServerUrl = "https://api.test";
    user->userNic = "HOST";
    user->userImgLink = "/profile/9.jpg";
    user->pushKey = "server-key";
    nm = NetworkManager::Instance();
    // The server address, port and stake, like the room number set further down, come back in the
    // data of a push, where they are compared.
    nm->curGsAddr = "wss://gs.test";
    nm->curGsPort = 7001;
    nm->curGsCode = "G7";
    nm->curStake = 500;
    http->Script("/friend/lobbyFriendList", zbtest::Json(kFriends));
    http->Script("/send", zbtest::FakeAnswer{200, "{}", "application/json", false, false, 2});
    LoadingScene* loading = LoadingScene::Instance();
    loading->SceneChange("InGame");
    // The objects looked up next belong to the table scene, so the lookups wait until the scene
    // change shows, for at most 300 steps.
    ASSERT_TRUE(
        h.stepUntil([&] { return loading->isLoading && loading->curSceneName == "InGame"; }, 300));
    auto* table = h.engine().Find("GameManager")->GetComponent<GameManager>();
    table->roomNo = "R-55";
    nm->gameManager = table;
    window = h.engine().Find("InviteUser")->GetComponent<InviteUser>();
  }
  // AppConfig is shared by the whole process. Without this the push URL set in SetUp would leak
  // into later tests.
  void TearDown() override { AppConfig::Get() = saved; }

  // Each opening requests the friend list again, so a new answer scripted before the call is the
  // one shown.
  void Open() {
    ASSERT_TRUE(h.tap("inviteUserBt"));
    ASSERT_TRUE(h.stepUntil([&] { return h.isActive("inviteUserGo"); }, 30));
    h.step(1);
  }

  // Expected texts are looked up instead of spelled out, so a change of wording does not break the
  // tests.
  std::string S03(const std::string& id) {
    return LanguageManager::Instance()->LocalLanguage("S03", id);
  }

  // Copied while the fixture is being constructed, which is before SetUp changes the
  // configuration.
  AppConfig saved = AppConfig::Get();
  zbtest::TraceRecorder shown;
  zbtest::FakeHttpScope http;
  // Members are destroyed in reverse order, so the harness goes first, while the fake transport
  // and the recorder it may still use exist.
  zbtest::Harness h;
  UserData* user = nullptr;
  NetworkManager* nm = nullptr;
  InviteUser* window = nullptr;
};

TEST_F(InviteTest, TheWindowListsTheFriendsAndSendingWaitsForATick) {
  Open();
  EXPECT_EQ(h.text("titleTxt"), S03("14"));
  EXPECT_EQ(window->userNic, (std::vector<std::string>{"ANA", "BEN", "CAT"}));
  // No tokens, or no token list at all: one empty token.
  EXPECT_EQ(window->pushTokenList[1], std::vector<std::string>{""});
  EXPECT_EQ(window->pushTokenList[2], std::vector<std::string>{""});
  ASSERT_EQ(window->toggleList.size(), 3u);
  EXPECT_EQ(h.text("userCashAmtTxt"), "1.5K");
  EXPECT_FALSE(window->inviteAccept->interactable);
  window->toggleList[0]->setIsOn(true);
  EXPECT_TRUE(window->inviteAccept->interactable);
  window->toggleList[1]->setIsOn(true);
  // Unticking the first row leaves the second ticked, so the button stays usable: it follows
  // whether anything is ticked, not the last change.
  window->toggleList[0]->setIsOn(false);
  EXPECT_TRUE(window->inviteAccept->interactable);
  window->toggleList[1]->setIsOn(false);
  EXPECT_FALSE(window->inviteAccept->interactable);
}

TEST_F(InviteTest, EachTickedFriendGetsAPushPerTokenOneAfterAnother) {
  Open();
  window->toggleList[0]->setIsOn(true);
  window->toggleList[1]->setIsOn(true);
  ASSERT_TRUE(h.tap("inviteAccept"));
  // Closing and unticking happen within the tap, before another step, so the pushes that follow
  // cannot depend on the toggles.
  EXPECT_FALSE(h.isActive("inviteUserGo"));
  for (const auto& t : window->toggleList) EXPECT_FALSE(t->isOn());
  h.step(2);
  EXPECT_EQ(shown.of("toast"), std::vector<std::string>{S03("01")});
  h.step(20);
  const auto pushes = http->requestsTo("/send");
  // Three tokens for ANA and one empty token for BEN make four.
  ASSERT_EQ(pushes.size(), 4u);
  std::vector<std::string> to;
  for (const auto& p : pushes) {
    const auto body = nlohmann::ordered_json::parse(p.request.body);
    to.push_back(body["to"]);
    EXPECT_EQ(p.request.headers,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Content-Type", "application/json"}, {"Authorization", "key=server-key"}}));
  }
  // The two friends are served side by side: a1 and BEN's empty token go out first, then a2 waits
  // for a1 and a3 for a2.
  EXPECT_EQ(to, (std::vector<std::string>{"a1", "", "a2", "a3"}));
  // One friend's pushes wait for each other.
  std::vector<zbtest::RecordedRequest> ana;
  for (const auto& p : pushes)
    if (p.request.body.find("\"to\":\"a") != std::string::npos) ana.push_back(p);
  ASSERT_EQ(ana.size(), 3u);
  EXPECT_GE(ana[1].startFrame, ana[0].finishedFrame);
  EXPECT_GE(ana[2].startFrame, ana[1].finishedFrame);

  // ordered_json keeps the keys as they were sent; the plain json type would sort them and hide a
  // change of order.
  const auto data = nlohmann::ordered_json::parse(pushes[0].request.body)["data"];
  std::vector<std::string> keys;
  for (auto it = data.begin(); it != data.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"gameCode", "address", "port", "roomNo", "userImg",
                                            "userNic", "gsCode", "stake"}));
  // Port and stake are compared with integers, so they must be sent as JSON numbers; the text
  // "7001" would not match.
  EXPECT_EQ(data["port"], 7001);
  EXPECT_EQ(data["stake"], 500);
  EXPECT_EQ(data["roomNo"], "R-55");
  EXPECT_EQ(data["address"], "wss://gs.test");
}

TEST_F(InviteTest, NoFriendInTheLobbyShowsTheEmptyTextWithoutSendControls) {
  // An empty list and a refusal look the same to the player.
  for (const char* answer : {R"({"code":0,"data":[]})", R"({"code":5})"}) {
    SCOPED_TRACE(answer);
    http->Script("/friend/lobbyFriendList", zbtest::Json(answer));
    Open();
    EXPECT_TRUE(h.isActive("emptyContentTxt"));
    EXPECT_EQ(h.text("emptyContentTxt"), S03("13"));
    EXPECT_FALSE(h.isActive("subGo"));
    EXPECT_EQ(window->inviteUserSR->totalCount, 0);
    // Open waits for the window to be active, so it has to be hidden first or the second case
    // would not wait for its own answer.
    window->inviteUserGo->SetActive(false);
  }
}

TEST_F(InviteTest, SelectAllTicksEveryRowAndRowsShownLaterTakeItOver) {
  Open();
  ASSERT_TRUE(h.tap("selectAllBt"));
  for (const auto& t : window->toggleList) EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(window->inviteAccept->interactable);
  // Hidden directly rather than by the close button or by sending, so nothing but the reopening
  // acts on the ticks.
  window->inviteUserGo->SetActive(false);
  Open();  // reopening keeps the select-all state
  EXPECT_TRUE(window->_isAllSelect);
  for (const auto& t : window->toggleList) EXPECT_TRUE(t->isOn());
}

TEST_F(InviteTest, AReopenedWindowsSendButtonAgreesWithItsTicks) {
  struct Case {
    int selectAllPresses;
    bool ticked;
  };
  // Each press flips the state: one press ends ticked, two end unticked and three end ticked
  // again.
  for (const Case c : {Case{1, true}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.selectAllPresses);
    Open();
    for (int i = 0; i < c.selectAllPresses; ++i) ASSERT_TRUE(h.tap("selectAllBt"));
    ASSERT_TRUE(h.tap("inviteUserCloseBt"));  // closed without sending
    Open();
    ASSERT_EQ(window->toggleList.size(), 3u);
    for (const auto& t : window->toggleList) EXPECT_EQ(t->isOn(), c.ticked);
    EXPECT_EQ(window->inviteAccept->interactable, c.ticked);
    // The request log grows over the cases, so each case counts from here.
    const size_t before = http->requestsTo("/send").size();
    // tap returns false for a button that cannot be pressed, which makes its result the check
    // itself.
    EXPECT_EQ(h.tap("inviteAccept"), c.ticked);
    h.step(30);
    // Three tokens, an empty list and a missing one: five pushes.
    EXPECT_EQ(http->requestsTo("/send").size() - before, c.ticked ? 5u : 0u);
    // Sending closes the window; without a tick nothing was sent and it is still open, so it is
    // closed here before the next case.
    if (!c.ticked) {
      ASSERT_TRUE(h.tap("inviteUserCloseBt"));
    }
    // Select-all outlives the closing of the window, so it is switched off by hand and the next
    // case counts its presses from off.
    window->_isAllSelect = false;
  }
}

}  // namespace
