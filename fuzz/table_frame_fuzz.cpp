// Fuzzes the table's own message handlers: frames go through the socket's message event, the
// receive queues, the stage gate and the dispatcher to the registered table handlers, which
// parse them and change a live table (the client's own table scene, the local player seated
// in a running hand, his tiles dealt). Every input starts from a fresh client, so that what
// one input leaves behind cannot hide or fake a fault of the next.
//
// The input is one or more messages separated by NUL bytes; the first byte picks the stage the
// hand is in when the messages arrive ("THE", "FOR", "STE" or "NON", low two bits) and how fast
// game time runs against the frames (next two bits). A handler that throws is a fault: the
// readers of server input must not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/loading_scene.h"
#include "app/scene_catalog.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "net/network_manager.h"
#include "quiet_socket.h"
#include "table/game_manager.h"

namespace {

constexpr int64_t kMe = 77;
// Frames stepped after the input's messages; the game clock runs faster than the frames so
// that the longer handlers (a countdown, a result show) run to their end in few of them.
constexpr int kFramesAfterInput = 120;
constexpr double kTimeScales[] = {4, 2, 8, 1};

using fuzzsupport::QuietSocket;

std::filesystem::path ResourceRoot() {
  if (const char* env = std::getenv("ZB_RESOURCE_ROOT")) return env;
  return "resources";
}

std::string Frame(int command, int code, const nlohmann::ordered_json& parameter) {
  nlohmann::ordered_json f;
  f["command"] = command;
  f["code"] = code;
  f["parameter"] = parameter.dump();
  return f.dump();
}

nlohmann::ordered_json Player(int index, int64_t sessionId, const std::string& type,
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
nlohmann::ordered_json Room(const std::string& stage) {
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

// One client at a live table.
struct World {
  eng::Engine engine;
  NetworkManager* nm = nullptr;
  platform::WebSocketEvents events;

  static eng::EngineOptions Options() {
    eng::EngineOptions o;
    o.resourceRoot = ResourceRoot();
    return o;
  }

  World(const std::string& stage, double timeScale) : engine(Options()) {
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
    nm->gameManager = engine.Find("GameManager")->GetComponent<GameManager>();
    nm->isInGameLoad = true;
    nm->networkStartCor = nm->StartCoroutine(nm->networkStart("ws://127.0.0.1", 9));
    events.onOpen();
    Step(3);
    // The room, then the hand as a rejoin answer gives it: the local player's tiles and bet.
    Receive(Frame(1006, 0, Room(stage)));
    Step(2);
    StepUntil([this] { return nm->isInGameLoad; });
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
  void StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 120 && !done(); ++i) engine.Step();
  }
  void FailOnErrors() const {
    if (engine.errors().empty()) return;
    for (const auto& e : engine.errors()) std::fprintf(stderr, "engine error: %s\n", e.c_str());
    std::abort();
  }
};

const char* const kStages[] = {"THE", "FOR", "STE", "NON"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  NetworkManager::SetTransport(nullptr);  // every API call fails as if nothing answered
  auto w = std::make_unique<World>(kStages[data[0] & 3], kTimeScales[(data[0] >> 2) & 3]);
  w->FailOnErrors();
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (int messages = 0; messages < 64; ++messages) {
    const size_t cut = rest.find('\0');
    w->Receive(std::string(rest.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  w->Step(kFramesAfterInput);
  w->FailOnErrors();
  return 0;
}
