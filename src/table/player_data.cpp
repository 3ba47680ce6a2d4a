#include "table/player_data.h"

#include "table/game_manager.h"

void PlayerData::OnClickSitChair() {
  if (gameManager) gameManager->SitChair(playerChairIdx, false);
}
