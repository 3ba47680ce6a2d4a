/*
 * Plays one session frame by frame: Start() builds it, Step() advances it and Finish() takes it
 * down. The options pass through ApplySettings into AppConfig before the engine is created. Within
 * a frame the local servers tick first, then the engine steps, then the script looks at the state
 * that frame has produced. Session holds what belongs to the run, while the local servers, the
 * error and the exit code stay in Runner and can still be read after Finish(). Step() needs a
 * successful Start() before it.
 */
#include "runner.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "app/app_config.h"
#include "app/common_function.h"
#include "app/loading_scene.h"
#include "app/scene_catalog.h"
#include "app/trace.h"
#include "engine/draw/renderer.h"
#include "engine/draw/window.h"
#include "engine/engine.h"
#include "net/network_manager.h"
#include "paced_io.h"
#include "platform/curl_http_transport.h"
#include "platform/settled_http_transport.h"
#include "script.h"
#include "standin/local_servers.h"

namespace {

// Climbs from the executable's folder until one holds resources/Xml/language.xml:
// /w/build/bin/zembrin tries /w/build/bin, /w/build, then /w. The root itself ends the climb,
// because its parent is again the root. The source folder set at build time is the fallback.
std::filesystem::path defaultResources() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path())
      if (std::filesystem::exists(dir / "resources" / "Xml" / "language.xml"))
        return dir / "resources";
  }
  return std::filesystem::path(ZB_SOURCE_DIR) / "resources";
}

// A variable that is set but empty counts as not set; with neither one, the folder is relative to
// the working directory.
std::filesystem::path defaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    return std::filesystem::path(x) / "zembrin";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::filesystem::path(h) / ".local" / "share" / "zembrin";
  return "zembrin-data";
}

// CPU time of the calling thread, so sleeping and the work of other threads do not count.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A fresh device folder for one run, removed afterwards.
class TempData {
 public:
  TempData() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zembrin-local-XXXXXX").string();
    // mkdtemp replaces the X's in tmpl itself. If it fails, path_ stays empty and the destructor
    // removes nothing.
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~TempData() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::string Runner::ScriptToTable(int seats) {
  return "waitfor scene Login 20\n"
         "toggle provisionChk on\n"
         "tap guestLoginGo\n"
         "tap alertOkBt\n"
         "waitfor scene Lobby 20\n"
         "tap stakeBt[2]\n"
         "tap player" +
         std::to_string(seats) + "Bt\nwaitfor scene InGame 30\n";
}

// His turn is his seat's timer shown; the second betting round begins with his fourth tile.
std::string Runner::ScriptHand(int seats) {
  // For five seats this is "UICanvas/GameManager/chair5/chair5_0/".
  const std::string seat = "UICanvas/GameManager/chair" + std::to_string(seats) + "/chair" +
                           std::to_string(seats) + "_0/";
  // The wait for card3 stands between the two waits for the timer, so a timer still shown from the
  // first turn cannot pass for the second.
  return "waitfor shown " + seat + "timerImg 90\ntap callBtGo\nwaitfor shown " + seat +
         "cardGo/card3 60\nwaitfor shown " + seat +
         "timerImg 60\ntap callBtGo\nwaitfor text 1st : 60\n";
}

// Leaving during the result show is booked and carried out after it.
std::string Runner::ScriptLeave() {
  return "tap menuBt\nwait 1\ntap exitBt\nwaitfor scene Lobby 60\n";
}

std::string Runner::LocalDemo() {
  return ScriptToTable(5) + ScriptHand(5) + ScriptLeave() + "quit\n";
}

// What lives for one run: the device folder, the engine with the client's services, the
// script and the pacing of a fast run.
struct Runner::Session {
  // Declared first and so destroyed last: the folder outlives the engine that uses it.
  std::unique_ptr<TempData> tempData;
  std::unique_ptr<eng::Engine> engine;
  // Points into the engine and is valid only as long as it.
  eng::RecordingDevice* device = nullptr;
  std::unique_ptr<PacedIo> paced;
  std::unique_ptr<ScriptRunner> script;
  // Pictures are drawn only for a shot or a window: a run without either pays nothing.
  std::unique_ptr<eng::draw::Renderer> renderer;
  std::unique_ptr<eng::draw::Window> window;
  eng::draw::Renderer& drawing() {
    if (!renderer) renderer = std::make_unique<eng::draw::Renderer>(*engine);
    return *renderer;
  }
  bool playing = false;
  std::chrono::steady_clock::time_point next;
};

Runner::Runner(RunnerOptions options, Print print)
    : options_(std::move(options)), print_(std::move(print)) {}

// Covers a caller that stops stepping without calling Finish(); after Finish() session_ is null
// and nothing runs twice.
Runner::~Runner() {
  if (session_) Finish();
}

eng::Engine* Runner::engine() const {
  return session_ ? session_->engine.get() : nullptr;
}

int Runner::Run() {
  if (!Start()) return 2;
  while (Step()) {
  }
  return Finish();
}

// Builds everything in a local Session and moves it to session_ only at the end, so after a failed
// start engine() still returns null.
bool Runner::Start() {
  auto s = std::make_unique<Session>();
  if (options_.local) {
    standin::LocalServersOptions lo;
    lo.api.appVersion = AppConfig::Get().appVersion;
    lo.seed = options_.seed ? *options_.seed : std::random_device{}();
    for (const std::string& spec : options_.faults) {
      auto fault = standin::ParseFault(spec, &error_);
      if (!fault) return false;
      lo.faults.push_back(*fault);
    }
    // Called after the seed and faults are filled in, so the hook can change them, and before the
    // servers are built from them.
    if (configureLocal) configureLocal(lo);
    local_ = std::make_unique<standin::LocalServers>(std::move(lo));
    // Fills only the addresses the user left out, and must come before ApplySettings(), which
    // copies them into AppConfig.
    if (options_.api.empty()) options_.api = local_->apiUrl();
    if (options_.image.empty()) options_.image = local_->imageUrl();
    if (options_.info.empty()) options_.info = local_->infoUrl();
    if (options_.dataDir.empty()) {
      // A fresh device every run, so the local default always starts with a first run.
      s->tempData = std::make_unique<TempData>();
      options_.dataDir = s->tempData->path();
    }
  } else if (!options_.faults.empty() || options_.seed) {
    // Both settings reach only the local servers, so they are refused rather than ignored.
    error_ = "--seed and --fault need --local";
    return false;
  }
  if (!ApplySettings(options_, &error_)) return false;

  std::vector<ScriptCommand> commands;
  // In a window the player plays; the local default's script runs only without one.
  const bool scripted = (options_.local && !options_.window) || !options_.script.empty() ||
                        !options_.scriptText.empty();
  if (scripted) {
    // options_.script, when given, wins over scriptText, and scriptText over the demo.
    std::stringstream text(options_.scriptText.empty() ? LocalDemo() : options_.scriptText);
    std::ifstream file;
    std::istream* in = &text;
    if (options_.script == "-") {
      in = &std::cin;
    } else if (!options_.script.empty()) {
      file.open(options_.script);
      if (!file) {
        error_ = "cannot read " + options_.script;
        return false;
      }
      in = &file;
    }
    commands = ParseScript(*in, &error_);
    // The error text decides, not the list: a script of nothing but comments also gives no
    // commands, yet is valid.
    if (!error_.empty()) return false;
  }

  eng::EngineOptions eo;
  eo.realTime = !options_.fast;
  eo.dataFolder =
      options_.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options_.dataDir);
  eo.resourceRoot =
      options_.resources.empty() ? defaultResources() : std::filesystem::path(options_.resources);
  // Taken from the clock in every run; --seed goes to the local servers alone.
  eo.randomSeed =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  s->engine = std::make_unique<eng::Engine>(eo);
  eng::Engine& engine = *s->engine;
  if (options_.fast) {
    // The device clock starts now and then moves with the virtual clock.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    engine.wallClock().set(ms.count());
  } else {
    engine.wallClock().useSystem();
  }
  // The engine's device has to be a RecordingDevice: the observer and Step()'s quit check both
  // depend on it.
  s->device = dynamic_cast<eng::RecordingDevice*>(&engine.device());
  s->device->setObserver([this](const eng::RecordingDevice::Call& c) {
    if (c.what == "open" || c.what == "quit") print_(c.arg.empty() ? c.what : c.what + " " + c.arg);
  });
  // The sink holds this Runner, which is why Finish() clears it.
  trace::SetSink([this](const std::string& kind, const std::string& text) {
    std::string line = kind + " " + text;
    for (char& ch : line)
      if (ch == '\n' || ch == '\r') ch = ' ';  // one event a line
    print_(line);
  });
  // PacedIo gets a plain pointer to this transport, and this shared pointer ends with Start(), so
  // NetworkManager has to keep the transport alive for as long as Settle() is called.
  std::shared_ptr<platform::SettledHttpTransport> settled;
  if (options_.fast) {
    settled = std::make_shared<platform::SettledHttpTransport>();
    NetworkManager::SetTransport(settled);
  } else {
    NetworkManager::SetTransport(std::make_shared<platform::CurlHttpTransport>());
  }
  RegisterClientScenes(engine);
  CommonFunction::Instance();
  LoadingScene::Instance();
  // Created before the first scene loads, so that sockets opened by the scenes go through the
  // counting factory.
  if (options_.fast)
    s->paced =
        std::make_unique<PacedIo>(engine, *NetworkManager::Instance(), settled.get(), local_.get());
  engine.scenes().LoadScene("Splash");

  s->script = std::make_unique<ScriptRunner>(engine, std::move(commands), print_);
  // Moving s into session_ below does not move the Session itself, so the pointer in the callback
  // stays good.
  Session* session = s.get();
  s->script->setShooter([session](const std::string& file) {
    eng::draw::Renderer& r = session->drawing();
    r.Draw();
    return r.ok() && r.SavePng(file);
  });
  if (options_.window) {
    s->window = std::make_unique<eng::draw::Window>(engine, s->drawing());
    std::string why;
    if (!s->window->Open("Zembrin", &why)) {
      error_ = "cannot open a window: " + why;
      return false;
    }
  }
  // False without a script, and then only the app or the window can end the run. An empty script
  // still counts as playing and ends the run after its first frame.
  s->playing = !s->script->failed() && scripted;
  s->next = std::chrono::steady_clock::now();
  session_ = std::move(s);
  return true;
}

bool Runner::Step() {
  Session& s = *session_;
  if (s.window && !s.window->Pump()) return false;
  // Brings what the client sent in its last frame to the servers before they tick; the second call
  // brings what the tick sent to the client before its frame.
  if (s.paced) s.paced->Settle();
  if (local_) local_->Tick(s.engine->wallClock().utcMillis());
  if (s.paced) s.paced->Settle();
  const double cpu0 = ThreadCpuSeconds();
  s.engine->Step();
  clientCpu_ += ThreadCpuSeconds() - cpu0;
  // The app's own quit ends the run before the script gets another turn, and leaves the exit code
  // at 0.
  if (s.device->quitRequested()) return false;
  if (s.playing && !s.script->Step()) {
    // A script that simply runs out of commands takes neither branch: nothing is printed and the
    // exit code stays 0.
    if (s.script->failed()) {
      error_ = s.script->failure();
      exitCode_ = 1;
    } else if (s.script->quitRequested()) {
      print_("quit");
    }
    return false;
  }
  if (s.window) s.window->Present();
  if (!options_.fast) {
    // Counted from the last target, not from now, so a late frame is made up by shorter sleeps
    // after it. At 30 frames a second the step is 33333 microseconds.
    s.next += std::chrono::microseconds(1000000 / eng::kFramesPerSecond);
    std::this_thread::sleep_until(s.next);
  }
  return true;
}

// Can be called again: without a session it just returns the same exit code.
int Runner::Finish() {
  if (!session_) return exitCode_;
  trace::SetSink(nullptr);
  NetworkManager::SetTransport(nullptr);
  // The script, window, renderer and pacing were all built on the engine, so they go before it,
  // and the window before the renderer it was given. Dropping the session last removes the
  // temporary folder.
  session_->script.reset();
  session_->window.reset();
  session_->renderer.reset();
  session_->paced.reset();
  session_->engine.reset();
  session_.reset();
  return exitCode_;
}
