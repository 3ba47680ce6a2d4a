#pragma once
// What the game-server connection needs of the controllers of the lobby, the table and the
// ladder game, and of the service hub's sign-outs. Each controller implements its interface;
// NetworkManager reaches it through its component reference (`lobbyManager`, `gameManager`,
// `ladderGame`), which reads none while there is no such screen, and then takes the path the
// connection has for a missing screen.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"

// A screen's duplicate-log-in dialog: the panel, its title and message texts, and the confirm
// button, whose first child carries the button's label.
struct DuplicateDialog {
  eng::GameObject* duplicateGo = nullptr;
  eng::Text* duplicateTitle = nullptr;
  eng::Text* duplicateTxt = nullptr;
  eng::Button* duplicateOk = nullptr;
};

// The lobby controller (LobbyManager).
class LobbyLink {
 public:
  virtual ~LobbyLink() = default;
  // Refreshes the top bar from the session record.
  virtual void FrontUserInfoSet() = 0;
  // Request 1006 for a table of `size` seats.
  virtual void EnterRoom(int32_t size, std::string autoBuyIn, std::string cardType,
                         std::string pwd) = 0;
  // Request 1004 for the invited room.
  virtual void InviteEnterRoom(std::string inviteRoomNo, std::string autoBuyIn,
                               std::string cardType, std::string pwd) = 0;
  virtual void InviteReject() = 0;
  // `isInvite` and `inviteRoomNo` of the pending invitation.
  virtual bool IsInvite() const = 0;
  virtual std::string InviteRoomNo() const = 0;
  virtual DuplicateDialog GetDuplicateDialog() = 0;
};

// The table controller (GameManager).
class TableLink {
 public:
  virtual ~TableLink() = default;
  // `roomNo`, the table's room number.
  virtual std::string RoomNo() const = 0;
  // `isChangeRoom`: the table is moving to another room.
  virtual bool IsChangeRoom() const = 0;
  // Request 1006 for another table.
  virtual void ChangeRoom() = 0;
  // Sets `stage`.
  virtual void SetStage(std::string stage) = 0;
  // Copies `stage` into `tmpStage`, the stage before a lost connection.
  virtual void KeepStageBeforeDrop() = 0;
  // Clears `isRoomChanging`.
  virtual void ClearRoomChanging() = 0;
  // `isResult`: the result animation plays.
  virtual bool IsResult() const = 0;
  virtual DuplicateDialog GetDuplicateDialog() = 0;
};

// The ladder game controller (LadderGame).
class LadderLink {
 public:
  virtual ~LadderLink() = default;
  // The ranking load; the connection runs it on the controller's own object and waits for it.
  virtual eng::Task MGRanking() = 0;
  // Request 1001: join the ladder channel.
  virtual void EnterMGChannel() = 0;
};

// The sign-outs of the service hub (CommonFunction), used when a duplicate log-in is
// confirmed. The hub registers itself; with none registered nothing is signed out. A
// registered engine object reads as none once it is gone, even when no hook told us so (an
// engine that goes away runs no hooks).
class SessionSignOut {
 public:
  virtual ~SessionSignOut() = default;
  virtual void FBLogOut() = 0;
  virtual void FireBaseLogOut() = 0;

  static SessionSignOut* Current() {
    if (current_ && life_ && !life_->alive) Unregister(current_);
    return current_;
  }
  static void Register(SessionSignOut* s) {
    current_ = s;
    auto* object = dynamic_cast<eng::Lifetime*>(s);
    life_ = object ? object->lifeToken() : nullptr;
  }
  static void Unregister(SessionSignOut* s) {
    if (current_ != s) return;
    current_ = nullptr;
    life_.reset();
  }

 private:
  static inline SessionSignOut* current_ = nullptr;
  static inline std::shared_ptr<eng::LifeToken> life_;
};
