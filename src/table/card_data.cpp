/*
 * Checks that both tile halves are 0 to 6, and finds the table controller at each enable.
 */
#include "table/card_data.h"

#include "engine/engine.h"
#include "table/game_manager.h"

bool CardData::IsDealt() const {
  return topValue >= 0 && topValue <= 6 && bottomValue >= 0 && bottomValue <= 6;
}

void CardData::OnEnable() {
  eng::GameObject* table = engine().Find("GameManager");
  gameManager = table ? table->GetComponent<GameManager>() : nullptr;
}
