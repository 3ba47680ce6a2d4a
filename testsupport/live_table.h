#pragma once
// One client at a live table, with no server behind it: the client's own table scene, the local
// player seated in a running hand with his tiles dealt, as a room entry and a rejoin answer
// leave it. Frames are handed to the socket's message event, so they take the client's whole
// path (receive queues, stage gate, dispatcher, handlers). Header-only, so that programs which
// do not link the test harness (the fuzz targets) can use it too.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/loading_scene.h"
#include "app/scene_catalog.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "testsupport/quiet_socket.h"

namespace livetable {

constexpr int64_t kMe = 77;

inline std::filesystem::path ResourceRoot() {
  if (const char* env = std::getenv("ZB_RESOURCE_ROOT")) return env;
  return "resources";
}

// A game server frame as it comes off the wire: the parameter is itself JSON text.
inline std::string Frame(int command, int code, const nlohmann::ordered_json& parameter) {
  nlohmann::ordered_json f;
  f["command"] = command;
  f["code"] = code;
  f["parameter"] = parameter.dump();
  return f.dump();
}

inline nlohmann::ordered_json Player(int index, int64_t sessionId, const std::string& type,
                                     const std::string& betStatus) {
  nlohmann::ordered_json p;
  p["playerType"] = type;
  p["bet"] = {{"betStatus", betStatus}, {"stageBetAmt", 100}, {"totalBetAmt", 200}};
  p["sessionId"] = sessionId;
  p["betStatus"] = betStatus;
  p["playerIndex"] = index;
  p["userNic"] = "P" + std::to_string(sessionId);
  p["userImg"] = "/p/" + std::to_string(sessionId) + ".jpg";
  p["vipLevel"] = 1;
  p["cashAmt"] = 5000;
  return p;
}

// The room the local player is in: himself at server seat 2 of five, three others.
inline nlohmann::ordered_json Room(const std::string& stage) {
  nlohmann::ordered_json r;
  r["player"] = {Player(2, kMe, "PLY", "CAL"), Player(0, 11, "PLY", "RAI"),
                 Player(3, 12, "PLY", "CHE"), Player(4, 13, "WAT", "NON")};
  r["roomNo"] = "R-1";
  r["size"] = 5;
  r["stake"] = 100;
  r["secret"] = "N";
  r["pwd"] = "";
  r["roomPot"] = "Y";
  r["stage"] = stage;
  r["game"] = {{"gameNo", "G-1"},
               {"roomPotGame", "Y"},
               {"startRoomPotAmt", 1000},
               {"roomPotTotalAmt", 400},
               {"totalBetAmt", 600},
               {"betPlayer", kMe},
               {"betStartTime", 1000},
               {"betCurTime", 2000},
               {"mission", {{"type", "W"}, {"gubun", "F"}, {"value", 3}}}};
  r["card"] = {{{"top", 1}, {"bottom", 2}},
               {{"top", 3}, {"bottom", 4}},
               {{"top", 0}, {"bottom", 6}},
               {{"top", 5}, {"bottom", 5}}};
  r["rank"] = "HIC";
  r["stageEndTime"] = 1000;
  r["stageEndCurTime"] = 2000;
  return r;
}

struct LiveTable {
  eng::Engine engine;
  NetworkManager* nm = nullptr;
  GameManager* gm = nullptr;
  platform::WebSocketEvents events;

  static eng::EngineOptions Options() {
    eng::EngineOptions o;
    o.resourceRoot = ResourceRoot();
    return o;
  }

  // `timeScale` runs game time faster than the frames, so that long shows end in few of them.
  LiveTable(const std::string& stage, double timeScale) : engine(Options()) {
    engine.time().setTimeScale(timeScale);
    UserData* user = UserData::Instance();
    user->sessionId = kMe;
    user->authCode = "auth";
    user->userNic = "ME";
    user->imageServerurl = "https://img.test";
    user->apiServerUrl = "https://api.test";
    user->cashAmt = 100000;
    nm = NetworkManager::Instance();
    RegisterClientScenes(engine);
    LoadingScene::Instance();
    engine.scenes().LoadScene("InGame");
    engine.Step();
    nm->socketFactory = [this](const std::string&, platform::WebSocketEvents ev) {
      events = std::move(ev);
      return std::make_unique<QuietSocket>();
    };
    gm = engine.Find("GameManager")->GetComponent<GameManager>();
    nm->gameManager = gm;
    nm->isInGameLoad = true;
    nm->networkStartCor = nm->StartCoroutine(nm->networkStart("ws://127.0.0.1", 9));
    events.onOpen();
    Step(3);
    Receive(Frame(1006, 0, Room(stage)));
    Step(2);
    StepUntil([this] { return nm->isInGameLoad; });
    Rejoin(stage);
  }

  // The hand as a rejoin answer gives it: the local player's tiles and bet.
  void Rejoin(const std::string& stage) {
    Receive(Frame(1011, 0, Room(stage)));
    Step(2);
    StepUntil([this] { return nm->isInGameLoad && !nm->reconnectRoomCor.running(); });
  }

  void Receive(std::string bytes) {
    if (events.onMessage) events.onMessage(std::move(bytes));
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }
  // Steps until `done` or `limit` frames; returns the frames stepped.
  int StepUntil(const std::function<bool()>& done, int limit = 120) {
    int frames = 0;
    for (; frames < limit && !done(); ++frames) engine.Step();
    return frames;
  }
};

}  // namespace livetable
