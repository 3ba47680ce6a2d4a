#pragma once
// Recording fakes for the game-server connection's tests: the screens it calls (lobby, table,
// ladder), the scene-change service, the service hub's sign-outs, and a socket factory that
// records what the client sends and when, around the real Beast client.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "net/loading_service.h"
#include "net/net_links.h"
#include "net/network_manager.h"
#include "platform/websocket_client.h"

namespace zbtest {

// A duplicate-log-in dialog under `parent`: panel "Duplicate" (hidden) with "Title", "Txt" and
// the button "Ok" whose child "Label" is its label. The button starts with one binding that
// counts into `*earlierClicks`.
DuplicateDialog MakeDuplicateDialog(eng::GameObject* parent, std::shared_ptr<int> earlierClicks);

class FakeLobby : public eng::Component, public LobbyLink {
 public:
  struct EnterCall {
    int32_t size;
    std::string autoBuyIn, cardType, pwd;
  };
  void Awake() override;
  void FrontUserInfoSet() override { ++frontUserInfoSets; }
  void EnterRoom(int32_t size, std::string autoBuyIn, std::string cardType,
                 std::string pwd) override {
    enterRoomCalls.push_back({size, autoBuyIn, cardType, pwd});
  }
  void InviteEnterRoom(std::string roomNo, std::string, std::string, std::string) override {
    inviteEnterCalls.push_back(roomNo);
  }
  void InviteReject() override { ++inviteRejects; }
  bool IsInvite() const override { return isInvite; }
  std::string InviteRoomNo() const override { return inviteRoomNo; }
  DuplicateDialog GetDuplicateDialog() override { return dialog; }

  bool isInvite = false;
  std::string inviteRoomNo;
  std::vector<EnterCall> enterRoomCalls;
  std::vector<std::string> inviteEnterCalls;
  int inviteRejects = 0;
  int frontUserInfoSets = 0;
  DuplicateDialog dialog;
  std::shared_ptr<int> earlierClicks = std::make_shared<int>(0);
};

class FakeTable : public eng::Component, public TableLink {
 public:
  void Awake() override;
  std::string RoomNo() const override { return roomNo; }
  bool IsChangeRoom() const override { return isChangeRoom; }
  void ChangeRoom() override { ++changeRoomCalls; }
  void SetStage(std::string s) override { stage = std::move(s); }
  void KeepStageBeforeDrop() override { tmpStage = stage; }
  void ClearRoomChanging() override { isRoomChanging = false; }
  bool IsResult() const override { return isResult; }
  DuplicateDialog GetDuplicateDialog() override { return dialog; }

  std::string roomNo = "R-100";
  std::string stage = "THE";
  std::string tmpStage;
  bool isChangeRoom = false;
  bool isRoomChanging = false;
  bool isResult = false;
  int changeRoomCalls = 0;
  DuplicateDialog dialog;
  std::shared_ptr<int> earlierClicks = std::make_shared<int>(0);
};

class FakeLadder : public eng::Component, public LadderLink {
 public:
  eng::Task MGRanking() override;
  void EnterMGChannel() override { ++enterMGChannelCalls; }
  int rankingFrames = 3;  // how long the ranking load takes
  int rankingsStarted = 0;
  int rankingsDone = 0;
  int enterMGChannelCalls = 0;
  int enterCallsWhenRankingDone = -1;
};

class FakeSignOut : public SessionSignOut {
 public:
  FakeSignOut() { Register(this); }
  ~FakeSignOut() override { Unregister(this); }
  void FBLogOut() override { ++fbLogOuts; }
  void FireBaseLogOut() override { ++fireBaseLogOuts; }
  int fbLogOuts = 0;
  int fireBaseLogOuts = 0;
};

// Scenes "Lobby" (objects "LobbyManager" with a FakeLobby and "MiniGame" with a FakeLadder),
// "InGame" ("GameManager" with a FakeTable) and "Login".
void RegisterNetScenes(eng::Engine& e);

// The scene-change service: a change loads the scene in the next frame; on arrival in the lobby
// it does what the scene loader does (lobby and ladder references, the lobby-arrival step).
class FakeLoadingService : public LoadingService {
 public:
  explicit FakeLoadingService(eng::Engine& e);
  ~FakeLoadingService() override;
  void Loading(bool on) override;
  void SceneChange(const std::string& sceneName) override;
  std::string CurrentSceneName() const override;
  bool IsSceneChangeDone() const override;

  bool spinner = false;
  std::vector<bool> spinnerCalls;
  std::vector<std::string> sceneChanges;

 private:
  eng::Engine& engine_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<eng::AsyncOperation> pending_;
};

// Wraps the real socket factory: records each socket made, every frame sent with the engine's
// time of the send, and counts the events as the I/O thread raises them.
class SocketRecorder {
 public:
  struct Sent {
    int socket;  // from 0, in the order the sockets were made
    double time;
    std::string bytes;
  };
  explicit SocketRecorder(eng::Engine& e, platform::WebSocketOptions options = {});
  platform::WebSocketFactory factory();

  // Main thread.
  std::vector<Sent> sent() const;
  std::vector<Sent> sentOn(int socket) const;
  std::vector<std::string> urls() const;
  int socketsMade() const;
  // Any thread.
  int opens() const;
  int ends() const;
  // Waits (real time) until `n` sockets have ended.
  bool WaitForEnds(int n, std::chrono::milliseconds timeout) const;

  struct State;

 private:
  eng::Engine& engine_;
  platform::WebSocketOptions options_;
  std::shared_ptr<State> state_;
};

}  // namespace zbtest
