#pragma once
// What the table tests share: the lobby reached on the virtual clock, a room entered on the
// stand-in game server, the "InGame" scene with its table controller laid out for a room,
// and the frames the table sent as the stand-in recorded them.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "../lobby/lobby_fixture.h"
#include "standin/game_standin.h"
#include "table/game_manager.h"
#include "testsupport/counting_websocket.h"
#include "testsupport/net_world.h"

namespace tabletest {

class TableTest : public lobbytest::LobbyTest {
 protected:
  static constexpr int64_t kMe = 77;

  void SetUp() override {
    LobbyTest::SetUp();
    nm->socketFactory = zbtest::CountingWebSocketFactory(platform::BeastWebSocketFactory(), sent);
    user->userImgLink = "/profile/7.jpg";
    user->appVersion = "1.0.12";
    user->vipLevel = 3;
    nlohmann::json answer = nlohmann::json::parse(
        lobbytest::ServerListAnswer({{"LOW", {{"G1", server.port(), 100, 1000, 0}}}}));
    for (auto& s : answer["data"][0]["list"]) s["gsAddr"] = server.address();
    http->Script("/zembrin/serverList", zbtest::Json(answer.dump()));
    http->Script("/giftBox/giftListCount", zbtest::Json(R"({"code":0,"data":{"count":2}})"));
    EnterLobby();
    lobby->ChooseStake(0);
    ASSERT_TRUE(h.tap("player5Bt"));
    ASSERT_TRUE(Pump([&] { return Frame(0, 1006).has_value(); }));
    entryFrames = server.frames(0).size();
    lobbyGiftCounts = http->requestsTo("/giftBox/giftListCount").size();
    if (!enterRoomByHand) return;  // the test answers the entry request itself

    loading->SceneChange("InGame");
    ASSERT_TRUE(
        h.stepUntil([&] { return loading->isLoading && loading->curSceneName == "InGame"; }, 300));
    h.step(2);
    eng::GameObject* o = h.engine().Find("GameManager");
    ASSERT_NE(o, nullptr);
    gm = o->GetComponent<GameManager>();
    ASSERT_TRUE(gm);
    nm->gameManager = gm.get();
    EnterRoom(5, 100);
  }

  // What the room-entry reply does with the room.
  void EnterRoom(int size, int stake) {
    gm->ResetGameManager();
    gm->roomNo = "R-1";
    gm->size = size;
    gm->stake = stake;
    gm->ActiveChair();
    gm->ResetGame();
    nm->curRoomNo = "R-1";
    nm->isInGameLoad = true;
  }

  // The local player in seat 0, playing the hand unless told otherwise.
  PlayerData* SeatMe(std::string playerType = "PLY", std::string betStatus = "NON") {
    PlayerData* me = gm->Seat(0);
    me->sessionId = kMe;
    me->isUser = true;
    me->playerType = std::move(playerType);
    me->playerBetStatus = std::move(betStatus);
    return me;
  }

  bool Pump(const std::function<bool()>& condition, int maxFrames = 600) {
    return zbtest::NetWorld::PumpSockets(h, nm, condition, maxFrames);
  }
  // Lets anything sent go out: a few frames with the sockets' I/O, then, without moving the
  // clock on, until the stand-in has received every message the client sent. A message sent
  // while the stand-in was closing that connection never arrives, so that wait gives up
  // quietly: what a test needs from the stand-in, it checks itself.
  void Settle(int frames = 6) {
    int n = 0;
    Pump([&] { return ++n >= frames; });
    zbtest::NetWorld::waitReal([&] { return Received() >= sent->sent; },
                               std::chrono::milliseconds(2000));
  }
  size_t Received() const {
    size_t n = 0;
    for (int c = 0; c < server.connectionCount(); ++c) n += server.frames(c).size();
    return n;
  }

  std::optional<standin::RecordedFrame> Frame(int conn, int64_t command) const {
    for (const auto& f : server.frames(conn))
      if (f.command == command) return f;
    return std::nullopt;
  }
  // Commands the table sent on connection 0 after the room entry.
  std::vector<int64_t> TableCommands() const {
    std::vector<int64_t> out;
    auto frames = server.frames(0);
    for (size_t i = entryFrames; i < frames.size(); ++i)
      if (frames[i].command && *frames[i].command != 2001) out.push_back(*frames[i].command);
    return out;
  }

  std::string S03(const std::string& id) {
    return LanguageManager::Instance()->LocalLanguage("S03", id);
  }

  // False: the set-up ends once the lobby has sent its entry request, and the test's own
  // answer to it loads the table.
  bool enterRoomByHand = true;
  standin::GameStandin server;
  std::shared_ptr<zbtest::SentCounter> sent = std::make_shared<zbtest::SentCounter>();
  // Gone once the player has left for the lobby.
  eng::Ref<GameManager> gm;
  size_t entryFrames = 0;
  size_t lobbyGiftCounts = 0;
};

}  // namespace tabletest
