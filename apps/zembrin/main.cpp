// The client runner: drives the engine at 30 frames per second in real time, prints a trace
// of what the player is shown, and optionally plays a script against the live client.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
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
#include "local_mode.h"
#include "net/network_manager.h"
#include "options.h"
#include "platform/curl_http_transport.h"
#include "script.h"

namespace {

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

std::filesystem::path defaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    return std::filesystem::path(x) / "zembrin";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::filesystem::path(h) / ".local" / "share" / "zembrin";
  return "zembrin-data";
}

void println(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The first-run guest log-in to the lobby, played by --local without a script.
const char* kLocalDemo = R"(waitfor scene Login 20
toggle provisionChk on
tap guestLoginGo
tap alertOkBt
waitfor scene Lobby 20
quit
)";

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "zembrin: %s\n", error.c_str());
    std::fprintf(
        stderr,
        "usage: zembrin [--local] [--window] [--config FILE] [--api URL] [--image URL]\n"
        "               [--info URL] [--data-dir DIR] [--platform CODE] [--resources DIR]\n"
        "               [--script FILE|-]\n");
    return 2;
  }

  std::unique_ptr<LocalServers> local;
  std::unique_ptr<std::filesystem::path> tempData;
  if (options->local) {
    local = std::make_unique<LocalServers>();
    if (options->api.empty()) options->api = local->apiUrl();
    if (options->image.empty()) options->image = local->imageUrl();
    if (options->info.empty()) options->info = local->infoUrl();
    if (options->dataDir.empty()) {
      // A fresh device every run, so the local default always starts with a first run.
      std::string tmpl = (std::filesystem::temp_directory_path() / "zembrin-local-XXXXXX").string();
      if (mkdtemp(tmpl.data())) tempData = std::make_unique<std::filesystem::path>(tmpl);
      if (tempData) options->dataDir = tempData->string();
    }
  }
  if (!ApplySettings(*options, &error)) {
    std::fprintf(stderr, "zembrin: %s\n", error.c_str());
    return 2;
  }

  // In a window the player plays; the local default's guest log-in runs only without one.
  const bool localDemo = options->local && !options->window && options->script.empty();
  std::vector<ScriptCommand> commands;
  if (!options->script.empty() || localDemo) {
    std::stringstream demo(kLocalDemo);
    std::ifstream file;
    std::istream* in = &demo;
    if (options->script == "-") {
      in = &std::cin;
    } else if (!options->script.empty()) {
      file.open(options->script);
      if (!file) {
        std::fprintf(stderr, "zembrin: cannot read %s\n", options->script.c_str());
        return 2;
      }
      in = &file;
    }
    commands = ParseScript(*in, &error);
    if (!error.empty()) {
      std::fprintf(stderr, "zembrin: %s\n", error.c_str());
      return 2;
    }
  }

  eng::EngineOptions eo;
  eo.realTime = true;
  eo.dataFolder =
      options->dataDir.empty() ? defaultDataDir() : std::filesystem::path(options->dataDir);
  eo.resourceRoot =
      options->resources.empty() ? defaultResources() : std::filesystem::path(options->resources);
  eo.randomSeed =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  int exitCode = 0;
  {
    eng::Engine engine(eo);
    engine.wallClock().useSystem();
    auto* device = dynamic_cast<eng::RecordingDevice*>(&engine.device());
    device->setObserver([](const eng::RecordingDevice::Call& c) {
      if (c.what == "open" || c.what == "quit")
        println(c.arg.empty() ? c.what : c.what + " " + c.arg);
    });
    trace::SetSink([](const std::string& kind, const std::string& text) {
      std::string line = kind + " " + text;
      for (char& ch : line)
        if (ch == '\n' || ch == '\r') ch = ' ';  // one event a line
      println(line);
    });
    NetworkManager::SetTransport(std::make_shared<platform::CurlHttpTransport>());
    RegisterClientScenes(engine);
    CommonFunction::Instance();
    LoadingScene::Instance();
    engine.scenes().LoadScene("Splash");

    // Pictures are drawn only for a shot or a window: a run without either pays nothing.
    std::unique_ptr<eng::draw::Renderer> renderer;
    auto drawing = [&]() -> eng::draw::Renderer& {
      if (!renderer) renderer = std::make_unique<eng::draw::Renderer>(engine);
      return *renderer;
    };
    std::unique_ptr<eng::draw::Window> window;
    bool run = true;
    if (options->window) {
      window = std::make_unique<eng::draw::Window>(engine, drawing());
      std::string why;
      if (!window->Open("Zembrin", &why)) {
        std::fprintf(stderr, "zembrin: cannot open a window: %s\n", why.c_str());
        exitCode = 1;
        run = false;
      }
    }

    ScriptRunner script(engine, std::move(commands), println);
    script.setShooter([&](const std::string& file) {
      eng::draw::Renderer& r = drawing();
      r.Draw();
      return r.ok() && r.SavePng(file);
    });
    const bool scripted = !script.failed() && (localDemo || !options->script.empty());
    auto next = std::chrono::steady_clock::now();
    const auto frame = std::chrono::microseconds(1000000 / eng::kFramesPerSecond);
    while (run) {
      if (window && !window->Pump()) break;
      engine.Step();
      if (device->quitRequested()) break;
      if (scripted && !script.Step()) {
        if (script.failed()) {
          std::fprintf(stderr, "zembrin: %s\n", script.failure().c_str());
          exitCode = 1;
        } else if (script.quitRequested()) {
          println("quit");
        }
        break;
      }
      if (window) window->Present();
      next += frame;
      std::this_thread::sleep_until(next);
    }
    trace::SetSink(nullptr);
    NetworkManager::SetTransport(nullptr);
  }
  if (tempData) std::filesystem::remove_all(*tempData);
  return exitCode;
}
