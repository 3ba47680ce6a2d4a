/*
 * Gives other table code access to a seat's views by seat object or number, and shows or hides the
 * seats' result chips. The controller is looked up on first use and kept; while there is none, the
 * chip calls do nothing.
 */
#include "table/seat_views.h"

#include "app/scene_find.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/player_data.h"
#include "table/result_links.h"

GameManager* SeatViews::Table() {
  if (!gameManager) gameManager = FindInActiveScene<GameManager>(engine());
  return gameManager.get();
}

void SeatViews::SettingChair(PlayerData& seat) {
  seat.SettingChair();
}

CardData* SeatViews::SeatCard(PlayerData& seat, int i) {
  if (i < 0 || i > 3) return nullptr;
  return seat.cardData[i].get();
}

eng::GameObject* SeatViews::FaceDownGroup(PlayerData& seat) {
  return seat.CardBackGo.get();
}

void SeatViews::CardImageSetting(PlayerData& seat, int _cardIdx) {
  // Runs on the seat, not on this component, so the seat owns the coroutine.
  seat.StartCoroutine(seat.CardImageSetting(_cardIdx));
}

void SeatViews::ShowResultChip(int seat, std::string text) {
  GameManager* gm = Table();
  PlayerData* p = gm ? gm->Seat(seat) : nullptr;
  if (!p || !p->resultChip) return;
  p->resultChip->SetActive(true);
  auto* chip = p->resultChip->GetComponentInChildren<ResultChipShow>(true);
  // ResultChipShow is only an interface, so the cast finds the component behind it to run the
  // coroutine.
  if (auto* component = dynamic_cast<eng::Component*>(chip))
    component->StartCoroutine(chip->SetText(std::move(text), true));
}

void SeatViews::HideResultChips() {
  GameManager* gm = Table();
  if (!gm) return;
  for (const auto& seat : gm->chairPlayers)
    if (seat && seat->resultChip) seat->resultChip->SetActive(false);
}

float SeatViews::TurnRingFill() const {
  // A const method cannot call Table, so the fill reads 0 until the controller link is set.
  const GameManager* gm = gameManager.get();
  const PlayerData* me = gm ? gm->Seat(0) : nullptr;
  const eng::Image* ring = me ? me->timerImg.get() : nullptr;
  return ring && ring->gameObject()->activeInHierarchy() ? ring->fillAmount() : 0.0f;
}
