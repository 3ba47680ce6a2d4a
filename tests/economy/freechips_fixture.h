#pragma once
// What the free-chips tests share: the lobby on the fake HTTP transport with a fake advert
// service, answers of the three free-chips calls, and the panel opened from the lobby.
#include <nlohmann/json.hpp>
#include <string>

#include "../lobby/lobby_fixture.h"
#include "app/app_config.h"
#include "app/confirm_box.h"
#include "app/scene_find.h"
#include "economy/free_chip.h"
#include "testsupport/fake_advert_service.h"

namespace freechipstest {

struct Counts {
  int rouletteDay = 1, rouletteMax = 3;
  int minAmt = 1000, maxAmt = 5000;
  std::string rouletteExec = "Y";
  int adDay = 0, adMax = 5, adCash = 2000;
  std::string adExec = "Y";
  int vipLevel = 3;
  double vipBonus = 2.5;
};

inline std::string InfoAnswer(const Counts& c) {
  return nlohmann::json{
      {"code", 0},
      {"data",
       {{"vipLevel", c.vipLevel},
        {"vipBonus", c.vipBonus},
        {"roulette",
         {{"dayCnt", c.rouletteDay},
          {"maxCnt", c.rouletteMax},
          {"minAmt", c.minAmt},
          {"maxAmt", c.maxAmt},
          {"exec", c.rouletteExec}}},
        {"ad",
         {{"dayCnt", c.adDay}, {"maxCnt", c.adMax}, {"adCashAmt", c.adCash}, {"exec", c.adExec}}}}}}
      .dump();
}

inline std::string RegAnswer(int dayCnt, int maxCnt, double amount, double bonus, double cash) {
  return nlohmann::json{{"code", 0},
                        {"data",
                         {{"dayCnt", dayCnt},
                          {"maxCnt", maxCnt},
                          {"freeCashAmt", amount},
                          {"freeBonusCashAmt", bonus},
                          {"cashAmt", cash}}}}
      .dump();
}

inline std::string ExecAnswer(int index) {
  return nlohmann::json{{"code", 0}, {"data", {{"chooseIndex", index}}}}.dump();
}

class FreeChipTest : public lobbytest::LobbyTest {
 protected:
  static constexpr const char* kPanel = "UICanvas/FreeChip/freeChipGo/";
  static constexpr const char* kWheel = "UICanvas/FreeChip/freeChipGo/FreeRoulettePanel/";

  void SetUp() override {
    LobbyTest::SetUp();
    savedConfig = AppConfig::Get();
    AppConfig::Get().rewardedAdUnitId = "unit-free-chips";
    h.engine().prefs().SetInt("FIRST", 1);  // no tutorial over the lobby
    http->Script("/freeGame/freeChip", zbtest::Json(InfoAnswer({})));
  }
  void TearDown() override {
    AppConfig::Get() = savedConfig;
    LobbyTest::TearDown();
  }

  // The lobby, and the panel of its scene.
  FreeChip* EnterWithPanel() {
    EnterLobby();
    panel = FindInActiveScene<FreeChip>(h.engine());
    return panel;
  }

  // The player opens the panel from the lobby's free-chips picture; true once it shows.
  bool Open() {
    if (!h.tap("UICanvas/MainCanvas/freeChipButton")) return false;
    h.step(4);
    return h.isActive("UICanvas/FreeChip/freeChipGo");
  }

  bool Interactable(const std::string& name) {
    auto* b = h.find(kPanel + name)->GetComponent<eng::Button>();
    return b && b->IsInteractable();
  }

  // The toasts shown so far, the last one ("" when none).
  std::string LastToast() {
    const auto toasts = Shown("toast");
    return toasts.empty() ? "" : toasts.back();
  }
  bool ResultShown() { return h.isActive("UICanvas/ConfirmBox/confirmPanel/rulletBg"); }
  std::string Result(const std::string& field) {
    return h.text("UICanvas/ConfirmBox/confirmPanel/rulletBg/" + field);
  }
  // Hands the fake advert's events over and lets the frames that follow run.
  void Deliver(int frames = 3) {
    ads.WaitIdle();
    h.step(frames);
  }

  zbtest::FakeAdvertScope ads;
  AppConfig savedConfig;
  FreeChip* panel = nullptr;
};

}  // namespace freechipstest
