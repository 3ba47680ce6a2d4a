// The settings' promotion code: when the block shows, and what each answer shows.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "net/network_manager.h"
#include "platform/curl_http_transport.h"
#include "settings_fixture.h"
#include "standin/http_standin.h"

namespace {

using settingstest::LobbyFixture;
using zbtest::Json;

// The derived fixture adds nothing of its own; it gives these tests their own suite name on top of
// the lobby set-up.
class SettingsPromotion : public LobbyFixture {};

TEST_F(SettingsPromotion, TheBlockShowsOnlyWhenTheServerNamesExactlyThisVersion) {
  ASSERT_EQ(user->appVersion, "1.0.12");
  // The versions above and below 1.0.12 are both refused, so the comparison is for equality and
  // not for order. The entry with a trailing space shows that the text is compared as it stands,
  // without trimming.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"1.0.12", true}, {"1.0.13", false},  {"1.0.11", false},
      {"1.1.0", false}, {"1.0.12 ", false}, {"", false},
  };
  for (const auto& [server, shown] : cases) {
    SCOPED_TRACE("server version '" + server + "'");
    user->serverAppVersion = server;
    // The version is set before the lobby is entered, and the block is read right after without
    // opening a tab.
    EnterLobby();
    EXPECT_EQ(settings->settingPromotionGo->activeSelf(), shown);
  }
}

TEST_F(SettingsPromotion, EveryAnswerCodeShowsItsTextAndAnUnlistedCodeKeepsThePreviousOne) {
  struct Case {
    int code;
    std::string text;
    bool chip;
  };
  // The order of the rows matters. Code 7 has no text of its own, so its row expects S02 60 only
  // because the -4 row ran just before it; moving either row changes what is right.
  const std::vector<Case> cases = {
      {0, S02("59"), true},
      {-1, S02("61"), false},
      {-2, "End of period Code", false},
      {-3, S02("62"), false},
      {-4, S02("60"), false},
      {7, S02("60"), false},  // unlisted: the text of the result before
  };
  // One answer is queued for each row in the same order, so the second tap, for example, receives
  // {"code":-1}.
  std::vector<zbtest::FakeAnswer> answers;
  for (const Case& c : cases) answers.push_back(Json(R"({"code":)" + std::to_string(c.code) + "}"));
  http->Script("/promotion/promotionReg", answers);
  OpenTab("accountTapBt");
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("code " + std::to_string(c.code));
    // The index makes each typed code different, which lets the recorded requests be matched to
    // their rows below.
    ASSERT_TRUE(h.type("promotionInput", "CODE" + std::to_string(i)));
    ASSERT_TRUE(h.tap("promotionBt"));
    ASSERT_TRUE(h.stepUntil([&] { return h.isActive("promotionGo"); }, 300));
    EXPECT_EQ(settings->promotionTxt->text, c.text);
    EXPECT_EQ(h.isActive("promotionChipImg"), c.chip);
    // The input is emptied after a refusal as well as after a success, unlike after a lost
    // connection.
    EXPECT_EQ(settings->promotionInput->text, "");
    // The panel must be closed before the next round. Left open, it would end the next wait at
    // once and the checks would read the previous result.
    ASSERT_TRUE(h.tap("promotionCloseBt"));
  }
  const auto sent = http->requestsTo("/promotion/promotionReg");
  // The count is asserted first because the lines below index into the list.
  ASSERT_EQ(sent.size(), cases.size());
  EXPECT_EQ(sent[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "userNic",
                                                            "promCode", "gameCode", "authCode"}));
  EXPECT_EQ(sent[3].field("promCode"), "CODE3");
  EXPECT_EQ(sent[3].field("userNic"), "nick");
}

TEST_F(SettingsPromotion, NoAnswerOrAnEmptyInputChangesNothing) {
  OpenTab("accountTapBt");
  ASSERT_TRUE(h.tap("promotionBt"));  // nothing typed: nothing sent
  // A few frames pass so that a request sent late would still be seen.
  h.step(5);
  EXPECT_TRUE(http->requestsTo("/promotion/promotionReg").empty());

  // A lost connection may have carried the code to the server: it is not posted again.
  http->Script("/promotion/promotionReg", zbtest::NetworkDown());
  ASSERT_TRUE(h.type("promotionInput", "LOST"));
  ASSERT_TRUE(h.tap("promotionBt"));
  h.step(10);
  EXPECT_EQ(http->requestsTo("/promotion/promotionReg").size(), 1u);
  EXPECT_FALSE(h.isActive("promotionGo"));
  EXPECT_EQ(settings->promotionInput->text, "LOST");
}

// The same call over real libcurl against the loopback stand-in: real I/O on a real-time
// engine, every wait a loop of frames bounded by a wall-clock deadline.
class SettingsPromotionOverHttp : public ::testing::Test {
 protected:
  // The engine takes its data folder from temp, which is declared earlier and so is already built
  // here.
  SettingsPromotionOverHttp() : engine(Options(temp)) {
    NetworkManager::SetTransport(transport);
    RegisterClientScenes(engine);
    user = UserData::Instance();
    user->apiServerUrl = server.apiUrl();
    // This is 2^53 + 1, which a double cannot hold: passing through one would send
    // 9007199254740992.
    user->sessionId = 9007199254740993;
    // These characters have a meaning in a form body, so the value arrives intact only if it is
    // escaped.
    user->authCode = "a+b/c=d&e";
    user->userNic = "nick name";
    user->languageType = "eng";
  }
  // The engine's errors are read while it still exists. The transport is then unset because it is
  // held statically and would carry over into later tests.
  ~SettingsPromotionOverHttp() override {
    for (const auto& e : engine.errors()) ADD_FAILURE() << "engine error: " << e;
    NetworkManager::SetTransport(nullptr);
  }
  static eng::EngineOptions Options(const zbtest::TempDir& dir) {
    eng::EngineOptions o;
    o.realTime = true;
    o.dataFolder = dir.path();
    o.resourceRoot = zbtest::ResourceRoot();
    return o;
  }
  // The condition is tested before the first frame, so one that already holds costs no step. The
  // deadline is looked at between frames.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.Step();
      std::this_thread::yield();
    }
    return true;
  }

  // Members are destroyed in reverse order: the engine goes first, then its folder, the transport
  // and the server it talks to.
  standin::HttpStandin server;
  std::shared_ptr<platform::CurlHttpTransport> transport =
      std::make_shared<platform::CurlHttpTransport>();
  zbtest::TempDir temp;
  eng::Engine engine;
  UserData* user = nullptr;
};

TEST_F(SettingsPromotionOverHttp, TheFormArrivesInItsOrderAndTheAnswerIsShown) {
  server.Set("/api/promotion/promotionReg", standin::Answer::Code(-3));
  ASSERT_TRUE(engine.scenes().LoadScene("Lobby"));
  engine.Step();
  Settings* settings = Settings::Find(engine);
  ASSERT_NE(settings, nullptr);
  settings->promotionInput->text = "SPRING 24&x";
  settings->OnClickPromotion();
  ASSERT_TRUE(StepUntil([&] { return settings->promotionGo->activeSelf(); }));
  EXPECT_EQ(settings->promotionTxt->text, LanguageManager::Instance()->LocalLanguage("S02", "62"));
  std::vector<standin::RecordedRequest> sent;
  // Requests to other paths are left out so that they cannot disturb the count.
  for (const auto& r : server.requests())
    if (r.path == "/api/promotion/promotionReg") sent.push_back(r);
  ASSERT_EQ(sent.size(), 1u);
  const standin::RecordedRequest r = sent[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "userNic",
                                                      "promCode", "gameCode", "authCode"}));
  EXPECT_EQ(r.field("promCode"), "SPRING 24&x");
  EXPECT_EQ(r.field("sessionId"), "9007199254740993");
  EXPECT_EQ(r.field("authCode"), "a+b/c=d&e");
  EXPECT_EQ(r.field("userNic"), "nick name");
}

}  // namespace
