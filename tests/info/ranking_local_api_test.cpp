// The local server's canned ranking and missions, fetched over loopback, are what the lobby's
// ranking and mission pop-up read. Each fetch is a loop of Pump() calls bounded by a
// wall-clock deadline; the client itself runs on the virtual clock with the answers scripted.
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "../lobby/lobby_fixture.h"
#include "app/scene_find.h"
#include "info/mission_popup.h"
#include "info/ranking_popup.h"
#include "platform/curl_http_transport.h"
#include "standin/http_standin.h"
#include "standin/local_api.h"

namespace {

using namespace std::chrono_literals;

class LocalRankingTest : public lobbytest::LobbyTest {
 protected:
  // The answer's body to a post of the session form, "" when none came.
  std::string Post(const std::string& path, int64_t sessionId, const std::string& authCode) {
    platform::HttpRequest r;
    r.url = server.apiUrl() + path;
    r.form = {{"siteCode", "1"}, {"sessionId", std::to_string(sessionId)}, {"authCode", authCode}};
    std::optional<platform::HttpResult> result;
    curl.Start(r, [&](platform::HttpResult x) { result = std::move(x); });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!result && std::chrono::steady_clock::now() < deadline) {
      curl.Pump();
      std::this_thread::yield();
    }
    return result && !result->networkError ? result->body : "";
  }

  standin::HttpStandin server;
  standin::LocalApi api{server};
  platform::CurlHttpTransport curl;
};

TEST_F(LocalRankingTest, TheCannedAnswersFillTheRankingAndTheMissionsForAKnownSessionOnly) {
  const standin::LocalAccount account = api.AddAccount("GUE", "");
  EXPECT_EQ(ApiReply::Parse(Post("/zembrin/rankList", account.sessionId, "wrong")).code(), -1);
  EXPECT_EQ(ApiReply::Parse(Post("/zembrin/missionList", 5, account.authCode)).code(), -1);

  const std::string ranks = Post("/zembrin/rankList", account.sessionId, account.authCode);
  const std::string missions = Post("/zembrin/missionList", account.sessionId, account.authCode);
  http->Script("/zembrin/rankList", zbtest::Json(ranks));
  http->Script("/zembrin/missionList", zbtest::Json(missions));
  EnterLobby();
  auto* ranking = FindInActiveScene<Ranking>(h.engine());
  ASSERT_TRUE(h.stepUntil([&] { return !ranking->_isLoadRanking; }, 600));
  ASSERT_EQ(ranking->RowCount(), 6u);
  EXPECT_EQ(ranking->rankNum.front(), 1);
  // The caller closes the list, unranked.
  EXPECT_EQ(ranking->rankNum.back(), 0);
  EXPECT_EQ(ranking->rankSessionId.back(), account.sessionId);
  EXPECT_EQ(ranking->rankUserNic.back(), account.userNic);

  ASSERT_TRUE(h.tap("missionBt"));
  h.step(10);
  EXPECT_NE(h.find("missionGo"), nullptr);
  auto* mission = FindInActiveScene<Mission>(h.engine());
  EXPECT_EQ(mission->misType, (std::vector<std::string>{"Daily", "Daily", "Weekly"}));
  EXPECT_EQ(mission->misYn, (std::vector<std::string>{"N", "N", "Y"}));
  EXPECT_EQ(mission->endDate.size(), 3u);
}

}  // namespace
