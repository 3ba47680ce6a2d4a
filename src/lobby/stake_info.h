#pragma once
// One visible row of the lobby's stake list: the stake, its buy-in range, the coin picture
// of its row and the RP marker; tapping it chooses the stake.
#include <array>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class LobbyManager;

class StakeInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<LobbyManager> lobbyManager;
  int _stakeIdx = -1;
  eng::Ref<eng::Text> stakeText;
  eng::Ref<eng::Image> coinIcon;
  std::array<eng::SpritePtr, 3> coinSprites;
  eng::Ref<eng::Text> minMaxTxt;
  eng::Ref<eng::GameObject> rpTag;
  eng::Ref<eng::Button> button;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;
  void OnClickEnterChannel();

  // The coin picture of row `row`: entry 0 for rows 0-1, 1 for rows 2-3, 2 from row 4 on.
  static int CoinOfRow(int row);
};
