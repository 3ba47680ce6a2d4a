#pragma once
// What the log-in tests share: the canned API on the loopback stand-in (kept apart from the
// client, so that a second start finds the accounts of the first), and a client world on
// the virtual clock that talks to it over real HTTP through libcurl.
//
// Real I/O needs real time while the game clock is virtual: before each frame the world
// waits (real time, with a deadline as a safety cap) until every request in flight has its
// result and every outside-service callback has run. Results are delivered at the frame's
// pump, so each request takes the client one frame, whatever the machine's speed.
#include <gtest/gtest.h>
#include <algorithm>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_config.h"
#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/login_manager.h"
#include "app/scene_catalog.h"
#include "app/trace.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "net/network_manager.h"
#include "platform/settled_http_transport.h"
#include "standin/http_standin.h"
#include "standin/local_api.h"
#include "testsupport/fake_outside_services.h"
#include "testsupport/harness.h"

namespace logintest {

using namespace std::chrono_literals;

inline const char* const kFacebookAppId = "zb-fb-app";

// The libcurl transport with its results held back until the engine's next pump, and a
// record of what was started and delivered.
class SettledTransport : public platform::HttpTransport {
 public:
  struct Started {
    std::string url;
    double gameTime = 0;
  };

  Id Start(platform::HttpRequest request, Done done) override {
    started_.push_back({request.url, eng::engine().time().time()});
    const std::string url = request.url;
    return inner_.Start(std::move(request),
                        [this, url, done = std::move(done)](platform::HttpResult r) {
                          delivered_.push_back(url);
                          if (done) done(std::move(r));
                        });
  }
  void Cancel(Id id) override { inner_.Cancel(id); }
  void Pump() override { inner_.Pump(); }

  // Waits (real time) until every request started has its result; false at the deadline.
  bool Settle(std::chrono::milliseconds limit = 5s) { return inner_.Settle(limit); }

  const std::vector<Started>& started() const { return started_; }
  // Results handed to the client so far, by URL, in order.
  const std::vector<std::string>& delivered() const { return delivered_; }
  size_t deliveredEndingWith(const std::string& suffix) const {
    size_t n = 0;
    for (const std::string& u : delivered_)
      if (u.size() >= suffix.size() &&
          u.compare(u.size() - suffix.size(), suffix.size(), suffix) == 0)
        ++n;
    return n;
  }

 private:
  platform::SettledHttpTransport inner_;
  std::vector<Started> started_;
  std::vector<std::string> delivered_;
};

// The servers: the stand-in and the canned API on it.
struct Backend {
  explicit Backend(standin::LocalApiOptions options = {}) : api(server, std::move(options)) {}
  standin::HttpStandin server;
  standin::LocalApi api;

  // The paths of the log-in's requests, in order, with their host's base:
  // "/api/user/newLogin", "/image/imageBasicReg", ... What the lobby asks for once it has
  // been reached (its lists, balances and presence) is left out.
  std::vector<std::string> paths() const { return pathsOf(""); }
  std::vector<std::string> postPaths() const { return pathsOf("POST"); }
  std::vector<std::string> pathsOf(const std::string& method) const {
    static const std::vector<std::string> loginCalls = {
        "/api/user/newLogin",   "/api/user/newUserReg", "/api/user/userBasicImgReg",
        "/api/user/userImgReg", "/api/user/pushReg",    "/api/game/gameVersion",
        "/info/noti/sysNoti"};
    auto isLogin = [](const std::string& p) {
      // The lobby's banner pictures come from the image host too.
      return (p.starts_with("/image/") && !p.starts_with("/image/banner/")) ||
             std::find(loginCalls.begin(), loginCalls.end(), p) != loginCalls.end();
    };
    std::vector<std::string> out;
    for (const auto& r : server.requests())
      if ((method.empty() || r.method == method) && isLogin(r.path)) out.push_back(r.path);
    return out;
  }
  std::vector<standin::RecordedRequest> requestsTo(const std::string& path) const {
    std::vector<standin::RecordedRequest> out;
    for (const auto& r : server.requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
};

struct WorldOptions {
  std::filesystem::path dataFolder;  // empty: a fresh one
  std::string appVersion = "1.0.12";
  std::string platformCode;  // "" decides at start ("PCC" here)
  // Scripts the outside services before the client makes its first services.
  std::function<void(zbtest::FakeOutsideServices&)> beforeStart;
};

// Sets the deployment settings for one world and puts the earlier ones back afterwards.
class ConfigScope {
 public:
  ConfigScope(const Backend& backend, const WorldOptions& o) : saved_(AppConfig::Get()) {
    AppConfig& c = AppConfig::Get();
    c.apiServerUrl = backend.server.apiUrl();
    c.imageServerurl = backend.server.imageUrl();
    c.infoServerUrl = backend.server.infoUrl();
    c.payHost = "https://pay.zembrin.test";
    c.webSite = "https://www.zembrin.test";
    c.facebookAppId = kFacebookAppId;
    c.googleWebClientId = "zb-google-client";
    c.appVersion = o.appVersion;
    c.platformCode = o.platformCode;
  }
  ~ConfigScope() { AppConfig::Get() = saved_; }

 private:
  AppConfig saved_;
};

// One start of the client on a device: the fakes of the outside services, the transport,
// the engine with the client's scenes, and the services the runner makes first.
class World {
 public:
  explicit World(Backend& backend, WorldOptions options = {})
      : backend(backend), config(backend, options), h(HarnessFor(options)) {
    NetworkManager::SetTransport(http);
    trace::SetSink([this](const std::string& kind, const std::string& text) {
      traces.push_back(kind + " " + text);
    });
    RegisterClientScenes(h.engine());
    if (options.beforeStart) options.beforeStart(outside);
    hub = CommonFunction::Instance();
    loading = LoadingScene::Instance();
    user = UserData::Instance();
    net = NetworkManager::Instance();
  }
  ~World() {
    trace::SetSink(nullptr);
    NetworkManager::SetTransport(nullptr);
  }

  // Steps frames until `condition` holds, letting real I/O and the service thread finish
  // before each frame. Fails the test after `maxFrames` frames.
  bool pump(const std::function<bool()>& condition, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      settle();
      h.step();
    }
    if (condition()) return true;
    ADD_FAILURE() << "condition not reached within " << maxFrames << " frames";
    return false;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      settle();
      h.step();
    }
  }
  void settle() {
    http->Settle();
    outside.WaitIdle();
  }

  // The way the runner starts: a scene change into the log-in scene.
  void StartAtLogin() {
    loading->SceneChange("Login");
    pump([&] { return inScene("Login") && !h.text("versionTxt").empty(); });
  }
  // A guest's first log-in, from the start to the lobby.
  bool EnterLobbyAsGuest() {
    StartAtLogin();
    return h.tap("guestLoginGo") && h.tap("alertOkBt") && pump([&] { return inScene("Lobby"); });
  }
  bool inScene(const std::string& name) const {
    return loading->isLoading && loading->curSceneName == name;
  }
  bool spinnerShown() const { return loading->loading && loading->loading->activeSelf(); }
  std::string text(const char* sheet, const char* element) {
    return LanguageManager::Instance()->LocalLanguage(sheet, element);
  }
  bool traced(const std::string& line) const {
    return std::find(traces.begin(), traces.end(), line) != traces.end();
  }
  size_t traceIndex(const std::string& line) const {
    return static_cast<size_t>(std::find(traces.begin(), traces.end(), line) - traces.begin());
  }
  eng::Prefs& prefs() { return h.engine().prefs(); }
  LoginManager* login() const {
    eng::GameObject* o = h.find("LoginManager");
    return o ? o->GetComponent<LoginManager>() : nullptr;
  }

  Backend& backend;
  ConfigScope config;
  zbtest::FakeOutsideServices outside;
  std::shared_ptr<SettledTransport> http = std::make_shared<SettledTransport>();
  zbtest::Harness h;
  std::vector<std::string> traces;
  CommonFunction* hub = nullptr;
  LoadingScene* loading = nullptr;
  UserData* user = nullptr;
  NetworkManager* net = nullptr;

 private:
  static zbtest::HarnessOptions HarnessFor(const WorldOptions& o) {
    zbtest::HarnessOptions ho;
    ho.dataFolder = o.dataFolder;
    return ho;
  }
};

// Business ids that name this app (and, optionally, another app of the same business).
inline std::string BusinessIds(const std::string& ownId, const std::string& otherId = "") {
  nlohmann::json data = nlohmann::json::array();
  if (!otherId.empty()) data.push_back({{"id", otherId}, {"app", {{"id", "other-app"}}}});
  if (!ownId.empty()) data.push_back({{"id", ownId}, {"app", {{"id", kFacebookAppId}}}});
  return nlohmann::json{{"data", data}}.dump();
}

}  // namespace logintest
