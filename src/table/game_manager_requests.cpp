// Sitting, standing up, leaving and changing table, with the bookings near a hand's end, and
// the table requests that go with them.
#include "app/language_manager.h"
#include "app/user_data.h"
#include "net/network_manager.h"
#include "table/game_manager.h"

namespace {

// ordered_json keeps insertion order, so roomNo goes out before sessionId and any key a caller
// adds afterwards comes last.
nlohmann::ordered_json RoomAndSession(const std::string& roomNo) {
  nlohmann::ordered_json p;
  p["roomNo"] = roomNo;
  p["sessionId"] = UserData::Instance()->sessionId;
  return p;
}

}  // namespace

// Decides whether a sit or stand-up tap is sent now or booked. Unlike InLeaveWindow it also counts
// isResult, and it has its own threshold within "STE".
bool GameManager::InSitStandWindow() const {
  return stage == "END" || (stage == "STE" && waitTimeforSTE >= kSitStandWindowSeconds) || isResult;
}

bool GameManager::InLeaveWindow() const {
  return stage == "END" || (stage == "STE" && waitTimeforSTE >= kLeaveWindowSeconds);
}

// IsMySeated comes first because a true answer proves seat 0 is not null, which the dereferences
// below rely on. A caller that gets true may use Seat(0) unchecked for the same reason.
bool GameManager::IsMyHandInPlay() const {
  if (!IsMySeated()) return false;
  const PlayerData* me = Seat(0);
  return me->playerBetStatus != "FOL" && me->playerType != "NON" && me->playerType != "WAT" &&
         !me->playerType.empty();
}

// Passing isFin as true skips the booking branch, so the request goes out whatever the stage. The
// cash test comes after that branch: a booking is taken without it, and it applies once the call
// gets past the window.
void GameManager::SitChair(int _playerIdx, bool isFin) {
  NetworkManager* net = NetworkManager::Instance();
  if (net->blockChair || isMySitRequest) return;
  if (!isFin && InSitStandWindow()) {
    // Only the first booking shows the toast. With nothing booked, tapping seat 2 stores 2 and
    // toasts; tapping seat 4 next just replaces 2 with 4.
    if (standBySitDown == -1) Toast("S03", "19");
    ClearBookings();
    standBySitDown = _playerIdx;
    return;
  }
  if (UserData::Instance()->cashAmt < net->curMinCash) {
    Toast("S02", "40");
    return;
  }
  if (isMySit) return;
  ClearBookings();
  nlohmann::ordered_json p = RoomAndSession(roomNo);
  p["playerIndex"] = _playerIdx;
  // Only a request that went out waits for its answer.
  isMySitRequest = Send(1003, p);
}

void GameManager::BookStandUp() {
  // Read before ClearBookings can change the flag, so that a repeated tap renews the booking
  // without a second toast.
  const bool booked = standByStandUp;
  ClearBookings();
  standByStandUp = true;
  if (!booked) Toast("S03", "18");
}

// Inside the window the tap becomes a booking. Outside it, a player whose hand is in play must
// confirm first, and one who is folded or waiting stands up at once.
void GameManager::OnClickStandUpChair() {
  NetworkManager* net = NetworkManager::Instance();
  if (net->blockChair || !net->isInGameLoad) return;
  if (InSitStandWindow()) {
    BookStandUp();
    return;
  }
  if (stage != "NON" && stage != "END" && !IsMySeated()) return;
  if (IsMyHandInPlay()) {
    eng::Ref<GameManager> self(this);
    OpenExitConfirm("09", [self] {
      // The stage may have moved on while the question was open, so the window is tested again
      // when OK is tapped. Here isResult does not count, unlike in the test above.
      if (!self) return;
      if (self->stage == "END" ||
          (self->stage == "STE" && self->waitTimeforSTE >= kSitStandWindowSeconds))
        self->BookStandUp();
      else
        self->StandChair();
    });
    return;
  }
  StandChair();
}

void GameManager::StandChair() {
  ClearBookings();
  Send(1002, RoomAndSession(roomNo));
}

// Sets all four flags so that exactly one booking is left. "CHA" books a change of table; any
// other value books an exit.
void GameManager::BookLeave(const std::string& _type) {
  if (_type == "CHA") {
    const bool booked = standByChangeRoom;
    standByStandUp = false;
    standBySitDown = -1;
    standByExitRoom = false;
    standByChangeRoom = true;
    if (!booked) Toast("S03", "18");
  } else {
    const bool booked = standByExitRoom;
    standByStandUp = false;
    standBySitDown = -1;
    standByChangeRoom = false;
    standByExitRoom = true;
    if (!booked) Toast("S03", "18");
  }
}

// Filters the tap, then picks one of three ways out: leave now, book for later, or ask first. The
// overloads without arguments do the actual leaving.
void GameManager::OnClickExitRoom(const std::string& _type) {
  if (_type != "CHA" && _type != "EXT") return;
  if (!NetworkManager::Instance()->isInGameLoad) return;
  eng::Ref<GameManager> self(this);
  auto leaveNow = [self, _type] {
    if (!self) return;
    if (_type == "CHA")
      self->OnClickChangeRoom();
    else
      self->OnClickExitRoom();
  };
  if (stage == "NON") {
    leaveNow();
    return;
  }
  if (stage == "END") {
    BookLeave(_type);
    return;
  }
  if (!IsMyHandInPlay()) {
    leaveNow();
    return;
  }
  // Not null, because IsMyHandInPlay has just returned true. The text depends on whether the
  // player already has chips in: a total bet of 0 gives "08", anything else "09".
  const PlayerData* me = Seat(0);
  OpenExitConfirm(me->playerTotalBetAmt != 0 ? "09" : "08", [self, _type, leaveNow] {
    if (!self) return;
    // Tested at the moment of the tap, not when the question opened: a hand that has reached its
    // end by then turns the exit into a booking.
    if (self->InLeaveWindow())
      self->BookLeave(_type);
    else
      leaveNow();
  });
}

// Asks through one shared panel and runs onOk only when OK is tapped. If exitRoomGo is null
// nothing opens and onOk is never called.
void GameManager::OpenExitConfirm(const std::string& element, std::function<void()> onOk) {
  if (!exitRoomGo) return;
  LanguageManager* lang = LanguageManager::Instance();
  if (exitRoomTxt) exitRoomTxt->text = lang->LocalLanguage("S03", element);
  eng::Ref<eng::GameObject> panel(exitRoomGo.get());
  auto close = [panel] {
    if (panel) panel->SetActive(false);
  };
  if (exitOKbt) {
    if (auto* label = exitOKbt->gameObject()->GetComponentInChildren<eng::Text>(true))
      label->text = lang->LocalLanguage("S02", "11");
    // The buttons serve every question, so the listeners of the last one must go first; otherwise
    // one tap would also run the earlier onOk.
    exitOKbt->onClick.RemoveAllListeners();
    exitOKbt->onClick.AddListener([onOk, close] {
      onOk();
      close();
    });
  }
  if (exitCancelBt) {
    if (auto* label = exitCancelBt->gameObject()->GetComponentInChildren<eng::Text>(true))
      label->text = lang->LocalLanguage("S02", "12");
    exitCancelBt->onClick.RemoveAllListeners();
    exitCancelBt->onClick.AddListener(close);
  }
  exitRoomGo->SetActive(true);
}

// Works as a toggle: a call while isChangeRoom is set only clears the flag and sends nothing.
// Otherwise it sends the exit request, locks the buttons, stops a running result and hands over to
// RoomChange before resetting the table.
void GameManager::OnClickChangeRoom() {
  ClearBookings();
  isExitRoom = false;
  if (isChangeRoom) {
    isChangeRoom = false;
    return;
  }
  isChangeRoom = true;
  ExitRoom();
  for (eng::Button* b : {exitBt.get(), changeBt.get(), standUpBt.get()})
    if (b) b->interactable = false;
  if (isResult) StopResult();
  if (rpMissionGo) rpMissionGo->SetActive(false);
  NetworkManager* net = NetworkManager::Instance();
  // Set before the coroutine starts, so RoomChange already finds it true. The coroutine belongs to
  // NetworkManager, not to the table being left.
  net->_isRoomExitProgress = true;
  net->StartCoroutine(net->RoomChange());
  ResetGame();
}

// The same toggle as OnClickChangeRoom but for isExitRoom, ending in CloseSocketProgress. Each of
// the two clears the other's flag, so they are not both set.
void GameManager::OnClickExitRoom() {
  ClearBookings();
  isChangeRoom = false;
  if (isExitRoom) {
    isExitRoom = false;
    return;
  }
  isExitRoom = true;
  ExitRoom();
  for (eng::Button* b : {exitBt.get(), changeBt.get(), standUpBt.get()})
    if (b) b->interactable = false;
  if (isResult) StopResult();
  NetworkManager* net = NetworkManager::Instance();
  net->_isRoomExitProgress = true;
  net->StartCoroutine(net->CloseSocketProgress());
}

void GameManager::ExitRoom() {
  Send(1007, RoomAndSession(roomNo));
}

void GameManager::ChangeRoom() {
  // From here on PlayerTypeChange returns without sending its request.
  isRoomChanging = true;
  const UserData* u = UserData::Instance();
  nlohmann::ordered_json p;
  p["size"] = size;
  p["pwd"] = "";
  p["roomPot"] = "Y";
  p["sessionId"] = u->sessionId;
  p["userNic"] = u->userNic;
  p["userImg"] = u->userImgLink;
  p["userPet"] = "";
  p["autoByIn"] = "Y";
  p["pltCode"] = u->pltCode;
  p["version"] = u->appVersion;
  p["authCode"] = u->authCode;
  p["cardType"] = "";
  p["roomNo"] = NetworkManager::Instance()->curRoomNo;
  p["vipLevel"] = u->vipLevel;
  Send(1006, p);
}

eng::Task GameManager::PlayerTypeChange() {
  if (isRoomChanging) co_return;
  if (IsMySeated()) {
    if (PlayerData* me = Seat(0); me->userImg) me->userImg->color = eng::Color{1, 1, 1, 1};
  }
  // The body is built before the wait, so it carries the room number of the moment of the call
  // even if roomNo changes during the half second.
  nlohmann::ordered_json p = RoomAndSession(roomNo);
  p["playerType"] = "WAT";
  co_await eng::WaitForSeconds(0.5);
  Send(1008, p);
}

void GameManager::ReciveGameStartMessage() {
  // Built by hand to keep gameNo between the other two keys; appending it to RoomAndSession would
  // put it last.
  nlohmann::ordered_json p;
  p["roomNo"] = roomNo;
  p["gameNo"] = gameNo;
  p["sessionId"] = UserData::Instance()->sessionId;
  Send(1014, p);
}
