#pragma once
// The seat view's side of the table's links: what the table controller, the tiles and the
// room pot call on the seats. Each call goes to the seat's own operations.
#include <string>

#include "engine/object.h"
#include "table/room_pot_links.h"
#include "table/table_links.h"
#include "table/tiles_links.h"
#include "table/widget_renderers.h"

class GameManager;

class SeatViews : public eng::Component,
                  public SeatView,
                  public TileSeatView,
                  public SeatResultChips,
                  public TableTurnRing {
 public:
  // The table whose seats these are; found in the scene when unset.
  eng::Ref<GameManager> gameManager;

  // SeatView.
  void SettingChair(PlayerData& seat) override;
  // TileSeatView.
  CardData* SeatCard(PlayerData& seat, int i) override;
  eng::GameObject* FaceDownGroup(PlayerData& seat) override;
  void CardImageSetting(PlayerData& seat, int _cardIdx) override;
  // SeatResultChips: the seat's result chip rolls up to `text` in the colours of a win.
  void ShowResultChip(int seat, std::string text) override;
  void HideResultChips() override;
  // TableTurnRing: the fill of seat 0's turn ring while it runs, else 0.
  float TurnRingFill() const override;

 private:
  GameManager* Table();
};
