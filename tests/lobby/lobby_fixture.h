#pragma once
// What the lobby tests share: the client's scenes on the virtual clock with the fake HTTP
// transport and a signed-in session, the lobby reached through the scene change, scripted
// answers for the lobby's calls, and what the player was shown.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/scene_catalog.h"
#include "app/user_data.h"
#include "lobby/lobby_manager.h"
#include "net/network_manager.h"
#include "testsupport/fake_http_transport.h"
#include "testsupport/harness.h"
#include "testsupport/trace_recorder.h"

namespace lobbytest {

// A socket that stays connecting: the lobby's tests see where it would connect.
class PendingSocket : public platform::WebSocket {
 public:
  void Connect() override {}
  void Send(std::string) override {}
  void Close(int) override { state_ = platform::WebSocketState::Closed; }
  platform::WebSocketState state() const override { return state_; }

 private:
  platform::WebSocketState state_ = platform::WebSocketState::Connecting;
};

struct Server {
  std::string gsCode;
  int port;
  int stake;
  double minCashAmt, maxCashAmt;
  std::string rp = "N";
};
using Group = std::pair<std::string, std::vector<Server>>;

// A server-list answer with code 0.
inline std::string ServerListAnswer(const std::vector<Group>& groups) {
  nlohmann::json data = nlohmann::json::array();
  for (const auto& [grade, servers] : groups) {
    nlohmann::json list = nlohmann::json::array();
    for (const Server& s : servers)
      list.push_back({{"gsCode", s.gsCode},
                      {"gsGrade", grade},
                      {"gsAddr", "ws://gs-" + s.gsCode},
                      {"gsPort", s.port},
                      {"stake", s.stake},
                      {"minCash", 1},
                      {"minBuyIn", 1},
                      {"maxConn", 100},
                      {"minCashAmt", s.minCashAmt},
                      {"maxCashAmt", s.maxCashAmt},
                      {"rp", s.rp}});
    data.push_back({{"grade", grade}, {"list", list}});
  }
  return nlohmann::json{{"code", 0}, {"data", data}}.dump();
}

// Seven servers over two grades: stakes 100 to 7000, ports 9001 to 9007.
inline std::vector<Group> SevenServers() {
  return {{"LOW",
           {{"A1", 9001, 100, 1000, 0, "Y"},
            {"A2", 9002, 200, 2000, 1000000},
            {"A3", 9003, 500, 5000, 0}}},
          {"HIGH",
           {{"B1", 9004, 1000, 10000, 0, "Y"},
            {"B2", 9005, 2000, 20000, 0},
            {"B3", 9006, 5000, 50000, 0},
            {"B4", 9007, 7000, 70000, 0}}}};
}

class LobbyTest : public ::testing::Test {
 protected:
  static constexpr const char* kApi = "https://api.test";

  void SetUp() override {
    RegisterClientScenes(h.engine());
    user = UserData::Instance();
    user->apiServerUrl = kApi;
    user->imageServerurl = "https://img.test";
    user->sessionId = 77;
    user->authCode = "auth-1";
    user->userNic = "NICK";
    user->userImgLink = "/profile/77.jpg";  // a signed-in player has a picture
    user->languageType = "eng";
    user->cashAmt = 1500000;
    user->chocoAmt = 1234567;
    nm = NetworkManager::Instance();
    loading = LoadingScene::Instance();
    nm->socketFactory = [this](const std::string& url, platform::WebSocketEvents) {
      socketUrls.push_back(url);
      return std::make_unique<PendingSocket>();
    };
    http->Script("/zembrin/serverList", zbtest::Json(ServerListAnswer(SevenServers())));
    http->Script("/cash/userCash", zbtest::Json(R"({"code":0,"data":{"cashAmt":2500}})"));
    http->Script("/game/gameLobby", zbtest::Json(R"({"code":0})"));
  }

  void TearDown() override {
    for (const auto& e : h.engine().errors()) ADD_FAILURE() << "engine error: " << e;
  }

  // Changes to the lobby and lets its first requests be answered.
  void EnterLobby() {
    loading->SceneChange("Lobby");
    ASSERT_TRUE(
        h.stepUntil([&] { return loading->isLoading && loading->curSceneName == "Lobby"; }, 300));
    h.step(3);
    lobby = dynamic_cast<LobbyManager*>(nm->lobbyManager.get());
    ASSERT_NE(lobby, nullptr);
  }

  std::string S02(const std::string& id) {
    return LanguageManager::Instance()->LocalLanguage("S02", id);
  }

  std::vector<std::string> Shown(const std::string& kind) const { return shown.of(kind); }

  zbtest::TraceRecorder shown;
  zbtest::FakeHttpScope http;
  zbtest::Harness h;
  UserData* user = nullptr;
  NetworkManager* nm = nullptr;
  LoadingScene* loading = nullptr;
  LobbyManager* lobby = nullptr;
  std::vector<std::string> socketUrls;
};

}  // namespace lobbytest
