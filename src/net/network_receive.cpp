// The receive side: the message event, the receive task, the gate test and the dispatch.
#include <exception>

#include "net/game_frame.h"
#include "net/network_manager.h"

namespace {
// The five hand-stage events, whose handlers hold the table queue until they finish.
bool IsStageEvent(int32_t code) {
  // Codes 1034 and 1036 lie between these but are left out: a bet, for example, must not hold the
  // queue.
  return code == 1031 || code == 1032 || code == 1033 || code == 1035 || code == 1037;
}

// Names the frame whose handlers are being started, for as long as it lives.
struct Dispatching {
  // Bound to the manager's own slot, so the change is visible to DispatchingFrame at once.
  std::optional<FrameTag>& slot;
  // The earlier value is put back at the end, so one dispatch can run inside another and the outer
  // tag returns.
  std::optional<FrameTag> before;
  Dispatching(std::optional<FrameTag>& s, FrameTag frame) : slot(s), before(s) {
    slot = std::move(frame);
  }
  ~Dispatching() { slot = std::move(before); }
};
}  // namespace

// The tag joins the socket generation with the table's room. Without a table the room is empty,
// which IsCurrent treats as matching any room.
FrameTag NetworkManager::CurrentFrame() const {
  TableLink* t = table();
  return {socketGeneration_, t ? t->RoomNo() : std::string()};
}

// While a handler is being started this is the tag of its frame; at other times it falls back to
// the present connection and room.
FrameTag NetworkManager::DispatchingFrame() const {
  return dispatching_ ? *dispatching_ : CurrentFrame();
}

bool NetworkManager::IsCurrent(const FrameTag& frame) const {
  // OpenSocket and AbandonSocket raise the generation, so a frame of an earlier socket fails here
  // even if the room is the same.
  if (frame.generation != socketGeneration_) return false;
  TableLink* t = table();
  // Rooms are compared only when both are known. With generation 3 current and the table at room
  // "15", a tag {3, "12"} is stale, while {3, ""} passes.
  return frame.roomNo.empty() || !t || t->RoomNo() == frame.roomNo;
}

// Returns false only when the queue is full, which makes the caller close the socket. Empty or
// unroutable bytes are dropped but still return true, so they cannot end the connection.
bool NetworkManager::OnSocketMessage(uint64_t generation, std::string bytes) {
  if (bytes.empty()) return true;
  const std::optional<FrameRoute> route = RouteOfFrame(bytes);
  if (!route) return true;  // not a frame
  // Emoticon frames get their own queue, which ReciveMessage drains even while the gate is closed.
  FrameQueue& q = *route == FrameRoute::Emoticon ? chatDataQueue : reciveByte;
  return q.Push(generation, std::move(bytes)) != FrameQueue::PushResult::Full;
}

// Takes at most one frame from each queue per engine frame. The gate is tested before each table
// pop, so if 1031 is followed by 1034, the first closes the gate and the second stays queued until
// isDataGet is true again.
eng::Task NetworkManager::ReciveMessage() {
  for (;;) {
    if (isDataGet)
      if (std::optional<std::string> f = reciveByte.Pop()) DispatchFrame(*f, true);
    if (std::optional<std::string> f = chatDataQueue.Pop()) DispatchFrame(*f, false);
    co_await eng::NextFrame();
  }
}

// The gate is closed before the handlers start, so a handler that opens it again during the
// dispatch is not overruled afterwards.
void NetworkManager::DispatchFrame(const std::string& bytes, bool gated) {
  std::optional<IncomingFrame> f = ReadIncomingFrame(bytes);
  if (!f) return;
  // The ladder has no hand stages; the gate holds table frames only.
  if (gated && !isMGStart) TEST(f->command, f->code);
  Dispatching frame(dispatching_, CurrentFrame());
  ReciveCommand(f->command, f->code, std::move(f->parameter));
}

// Only closes the gate. Opening it is left to the stage handlers, to GameRecive when it drops a
// stage event or finds no handler, and to SocketOpened.
void NetworkManager::TEST(int32_t command, int32_t code) {
  if (command == 1020 && IsStageEvent(code) && isDataGet) isDataGet = false;
}

// An unset handler is skipped silently. The handle is stored in keep only if the start succeeded;
// after a failure keep holds its former value.
void NetworkManager::StartHandler(const NetHandler& handler, int32_t code, std::string parameter,
                                  eng::TaskHandle* keep) {
  if (!handler) return;
  // A handler that fails to start must not end the receive task.
  try {
    eng::TaskHandle h = StartCoroutine(handler(code, std::move(parameter)));
    if (keep) *keep = h;
  } catch (const std::exception& e) {
    engine().reportError(std::string("a message handler did not start: ") + e.what());
  } catch (...) {
    engine().reportError("a message handler did not start");
  }
}

// The same number means different things in the two modes: 1002 goes to BettingMGRecive while
// isMGStart is set and to StandChairRecive otherwise. The ladder branch returns in every case, so
// its commands never reach the table's switch.
void NetworkManager::ReciveCommand(int32_t command, int32_t code, std::string parameter) {
  NetHandlers& h = handlers;
  if (isMGStart) {
    switch (command) {
      case 1001:
        return StartHandler(h.EnterMGChannelRecive, code, std::move(parameter));
      case 1002:
        return StartHandler(h.BettingMGRecive, code, std::move(parameter));
      case 1003:
        return StartHandler(h.ExitMGChannelRecive, code, std::move(parameter));
      case 1020:
        return StartHandler(h.MiniGameRecive, code, std::move(parameter));
      case 2001:
        StartCoroutine(HeartBeatRecive(code, std::move(parameter)));
        return;
      default:
        return;
    }
  }
  switch (command) {
    case 1002:
      return StartHandler(h.StandChairRecive, code, std::move(parameter));
    case 1003:
      return StartHandler(h.SitChairRecive, code, std::move(parameter));
    case 1004:
      return StartHandler(h.InviteEnterRoomRecive, code, std::move(parameter));
    case 1006:
      return StartHandler(h.EnterRoomRecive, code, std::move(parameter));
    case 1007:
      return StartHandler(h.ExitRoomRecive, code, std::move(parameter));
    case 1008:
      return StartHandler(h.PlayerTypeChangeRecive, code, std::move(parameter));
    case 1009:
      return StartHandler(h.BettingRecive, code, std::move(parameter));
    case 1010:
      return StartHandler(h.SubMissionCardRecive, code, std::move(parameter));
    case 1011:
      // A newer rejoin reply replaces the rebuild still running.
      StopCoroutine(reconnectRoomCor);
      // Keeping the handle is what lets the next 1011 stop this rebuild.
      return StartHandler(h.ReconnectRoomRecive, code, std::move(parameter), &reconnectRoomCor);
    case 1012:
      return StartHandler(h.SendMyMessageRecive, code, std::move(parameter));
    case 1014:
      return StartHandler(h.ReciveGameStartMessageRecive, code, std::move(parameter));
    case 1015:
      return StartHandler(h.ReconnectRoomDataRecieve, code, std::move(parameter));
    case 1020:
      // The tag is passed by value because GameRecive may wait for many frames, long after the
      // dispatching slot has been restored.
      StartCoroutine(GameRecive(code, std::move(parameter), DispatchingFrame()));
      return;
    case 2001:
      StartCoroutine(HeartBeatRecive(code, std::move(parameter)));
      return;
    default:
      return;
  }
}

// Null means the code is not listed. A listed code can still point to an unset handler, so the
// caller must test both.
const NetHandler* NetworkManager::TableEventHandler(int32_t code) const {
  const NetHandlers& h = handlers;
  switch (code) {
    case 1025:
      return &h.AnotherEnterRoom;
    case 1026:
      return &h.AnotherExitRoom;
    case 1027:
      return &h.AnotherDeleteRoom;
    case 1029:
      return &h.AnotherCloseSocket;
    case 1030:
      return &h.AnotherReconnect;
    case 1031:
      return &h.GameStart;
    case 1032:
      return &h.GameThreeStage;
    case 1033:
      return &h.GameFourStage;
    case 1034:
      return &h.AnotherBetting;
    case 1035:
      return &h.GamePreEnd;
    case 1036:
      return &h.AnotherSubmissionCard;
    case 1037:
      return &h.GameEnd;
    case 1038:
      return &h.AnotherAuthError;
    case 1040:
      return &h.AnotherPlayerTypeChange;
    case 1041:
      return &h.AnotherSendMessage;
    case 1042:
      return &h.AnotherStandUpChair;
    case 1043:
      return &h.AnotherSitChair;
    case 1044:
      return &h.AnotherAutoBuyIn;
    default:
      return nullptr;
  }
}

eng::Task NetworkManager::GameRecive(int32_t code, std::string parameter, FrameTag frame) {
  auto hasTable = [this] { return table() != nullptr; };
  // An event can arrive before the table exists or has loaded; it is held here instead of being
  // lost.
  co_await eng::WaitUntil(hasTable);
  auto loaded = [this] { return isInGameLoad; };
  co_await eng::WaitUntil(loaded);
  // Tested after the waits, since the socket or room may have changed during them.
  if (!IsCurrent(frame)) {
    // An event of a connection or room the client has left. A new socket opened the gate
    // itself; within the same connection the stage it closed opens again.
    if (IsStageEvent(code) && frame.generation == socketGeneration_) isDataGet = true;
    co_return;
  }
  // The slot set by DispatchFrame may be gone after the waits, so the frame's own tag is set again
  // for the handlers started below.
  Dispatching dispatching(dispatching_, std::move(frame));
  if (code == 9999) {
    StartCoroutine(Duplicate());
    co_return;
  }
  if (code == -202) {
    StartCoroutine(DuplicatePlayer(code, std::move(parameter)));
    co_return;
  }
  // Both tests are needed: null for an unlisted code, empty for a handler nobody has set.
  const NetHandler* handler = TableEventHandler(code);
  if (handler && *handler)
    StartHandler(*handler, code, std::move(parameter));
  else if (IsStageEvent(code))
    isDataGet = true;  // no stage handler to open the gate again
}
