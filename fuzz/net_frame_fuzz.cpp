// Fuzzes the incoming frame path of the game-server connection: the socket's message event,
// the two receive queues, the stage gate and both dispatch tables, on a loaded table.
// The input is one or more messages separated by NUL bytes; the first byte's low bit turns
// mini-game mode on.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "net/network_manager.h"
#include "testsupport/quiet_socket.h"

namespace {

using livetable::QuietSocket;

class Table : public eng::Component, public TableLink {
 public:
  std::string RoomNo() const override { return "1"; }
  bool IsChangeRoom() const override { return false; }
  void ChangeRoom() override {}
  void SetStage(std::string s) override { stage = std::move(s); }
  void KeepStageBeforeDrop() override {}
  void ClearRoomChanging() override {}
  bool IsResult() const override { return false; }
  DuplicateDialog GetDuplicateDialog() override { return {}; }
  std::string stage;
};

eng::Task Handled(int32_t, std::string parameter) {
  // Touch the text the way a handler would before parsing it.
  volatile size_t n = parameter.size();
  (void)n;
  co_return;
}

eng::Task StageHandled(NetworkManager* nm, int32_t, std::string) {
  co_await eng::NextFrame();
  nm->isDataGet = true;
}

struct World {
  eng::Engine engine;
  NetworkManager* nm = nullptr;
  platform::WebSocketEvents events;

  World() {
    engine.scenes().Register(
        "InGame", [](eng::Engine& e) { e.CreateObject("GameManager")->AddComponent<Table>(); });
    engine.scenes().LoadScene("InGame");
    nm = NetworkManager::Instance();
    nm->socketFactory = [this](const std::string&, platform::WebSocketEvents ev) {
      events = std::move(ev);
      return std::make_unique<QuietSocket>();
    };
    NetHandler plain = [](int32_t code, std::string p) { return Handled(code, std::move(p)); };
    NetHandler stage = [this](int32_t code, std::string p) {
      return StageHandled(nm, code, std::move(p));
    };
    NetHandlers& h = nm->handlers;
    for (NetHandler* slot : {&h.StandChairRecive,
                             &h.SitChairRecive,
                             &h.InviteEnterRoomRecive,
                             &h.EnterRoomRecive,
                             &h.ExitRoomRecive,
                             &h.PlayerTypeChangeRecive,
                             &h.BettingRecive,
                             &h.SubMissionCardRecive,
                             &h.ReconnectRoomRecive,
                             &h.SendMyMessageRecive,
                             &h.ReciveGameStartMessageRecive,
                             &h.ReconnectRoomDataRecieve,
                             &h.AnotherEnterRoom,
                             &h.AnotherExitRoom,
                             &h.AnotherDeleteRoom,
                             &h.AnotherCloseSocket,
                             &h.AnotherReconnect,
                             &h.AnotherBetting,
                             &h.AnotherSubmissionCard,
                             &h.AnotherAuthError,
                             &h.AnotherPlayerTypeChange,
                             &h.AnotherSendMessage,
                             &h.AnotherStandUpChair,
                             &h.AnotherSitChair,
                             &h.AnotherAutoBuyIn,
                             &h.EnterMGChannelRecive,
                             &h.BettingMGRecive,
                             &h.ExitMGChannelRecive,
                             &h.MiniGameRecive})
      *slot = plain;
    h.GameStart = h.GameThreeStage = h.GameFourStage = h.GamePreEnd = h.GameEnd = stage;
    nm->gameManager = engine.Find("GameManager")->GetComponent<Table>();
    nm->isInGameLoad = true;
    nm->networkStartCor = nm->StartCoroutine(nm->networkStart("ws://127.0.0.1", 9));
    events.onOpen();
    for (int i = 0; i < 3; ++i) engine.Step();
  }
};

World& TheWorld() {
  static World* w = new World();  // lives for the whole run
  return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = TheWorld();
  if (size == 0) return 0;
  w.nm->isMGStart = (data[0] & 1) != 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  int messages = 0;
  while (messages < 64) {
    const size_t cut = rest.find('\0');
    w.events.onMessage(std::string(rest.substr(0, cut)));
    ++messages;
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  // Enough frames for every queued frame to be taken, dispatched and handled.
  for (int i = 0; i < 2 * messages + 4; ++i) w.engine.Step();
  // Whatever was held back goes, so that inputs do not pile up.
  w.nm->reciveByte.Clear();
  w.nm->chatDataQueue.Clear();
  w.nm->isDataGet = true;
  return 0;
}
