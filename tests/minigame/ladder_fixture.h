#pragma once
// What the ladder tests share: the lobby with its mini-game on the virtual clock, a stand-in
// ladder server on loopback, the ranking call scripted, and helpers for the channel's frames.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../lobby/lobby_fixture.h"
#include "minigame/ladder_game.h"
#include "minigame/ladder_handlers.h"
#include "standin/game_standin.h"
#include "testsupport/net_world.h"

namespace laddertest {

// A ranking answer with code 0 and `rows` rows ranked from 1.
inline std::string RankingAnswer(int rows) {
  nlohmann::json data = nlohmann::json::array();
  for (int i = 0; i < rows; ++i)
    data.push_back({{"ranking", i + 1},
                    {"sessionId", 100 + i},
                    {"userNic", "P" + std::to_string(i + 1)},
                    {"winAmt", 1500.0 * (i + 1)},
                    {"userImg", "/rank/" + std::to_string(i + 1) + ".png"}});
  return nlohmann::json{{"code", 0}, {"data", data}}.dump();
}

// The join reply of round 501: 60 s long, joined 10 s in, three recent results.
inline nlohmann::ordered_json JoinParameter() {
  return {{"gameNo", 501},
          {"gameStatus", "PLY"},
          {"startGameTime", 1000000},
          {"endGameTime", 1060000},
          {"curGameTime", 1010000},
          {"leftBetCnt", 3},
          {"rightBetCnt", 4},
          {"leftBetAmt", 15000.0},
          {"rightBetAmt", 250000.0},
          {"gameHis",
           {{{"gameNo", 500}, {"winGroup", "L"}},
            {{"gameNo", 499}, {"winGroup", "R"}},
            {{"gameNo", 498}, {"winGroup", "L"}}}}};
}

class LadderTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    nm->socketFactory = platform::BeastWebSocketFactory();
    http->Script("/miniGame/ladderRankList", zbtest::Json(RankingAnswer(3)));
    user->ladderAddr = server.address();
    user->ladderPort = server.port();
    user->pltCode = "AND";
    user->appVersion = "1.0.12";
    EnterLobby();
    game = dynamic_cast<LadderGame*>(nm->ladderGame.get());
    ASSERT_NE(game, nullptr);
    user->cashAmt = 250000;
  }

  bool pump(const std::function<bool()>& condition, int maxFrames = 1000) {
    return zbtest::NetWorld::PumpSockets(h, nm, condition, maxFrames);
  }

  // The newest connection of the stand-in.
  int conn() const { return server.connectionCount() - 1; }

  // The frames of `command` on the newest connection.
  std::vector<standin::RecordedFrame> FramesOf(int64_t command) const {
    std::vector<standin::RecordedFrame> out;
    if (conn() < 0) return out;
    for (const auto& f : server.frames(conn()))
      if (f.command == command) out.push_back(f);
    return out;
  }

  // Taps the lobby's mini-game button and waits for the join request.
  bool Open() {
    const int before = server.connectionCount();
    if (!h.tap("miniGameBt")) return false;
    return pump([&] { return server.connectionCount() > before && !FramesOf(1001).empty(); });
  }

  // Opens the game and answers the join with `parameter`.
  // The panel is usable once the join's ranking load has taken its spinner away.
  bool Join(const nlohmann::ordered_json& parameter = JoinParameter()) {
    if (!Open()) return false;
    Push(1001, 0, parameter);
    return pump([&] { return game->mgMainGo->activeSelf() && !loading->loading->activeSelf(); });
  }

  void Push(int64_t command, int64_t code, const nlohmann::ordered_json& parameter) {
    server.Push(conn(), standin::ServerFrame(command, code, parameter));
  }

  // Pushes a frame and steps until `done` holds.
  bool PushAndWait(int64_t command, int64_t code, const nlohmann::ordered_json& parameter,
                   const std::function<bool()>& done) {
    Push(command, code, parameter);
    return pump(done);
  }

  standin::GameStandin server;
  LadderGame* game = nullptr;
};

}  // namespace laddertest
