#pragma once
// What the countdown and result tests share: the two stage events started as the dispatcher
// starts them (gate closed), the frames' parameters, the local seat's tiles, and a payout
// that takes a known time.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "table/card_data.h"
#include "table/handlers/stage_end.h"
#include "table/player_data.h"
#include "table/result_game.h"
#include "table_fixture.h"

namespace resulttest {

using Tile = std::pair<int, int>;
using Hand = std::array<Tile, 4>;

class FakePayout : public eng::Component, public ResultPayout {
 public:
  static constexpr double kSeconds = 2;
  std::vector<PotAnimatorPot> pots;
  eng::Task ResultAnimationStart(std::vector<PotAnimatorPot> pot) override {
    pots = std::move(pot);
    co_await eng::WaitForSeconds(kSeconds);
  }
};

inline nlohmann::ordered_json TilesJson(const Hand& hand) {
  nlohmann::ordered_json card = nlohmann::ordered_json::array();
  for (const Tile& t : hand) card.push_back({{"top", t.first}, {"bottom", t.second}});
  return card;
}

class StageEndTest : public tabletest::TableTest {
 protected:
  static constexpr int64_t kLeft = 1234;   // screen seat 2
  static constexpr int64_t kRight = 5678;  // screen seat 3

  void SetUp() override {
    TableTest::SetUp();
    SeatMe();
    for (auto [idx, id] : {std::pair{2, kLeft}, std::pair{3, kRight}}) {
      PlayerData* seat = gm->Seat(idx);
      seat->sessionId = id;
      seat->isUser = true;
      seat->playerType = "PLY";
      seat->playerBetStatus = "CAL";
      seat->cashAmt = 800;
    }
    gm->stage = "FOR";
  }

  // The countdown event as the dispatcher hands it over: the gate closed behind it.
  void StartCountdown(int64_t start, int64_t now, bool players = true) {
    nlohmann::ordered_json p;
    p["roomNo"] = "R-1";
    p["gameNo"] = "G-9";
    p["stage"] = "STE";
    p["stageEndTime"] = start;
    p["stageEndCurTime"] = now;
    p["player"] = players ? nlohmann::ordered_json::array({{{"sessionId", kMe}}})
                          : nlohmann::ordered_json::array();
    nm->isDataGet = false;
    nm->StartCoroutine(GamePreEnd(1035, p.dump()));
  }
  void StartResult(const nlohmann::ordered_json& p) {
    nm->isDataGet = false;
    nm->StartCoroutine(GameEnd(1037, p.dump()));
  }

  // The local player's four tiles dealt and shown, with their pair values.
  void DealMe(const Hand& hand) {
    PlayerData* me = gm->Seat(0);
    me->cardGo->SetActive(true);
    for (int i = 0; i < 4; ++i) {
      me->cardData[i]->topValue = hand[i].first;
      me->cardData[i]->bottomValue = hand[i].second;
      me->cardData[i]->gameObject()->SetActive(true);
    }
    me->SumCardNum();
  }

  // The tiles of the local player's submission, in the order sent.
  std::vector<Tile> Submitted() const {
    std::vector<Tile> out;
    auto f = Frame(0, 1010);
    if (!f || !f->parameter) return out;
    const auto p = nlohmann::json::parse(*f->parameter, nullptr, false);
    if (!p.is_object() || !p.contains("card")) return out;
    for (const auto& t : p["card"]) out.emplace_back(t.value("top", -1), t.value("bottom", -1));
    return out;
  }

  // Game time passes with the sockets' I/O.
  void PumpSeconds(double seconds) {
    const double until = Now() + seconds - 1e-6;
    Pump([&] { return Now() >= until; }, 30 * 60);
  }
  double Now() { return h.engine().time().time(); }
};

}  // namespace resulttest
