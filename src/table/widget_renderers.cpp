/*
 * Redraws the table's small widgets from the table and seat state on each update. Nearly all of it
 * is recomputed every time; CardAnimator alone remembers whether it is shaking, so that it sets
 * the animator's flag on a change and not on every frame.
 */
#include "table/widget_renderers.h"

#include "app/common_function.h"
#include "app/scene_find.h"

void StakeTextRender::Update() {
  auto* text = gameObject()->GetComponent<eng::Text>();
  if (!text || !gameManager) return;
  text->text = "STAKE " + CommonFunction::Instance()->NumberonPoint(gameManager->stake, false);
}

void StandbyImageRenderer::Update() {
  if (!standByImage) return;
  eng::GameObject* badge = standByImage->gameObject();
  // -1 means no badge. With several flags set, stand-up wins over change, and change over exit.
  int entry = -1;
  if (gameManager && gameManager->IsMySeated()) {
    if (gameManager->standByStandUp)
      entry = 2;
    else if (gameManager->standByChangeRoom)
      entry = 1;
    else if (gameManager->standByExitRoom)
      entry = 0;
  }
  if (entry >= 0) standByImage->sprite = standBySprites[entry];
  badge->SetActive(entry >= 0);
}

bool AllInRender::LooksAllIn(bool isMySit, const PlayerData& seat) {
  if (isMySit) return false;
  const std::string& s = seat.playerBetStatus;
  // A raise or call that took the seat's last cash counts as all-in too.
  return s == "ALL" || ((s == "RAI" || s == "CAL") && seat.cashAmt == 0);
}

void AllInRender::Update() {
  if (!playerData || !playerData->gameManager) return;
  const bool allIn = LooksAllIn(playerData->gameManager->isMySit, *playerData);
  if (allInMask) allInMask->SetActive(allIn);
  if (allInCashGo) allInCashGo->SetActive(allIn);
  if (border) border->SetActive(!allIn);
  if (originCashGo) originCashGo->SetActive(!allIn);
}

void CardAnimator::OnEnable() {
  // Clears the flag and the animator together, so a re-enabled widget starts at rest.
  SetShake(false);
}

void CardAnimator::SetShake(bool on) {
  isAnim = on;
  if (cardAnim) cardAnim->SetBool("shake", on);
}

void CardAnimator::Update() {
  for (auto& tile : cardsTransform)
    if (tile) tile->rect().resetRotation();
  if (!gameManager) return;
  const bool running =
      (gameManager->stage == "THE" || gameManager->stage == "FOR") && gameManager->isMyTurn;
  if (running) {
    auto* ring = LinkInScene<TableTurnRing>(engine(), turnRing);
    // Once started, the shake lasts until the turn or stage ends, even if the fill drops below the
    // threshold.
    if (ring && ring->TurnRingFill() >= kShakeFill && !isAnim) SetShake(true);
  } else if (isAnim) {
    SetShake(false);
  }
}

void WaitText::Update() {
  if (!canvasGroup || !gameManager) return;
  PlayerData* me = gameManager->Seat(0);
  canvasGroup->alpha = me && me->playerType == "WAT" ? 1.0f : 0.0f;
}
