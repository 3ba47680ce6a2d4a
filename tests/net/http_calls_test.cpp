// The calls the server client makes on its own behalf: server notice and table bookkeeping.
#include <string>
#include <vector>

#include "tests/net/http_test_support.h"

namespace {

using httptest::HttpFixture;

// Plays the server client's own calls against scripted answers and checks both the request that
// went out and the state left behind. SetUp fills the user and client fields that the expected
// form values come from, Run takes one call to its end on the engine's clock, and the tests then
// read the recorded requests. The API and info hosts differ, so a URL check also shows which base
// a call was built on.
class HttpOwnCalls : public HttpFixture {
 protected:
  void SetUp() override {
    user->apiServerUrl = "https://api.test";
    user->infoServerUrl = "https://info.test";
    // This is 2^53 + 1, which a double cannot hold: an id passed through floating point would go
    // out ending in 992.
    user->sessionId = 9007199254740993;
    user->authCode = "AUTH";
    user->pltCode = "PCC";
    user->appVersion = "1.0.12";
    net->curGsCode = "GS7";
  }
  // The step limit turns a call that never ends into a failure. ASSERT_TRUE returns from Run
  // alone, so the calling test still goes on to its own checks.
  void Run(eng::Task t) {
    eng::TaskHandle handle = h.engine().StartTask(std::move(t));
    ASSERT_TRUE(h.stepUntil([&] { return !handle.running(); }, 100));
  }
};

TEST_F(HttpOwnCalls, AccessRegPostsItsFieldsInOrder) {
  fake->Script("/game/accessReg", zbtest::Json(R"({"code":0})"));
  Run(net->AccessReg("R-17"));
  ASSERT_EQ(fake->requests().size(), 1u);
  const auto& r = fake->requests()[0];
  EXPECT_EQ(r.request.url, "https://api.test/game/accessReg");
  EXPECT_EQ(r.fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "gsCode",
                                                      "pltCode", "authCode", "version", "roomNo"}));
  const std::vector<std::string> values{"1",    "9007199254740993", "C03", "GS7", "PCC",
                                        "AUTH", "1.0.12",           "R-17"};
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(r.request.form[i].value, values[i]);
  EXPECT_EQ(spinner.switches.front(), true);
}

TEST_F(HttpOwnCalls, RoomExitRegClearsTheLoadedTableOnlyOnSuccess) {
  struct Case {
    const char* what;
    zbtest::FakeAnswer answer;
    bool stillLoaded;
  };
  // A missing code clears the table just as code 0 does, although ApiReply::IsSuccess demands a
  // code that is present.
  const Case cases[] = {
      {"code 0", zbtest::Json(R"({"code":0})"), false},
      {"no code", zbtest::Json(R"({"data":{}})"), false},
      {"another code", zbtest::Json(R"({"code":-1})"), true},
      {"no answer", zbtest::Status(500), true},
      {"taken over", zbtest::Json(R"({"code":9999})"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake->Script("/game/roomExit", c.answer);
    // Set again for each case, because a case that clears the flag would leave it false for the
    // next one.
    net->isInGameLoad = true;
    Run(net->RoomExitReg());
    EXPECT_EQ(net->isInGameLoad, c.stillLoaded);
  }
  EXPECT_EQ(duplicates, 1);
  const auto& r = fake->requests()[0];
  EXPECT_EQ(r.request.url, "https://api.test/game/roomExit");
  EXPECT_EQ(r.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  EXPECT_EQ(r.field("sessionId"), "9007199254740993");
  EXPECT_EQ(r.field("authCode"), "AUTH");
}

TEST_F(HttpOwnCalls, ServerNotiCorFillsTheMessageFromTheInfoHost) {
  const std::string fixed =
      "You are not connected with the game server.\nPlease check your connection.";
  struct Case {
    const char* what;
    zbtest::FakeAnswer answer;
    std::string message;
  };
  // With check Y the fixed text wins even over a msg in the answer; P and E show the server's own
  // msg. A code other than 0 empties the message, whatever check says.
  const Case cases[] = {
      {"no answer", zbtest::NetworkDown(), fixed},
      {"check Y", zbtest::Json(R"({"code":0,"data":{"check":"Y","msg":"m"}})"), fixed},
      {"check P", zbtest::Json(R"({"code":0,"data":{"check":"P","msg":"Maintenance"}})"),
       "Maintenance"},
      {"check E", zbtest::Json(R"({"code":0,"data":{"check":"E","msg":"Emergency"}})"),
       "Emergency"},
      {"check E without msg", zbtest::Json(R"({"code":0,"data":{"check":"E"}})"), ""},
      {"check N", zbtest::Json(R"({"code":0,"data":{"check":"N","msg":"m"}})"), ""},
      {"another code", zbtest::Json(R"({"code":-1,"data":{"check":"Y"}})"), ""},
      {"taken over", zbtest::Json(R"({"code":9999})"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake->Script("/noti/sysNoti", c.answer);
    // The old text shows whether the call really writes the field: the cases expecting no message
    // would fail if it were left alone.
    net->serverErrorMsg = "stale";
    Run(net->ServerNotiCor());
    EXPECT_EQ(net->serverErrorMsg, c.message);
  }
  EXPECT_EQ(duplicates, 1);
  const auto& r = fake->requests()[0];
  EXPECT_EQ(r.request.url, "https://info.test/noti/sysNoti");
  EXPECT_EQ(r.fieldNames(), (std::vector<std::string>{"siteCode", "gameCode"}));
  EXPECT_EQ(r.field("gameCode"), "C03");
}

}  // namespace
