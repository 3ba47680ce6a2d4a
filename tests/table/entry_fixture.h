#pragma once
// The room entry answered by the stand-in game server: the lobby has sent its entry request,
// the test pushes the answer and the client's own handlers load and fill the table.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/image_codec.h"
#include "table/player_data.h"
#include "table_fixture.h"

namespace entrytest {

struct Player {
  int index;
  int64_t sessionId;
  std::string type = "PLY";
  std::string betStatus;  // "" sends no bet
  double stageBet = 0;
  double cash = 1000;
};

inline zbtest::FakeAnswer Picture() {
  eng::Texture t;
  t.width = 2;
  t.height = 2;
  t.rgba.assign(16, 200);
  return zbtest::Body(eng::EncodeJpeg(t), "image/jpeg");
}

class EntryTest : public tabletest::TableTest {
 protected:
  EntryTest() { enterRoomByHand = false; }

  void SetUp() override {
    http->Script("/game/accessReg", zbtest::Json(R"({"code":0})"));
    http->Script("/game/roomExit", zbtest::Json(R"({"code":0})"));
    http->Script("/choco/userChoco", zbtest::Json(R"({"code":0,"data":{"chocoAmt":10}})"));
    TableTest::SetUp();
  }

  // The room-entry answer's parameter.
  static nlohmann::ordered_json Room(
      const std::string& roomNo, int size, int stake, const std::string& stage,
      const std::vector<Player>& players,
      nlohmann::ordered_json game = nlohmann::ordered_json::object()) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Player& p : players) {
      nlohmann::ordered_json e;
      e["playerIndex"] = p.index;
      e["playerType"] = p.type;
      e["sessionId"] = p.sessionId;
      e["userNic"] = "P" + std::to_string(p.sessionId);
      e["userImg"] = "/profile/" + std::to_string(p.sessionId) + ".jpg";
      e["vipLevel"] = 1;
      e["cashAmt"] = p.cash;
      if (!p.betStatus.empty())
        e["bet"] = {{"betStatus", p.betStatus}, {"stageBetAmt", p.stageBet}};
      list.push_back(e);
    }
    nlohmann::ordered_json r;
    r["roomNo"] = roomNo;
    r["size"] = size;
    r["stake"] = stake;
    r["secret"] = "S";
    r["pwd"] = "";
    r["roomPot"] = "Y";
    r["stage"] = stage;
    r["game"] = std::move(game);
    r["player"] = std::move(list);
    return r;
  }

  // A stage event of hand `gameNo` in room R-1: the local player and `other` are still in it,
  // the turn is with `other`, and the local player's tiles are `card`.
  static nlohmann::ordered_json StageEvent(const std::string& stage, const std::string& gameNo,
                                           int64_t other, nlohmann::ordered_json card) {
    return {
        {"roomNo", "R-1"},
        {"gameNo", gameNo},
        {"stage", stage},
        {"totalBetAmt", 300},
        {"betPlayer", other},
        {"betStartTime", 1000},
        {"betCurTime", 1500},
        {"rank", "HIC"},
        {"card", std::move(card)},
        {"stageEndTime", 100000},
        {"stageEndCurTime", 100000},
        {"player",
         {{{"sessionId", kMe}, {"cashAmt", 800}, {"betStatus", "CAL"}, {"totalBetAmt", 200}},
          {{"sessionId", other}, {"cashAmt", 800}, {"betStatus", "CAL"}, {"totalBetAmt", 200}}}}};
  }

  // Pushes answer `command` (1006 or 1004) and steps until the table is open in that room.
  bool Answer(int command, const nlohmann::ordered_json& room) {
    const std::string roomNo = room.value("roomNo", "");
    server.Push(0, standin::ServerFrame(command, 0, room));
    const bool open = Pump([&] {
      GameManager* t = Table();
      return t && nm->isInGameLoad && t->roomNo == roomNo && !t->isStageChange;
    });
    gm = Table();
    return open;
  }

  // Enters a room from the lobby and lets the requests that follow go out.
  void Enter(const nlohmann::ordered_json& room, int command = 1006) {
    ASSERT_TRUE(Answer(command, room));
    Settle();
  }

  GameManager* Table() const { return dynamic_cast<GameManager*>(nm->gameManager.get()); }

  // The seat at display seat `i` holding `sessionId`, or none.
  PlayerData* SeatWith(int i, int64_t sessionId) const {
    PlayerData* s = gm ? gm->Seat(i) : nullptr;
    return s && s->sessionId == sessionId ? s : nullptr;
  }

  // The tile backs shown on the seat.
  static int BacksShown(const PlayerData& seat) {
    if (!seat.CardBackGo || !seat.CardBackGo->activeSelf()) return 0;
    int n = 0;
    for (eng::GameObject* back : seat.CardBackGo->children()) n += back->activeSelf();
    return n;
  }

  // Table frames the client sent since `from` on connection 0.
  std::vector<standin::RecordedFrame> FramesSince(size_t from, int64_t command) const {
    std::vector<standin::RecordedFrame> out;
    auto frames = server.frames(0);
    for (size_t i = from; i < frames.size(); ++i)
      if (frames[i].command == command) out.push_back(frames[i]);
    return out;
  }
};

}  // namespace entrytest
