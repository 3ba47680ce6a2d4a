#pragma once
// The bet button bar of the table: its labels, booked-bet highlights and the raise panel with
// its slider and multiple buttons, bound to the table controller, and the turn-timer rings of
// every seat. `BettingControls` is what the controller and the result show reach it by.
#include "engine/engine.h"
#include "engine/ref.h"
#include "table/result_links.h"
#include "table/table_links.h"

class GameManager;

class BettingControls : public eng::Component, public TableBetting, public ResultTimers {
 public:
  eng::Ref<GameManager> gameManager;

  // TableBetting.
  void DeActiveBettingState() override;
  void CheckBettingBt(bool _active) override;
  // ResultTimers.
  eng::Task EndAllTimer() override;
};

// Adds the bar's widgets and the seats' timer rings to the table controller's screen.
void BuildBettingPanel(eng::GameObject& canvas);
