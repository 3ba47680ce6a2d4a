#pragma once
// The local game and ladder servers with the local API, spoken to by raw WebSocket clients the
// way the app speaks to them, on a clock the test moves (the servers only ever act in Tick).
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/websocket_client.h"
#include "standin/local_servers.h"

namespace localtest {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

struct Frame {
  int command = 0;
  int code = 0;
  Json p;                         // the parameter parsed; null when empty or not JSON
  std::vector<std::string> keys;  // the parameter's keys in order
};

// One connection as the app makes it, recording every frame it receives.
class Client {
 public:
  explicit Client(const std::string& url) {
    platform::WebSocketEvents ev;
    ev.onOpen = [this] { open_ = true; };
    ev.onMessage = [this](std::string bytes) {
      const Json f = Json::parse(bytes, nullptr, false);
      std::lock_guard lock(mu_);
      ++messages_;
      if (!f.is_object()) return;
      Frame fr;
      auto number = [&](const char* key) {
        auto it = f.find(key);
        return it != f.end() && it->is_number_integer() ? it->get<int>() : 0;
      };
      fr.command = number("command");
      fr.code = number("code");
      auto param = f.find("parameter");
      const std::string text =
          param != f.end() && param->is_string() ? param->get<std::string>() : std::string();
      fr.p = Json::parse(text, nullptr, false);
      if (fr.p.is_discarded()) fr.p = nullptr;
      if (fr.p.is_object())
        for (auto it = fr.p.begin(); it != fr.p.end(); ++it) fr.keys.push_back(it.key());
      frames_.push_back(std::move(fr));
    };
    ev.onError = [this](std::string) { ended_ = true; };
    ev.onClose = [this](int) { ended_ = true; };
    ws_ = platform::MakeBeastWebSocket(url, std::move(ev));
    ws_->Connect();
  }
  ~Client() { ws_.reset(); }

  bool open() const { return open_; }
  bool ended() const { return ended_; }
  size_t messages() {
    std::lock_guard lock(mu_);
    return messages_;
  }
  void Send(int command, const Json& p) {
    ws_->Send(Json{{"command", command}, {"parameter", p.dump()}}.dump());
  }
  void SendRaw(std::string bytes) { ws_->Send(std::move(bytes)); }
  // Takes the first frame received that matches, leaving the others.
  std::optional<Frame> Take(const std::function<bool(const Frame&)>& match) {
    std::lock_guard lock(mu_);
    for (auto it = frames_.begin(); it != frames_.end(); ++it)
      if (match(*it)) {
        Frame f = std::move(*it);
        frames_.erase(it);
        return f;
      }
    return std::nullopt;
  }
  bool Has(const std::function<bool(const Frame&)>& match) {
    std::lock_guard lock(mu_);
    for (const Frame& f : frames_)
      if (match(f)) return true;
    return false;
  }
  std::vector<Frame> All() {
    std::lock_guard lock(mu_);
    return {frames_.begin(), frames_.end()};
  }
  void Clear() {
    std::lock_guard lock(mu_);
    frames_.clear();
  }

 private:
  std::unique_ptr<platform::WebSocket> ws_;
  std::atomic<bool> open_{false}, ended_{false};
  std::mutex mu_;
  std::deque<Frame> frames_;
  size_t messages_ = 0;
};

inline std::function<bool(const Frame&)> Reply(int command) {
  return [command](const Frame& f) { return f.command == command; };
}
inline std::function<bool(const Frame&)> Event(int code) {
  return [code](const Frame& f) { return f.command == 1020 && f.code == code; };
}

class World {
 public:
  explicit World(uint64_t seed = 5, std::vector<standin::Fault> faults = {}) {
    standin::LocalServersOptions o;
    o.seed = seed;
    o.faults = std::move(faults);
    servers = std::make_unique<standin::LocalServers>(std::move(o));
  }

  std::unique_ptr<standin::LocalServers> servers;
  int64_t now = 1'700'000'000'000;

  standin::LocalAccount Account(double cash = 1000000) {
    standin::LocalAccount a = servers->api().AddAccount("GUE", "");
    servers->api().setCash(a.sessionId, cash);
    return *servers->api().account(a.sessionId);
  }
  std::string GameUrl(size_t stake) const {
    return servers->game().address() + ":" + std::to_string(servers->game().ports()[stake]);
  }
  std::string LadderUrl() const {
    return servers->ladder().address() + ":" + std::to_string(servers->ladder().port());
  }
  std::unique_ptr<Client> Connect(const std::string& url) {
    auto c = std::make_unique<Client>(url);
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!c->open() && !c->ended() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(c->open()) << url;
    return c;
  }

  // Ticks the servers at the current time until `c` has received a matching frame (real
  // time, up to a limit), and takes it.
  std::optional<Frame> Await(Client& c, const std::function<bool(const Frame&)>& match,
                             std::chrono::milliseconds limit = 3s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
      servers->Tick(now);
      if (auto f = c.Take(match)) return f;
      if (std::chrono::steady_clock::now() > until) return std::nullopt;
      std::this_thread::sleep_for(200us);
    }
  }
  // Moves the clock on in steps of `step`, ticking, until `c` receives a matching frame or
  // `span` has passed; takes the frame. Each step waits long enough for what the servers sent
  // at that time to arrive on a loaded machine, so the clock does not run ahead of the frames.
  std::optional<Frame> AwaitWithin(Client& c, const std::function<bool(const Frame&)>& match,
                                   int64_t span, int64_t step = 100) {
    for (int64_t t = 0; t <= span; t += step) {
      if (auto f = Await(c, match, 25ms)) return f;
      now += step;
    }
    return Await(c, match, 300ms);
  }

  static Json Entry(const standin::LocalAccount& a, int size) {
    return Json{{"size", size},           {"pwd", ""},
                {"roomPot", "Y"},         {"sessionId", a.sessionId},
                {"userNic", a.userNic},   {"userImg", ""},
                {"userPet", ""},          {"autoByIn", "Y"},
                {"pltCode", "PCC"},       {"version", "1.0.12"},
                {"authCode", a.authCode}, {"cardType", ""},
                {"vipLevel", 2}};
  }
};

}  // namespace localtest
