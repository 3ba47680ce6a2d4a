#include "testsupport/net_fakes.h"

namespace zbtest {

// Builds the dialog hidden, with one click binding already on its OK button. That binding counts
// into earlierClicks, so a test can tell whether it still fires after the client has worked on the
// button. The shared pointer keeps the counter alive after the scene is gone, and it must not be
// null by the time of a click.
DuplicateDialog MakeDuplicateDialog(eng::GameObject* parent, std::shared_ptr<int> earlierClicks) {
  eng::Engine& e = parent->engine();
  DuplicateDialog d;
  d.duplicateGo = e.CreateObject("Duplicate", parent);
  d.duplicateTitle = e.CreateObject("Title", d.duplicateGo)->AddComponent<eng::Text>();
  d.duplicateTxt = e.CreateObject("Txt", d.duplicateGo)->AddComponent<eng::Text>();
  eng::GameObject* ok = e.CreateObject("Ok", d.duplicateGo);
  d.duplicateOk = ok->AddComponent<eng::Button>();
  e.CreateObject("Label", ok)->AddComponent<eng::Text>();
  d.duplicateOk->onClick.AddBinding([earlierClicks] { ++*earlierClicks; });
  d.duplicateGo->SetActive(false);
  return d;
}

void FakeLobby::Awake() {
  dialog = MakeDuplicateDialog(gameObject(), earlierClicks);
}
void FakeTable::Awake() {
  dialog = MakeDuplicateDialog(gameObject(), earlierClicks);
}

eng::Task FakeLadder::MGRanking() {
  ++rankingsStarted;
  for (int i = 0; i < rankingFrames; ++i) co_await eng::NextFrame();
  ++rankingsDone;
  // Snapshot of the enter calls made by the time the ranking ends, which lets a test check the
  // order of the two. With rankingFrames 0 no frame is awaited.
  enterCallsWhenRankingDone = enterMGChannelCalls;
}

void RegisterNetScenes(eng::Engine& e) {
  e.scenes().Register("Lobby", [](eng::Engine& en) {
    en.CreateObject("LobbyManager")->AddComponent<FakeLobby>();
    en.CreateObject("MiniGame")->AddComponent<FakeLadder>();
  });
  e.scenes().Register(
      "InGame", [](eng::Engine& en) { en.CreateObject("GameManager")->AddComponent<FakeTable>(); });
  e.scenes().Register("Login", [](eng::Engine&) {});
}

FakeLoadingService::FakeLoadingService(eng::Engine& e) : engine_(e) {
  Register(this);
  // The listener is not removed when the service goes, so it holds a weak pointer and does nothing
  // once the service has been destroyed.
  std::weak_ptr<bool> alive = alive_;
  e.scenes().AddLoadedListener([alive, &e](const std::string& name) {
    if (alive.expired() || name != "Lobby") return;
    NetworkManager* nm = NetworkManager::Instance();
    eng::GameObject* mini = e.Find("MiniGame");
    eng::GameObject* lobby = e.Find("LobbyManager");
    nm->ladderGame = mini ? mini->GetComponent<FakeLadder>() : nullptr;
    nm->lobbyManager = lobby ? lobby->GetComponent<FakeLobby>() : nullptr;
    // Both pointers are set first, so the arrival handling sees the new scene's objects and not
    // those of an earlier lobby. An object that is not found leaves its pointer null.
    nm->OnLobbyArrival();
  });
}

FakeLoadingService::~FakeLoadingService() {
  Unregister(this);
}

void FakeLoadingService::Loading(bool on) {
  spinner = on;
  spinnerCalls.push_back(on);
}

void FakeLoadingService::SceneChange(const std::string& sceneName) {
  // A refused request is not added to sceneChanges either, so that list holds only the changes
  // that were started.
  if (pending_ && !pending_->isDone) return;  // one change at a time
  sceneChanges.push_back(sceneName);
  pending_ = engine_.scenes().LoadSceneAsync(sceneName);
}

std::string FakeLoadingService::CurrentSceneName() const {
  return engine_.scenes().activeName();
}

bool FakeLoadingService::IsSceneChangeDone() const {
  return !pending_ || pending_->isDone;
}

struct SocketRecorder::State {
  mutable std::mutex mu;
  mutable std::condition_variable cv;
  std::vector<Sent> sent;
  std::vector<std::string> urls;
  std::atomic<int> opens{0};
  int ends = 0;
};

namespace {

class RecordingSocket : public platform::WebSocket {
 public:
  RecordingSocket(std::unique_ptr<platform::WebSocket> inner, eng::Engine& e,
                  std::shared_ptr<SocketRecorder::State> state, int index)
      : inner_(std::move(inner)), engine_(e), state_(std::move(state)), index_(index) {}
  void Connect() override { inner_->Connect(); }
  void Send(std::string bytes) override {
    {
      std::lock_guard<std::mutex> lock(state_->mu);
      // Recorded before forwarding, with the engine's time, so the entry exists whatever the inner
      // socket does with the bytes. The text is copied here because the call below moves it away.
      state_->sent.push_back({index_, engine_.time().time(), bytes});
    }
    inner_->Send(std::move(bytes));
  }
  void Close(int code) override { inner_->Close(code); }
  platform::WebSocketState state() const override { return inner_->state(); }

 private:
  std::unique_ptr<platform::WebSocket> inner_;
  eng::Engine& engine_;
  std::shared_ptr<SocketRecorder::State> state_;
  int index_;
};

}  // namespace

SocketRecorder::SocketRecorder(eng::Engine& e, platform::WebSocketOptions options)
    : engine_(e), options_(std::move(options)), state_(std::make_shared<State>()) {}

platform::WebSocketFactory SocketRecorder::factory() {
  // The state is captured by shared pointer, so socket callbacks can still update it after the
  // recorder is gone. Making a socket, however, uses the recorder's engine and options, so the
  // recorder must be alive then.
  return [this, state = state_](const std::string& url, platform::WebSocketEvents events) {
    int index = 0;
    {
      std::lock_guard<std::mutex> lock(state->mu);
      // The index is the list's size before the push: the first socket gets 0, the second 1.
      // sentOn takes the same number.
      index = static_cast<int>(state->urls.size());
      state->urls.push_back(url);
    }
    auto onOpen = std::move(events.onOpen);
    events.onOpen = [state, onOpen] {
      // The client's handler runs before the count rises, so a test that sees the new count knows
      // the handler has returned. Errors and closes below keep the same order.
      if (onOpen) onOpen();
      ++state->opens;
    };
    auto counted = [state] {
      {
        std::lock_guard<std::mutex> lock(state->mu);
        // Errors and closes share this count, so a socket that reports one of each adds 2.
        ++state->ends;
      }
      state->cv.notify_all();
    };
    auto onError = std::move(events.onError);
    events.onError = [counted, onError](std::string m) {
      if (onError) onError(m);
      counted();
    };
    auto onClose = std::move(events.onClose);
    events.onClose = [counted, onClose](int c) {
      if (onClose) onClose(c);
      counted();
    };
    return std::make_unique<RecordingSocket>(
        platform::MakeBeastWebSocket(url, std::move(events), options_), engine_, state, index);
  };
}

std::vector<SocketRecorder::Sent> SocketRecorder::sent() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->sent;
}

std::vector<SocketRecorder::Sent> SocketRecorder::sentOn(int socket) const {
  std::vector<Sent> out;
  // sent() returns a copy, so the filtering runs without the lock.
  for (auto& s : sent())
    if (s.socket == socket) out.push_back(s);
  return out;
}

std::vector<std::string> SocketRecorder::urls() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->urls;
}

int SocketRecorder::socketsMade() const {
  return static_cast<int>(urls().size());
}
int SocketRecorder::opens() const {
  return state_->opens;
}

int SocketRecorder::ends() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->ends;
}

bool SocketRecorder::WaitForEnds(int n, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(state_->mu);
  // n is a total since the recorder was made, not a number of further ends: if two have already
  // happened, waiting for 2 returns at once. A false result means the timeout passed first.
  return state_->cv.wait_for(lock, timeout, [&] { return state_->ends >= n; });
}

}  // namespace zbtest
