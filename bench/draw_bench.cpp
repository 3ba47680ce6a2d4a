// One 1280x720 frame of the table in the middle of a hand, seven seats, drawn in software:
// the felt, every seat with its player, cash and picture, the local player's four tiles
// face up with their pair values, the others' tiles face down, a turn timer running.
#include <benchmark/benchmark.h>

#include "app/common_function.h"
#include "app/loading_scene.h"
#include "app/scene_catalog.h"
#include "engine/draw/renderer.h"
#include "engine/image.h"
#include "engine/rect_geometry.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/player_data.h"
#include "testsupport/harness.h"

namespace {

void show(const eng::Ref<eng::GameObject>& o) {
  if (o) o->SetActive(true);
}

// Seats the table for a hand in its second deal.
GameManager* MidHand(zbtest::Harness& h) {
  RegisterClientScenes(h.engine());
  CommonFunction::Instance();
  LoadingScene::Instance();
  h.loadScene("InGame");
  h.step(3);
  GameManager* gm = h.engine().Find("GameManager")->GetComponent<GameManager>();
  gm->size = 7;
  gm->ActiveChair();
  // The felt under everything, over the whole screen.
  eng::GameObject* felt = h.engine().CreateObject("felt", h.engine().Find("UICanvas"));
  felt->SetAsFirstSibling();
  eng::StretchToParent(felt->rect());
  felt->AddComponent<eng::Image>()->sprite =
      eng::MakeSprite("Image/InGame/InGame_New/domino_table_00", 0, 0);
  for (int i = 0; i < 7; ++i) {
    PlayerData* p = gm->Seat(i);
    if (!p) continue;
    p->sessionId = 100 + i;
    p->isUser = true;
    p->userNic = "player" + std::to_string(i);
    p->cashAmt = 125000.0 * (i + 1);
    p->vipLevel = i % 4;
    p->playerType = "PLY";
    p->playerIndex = i;
    p->SettingChair();
    if (i == 0) {
      show(p->cardGo);
      for (int k = 0; k < 4; ++k)
        if (p->cardData[k]) {
          p->cardData[k]->gameObject()->SetActive(true);
          if (auto* img = p->cardData[k]->gameObject()->GetComponent<eng::Image>())
            img->sprite = gm->cardSprite[static_cast<size_t>(k * 6 + 1)];
        }
      show(p->sumGoBackground);
      if (p->frontSumGo) p->frontSumGo->gameObject()->SetActive(true);
      if (p->backSumGo) p->backSumGo->gameObject()->SetActive(true);
    } else {
      show(p->CardBackGo);
      if (p->CardBackGo)
        for (eng::GameObject* back : p->CardBackGo->children()) back->SetActive(true);
    }
    if (i == 2 && p->timerImg) {
      p->timerImg->gameObject()->SetActive(true);
      p->timerImg->fillMethod = eng::FillMethod::Radial360;
      p->timerImg->setFillAmount(0.6f);
    }
  }
  h.step(2);
  return gm;
}

void BM_DrawTableMidHand(benchmark::State& state) {
  zbtest::Harness h;
  MidHand(h);
  eng::draw::Renderer r(h.engine());
  r.Draw();  // pictures and texts are made once, as in a running window
  for (auto _ : state) {
    r.Draw();
    benchmark::DoNotOptimize(r.frame());
  }
  state.counters["objects"] = static_cast<double>(r.drawnCount());
}
BENCHMARK(BM_DrawTableMidHand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
