// A seat's tiles: the show of dealt tiles, the showdown flip, the pair values and the swap
// by which the local player arranges his tiles. The tasks run on the seat itself.
#include <functional>
#include <utility>

#include "app/user_data.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/tween_values.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/player_data.h"
#include "table/tiles.h"

namespace {

// Pips of a tile slot; a slot with no tile in it counts nothing.
int Pips(const eng::Ref<CardData>& tile) {
  return tile && tile->IsDealt() ? tile->topValue + tile->bottomValue : 0;
}

// The table's tile-animation flag, let go however the swap ends (done, stopped or destroyed),
// so that a swap cut short does not hold back every later tile of the table.
struct AnimeFlag {
  eng::Ref<GameManager> gm;
  ~AnimeFlag() {
    if (gm) gm->isPlayAnime = false;
  }
};

}  // namespace

eng::Image* PlayerData::CardImage(int i) const {
  if (i < 0 || i > 3 || !cardData[i]) return nullptr;
  return cardData[i]->gameObject()->GetComponent<eng::Image>();
}

bool PlayerData::CardShown(int i) const {
  eng::Image* img = CardImage(i);
  return img && img->gameObject()->activeSelf();
}

eng::Image* PlayerData::CardBack(int i) const {
  if (!CardBackGo || i < 0 || i >= static_cast<int>(CardBackGo->children().size())) return nullptr;
  return CardBackGo->children()[i]->GetComponent<eng::Image>();
}

eng::Task PlayerData::CardImageSetting(int _cardIdx) {
  if (_cardIdx < 0 || _cardIdx > 3) co_return;
  eng::Ref<GameManager> gm = gameManager;
  std::function<bool()> animating = [gm] { return gm && gm->isPlayAnime; };
  co_await eng::WaitWhile(animating);
  if (!gm || sessionId <= 0 || playerBetStatus == "FOL" || playerType != "PLY") co_return;

  if (!IsMine()) {
    if (eng::Image* down = CardBack(_cardIdx)) down->gameObject()->SetActive(true);
    co_return;
  }
  int slot = _cardIdx;
  if (_cardIdx == 3) {
    // The fourth tile lands in whichever slot the swaps of three tiles left empty.
    slot = -1;
    for (int i = 0; i < 4 && slot < 0; ++i)
      if (CardImage(i) && !CardShown(i)) slot = i;
    if (slot < 0) co_return;
  }
  eng::Image* face = CardImage(slot);
  if (!face) co_return;
  face->sprite = CardSprite(*gm, cardData[slot]->topValue, cardData[slot]->bottomValue);
  face->gameObject()->SetActive(true);
}

eng::Task PlayerData::OtherUserCardImageSetting() {
  for (int i = 0; i < 4; ++i) {
    eng::Image* img = CardImage(i);
    if (!img) continue;
    eng::GameObject* o = img->gameObject();
    o->SetActive(true);
    o->rect().setLocalEulerAngles({0, 180, 0});
    eng::tween::RotateTo(o, {0, 90, 0}, kFlipSeconds);
  }
  co_await eng::WaitForSeconds(kFlipSeconds);
  for (int i = 0; i < 4; ++i) {
    eng::Image* img = CardImage(i);
    if (!img) continue;
    if (gameManager)
      img->sprite = CardSprite(*gameManager, cardData[i]->topValue, cardData[i]->bottomValue);
    eng::tween::RotateTo(img->gameObject(), {0, 0, 0}, kFlipSeconds);
  }
  co_await eng::WaitForSeconds(kFlipSeconds);
}

void PlayerData::SumCardNum() {
  leftSum = (Pips(cardData[0]) + Pips(cardData[1])) % 10;
  bool allShown = true;
  for (int i = 0; i < 4; ++i) allShown = allShown && CardShown(i);
  rightSum = allShown ? (Pips(cardData[2]) + Pips(cardData[3])) % 10 : 0;

  if (frontSumGo) frontSumGo->sprite = sumGOSprite[leftSum == 9 ? 1 : 0];
  if (backSumGo) backSumGo->sprite = sumGOSprite[rightSum == 9 ? 1 : 0];
  if (frontSumTxt) frontSumTxt->text = std::to_string(leftSum);
  if (backSumTxt) backSumTxt->text = std::to_string(rightSum);
}

void PlayerData::OnClickChangeCard() {
  GameManager* gm = gameManager.get();
  // Only the local player arranges, and only his own tiles.
  if (!gm || !IsMine()) return;
  if (gm->isStageChange && gm->stage != "STE") return;
  if (gm->isPlayAnime || isSubmission || playerBetStatus == "FOL") return;
  // A special hand keeps its arrangement.
  if (!rank.empty() && rank != "HIC") return;
  StartCoroutine(cardMoveAnime());
}

eng::Task PlayerData::cardMoveAnime() {
  if (!gameManager || gameManager->isPlayAnime || isSubmission) co_return;
  gameManager->isPlayAnime = true;
  AnimeFlag flag{gameManager};

  if (CardShown(3)) {
    _standIdx = 1;
    _changeIdx = _changeIdx == 2 ? 3 : 2;
  } else {
    _standIdx = 2;
    _changeIdx = _changeIdx == 0 ? 1 : 0;
  }
  SwapSlots(_standIdx, _changeIdx);
  PlaySwapSound();
  SumCardNum();
  co_await eng::WaitForSeconds(kSwapPause);

  // The higher pair goes on the left.
  if (rightSum > leftSum) {
    SwapSlots(0, 2);
    SwapSlots(1, 3);
    PlaySwapSound();
    SumCardNum();
    co_await eng::WaitForSeconds(kSwapPause);
  }
}

void PlayerData::SwapSlots(int a, int b) {
  std::swap(cardData[a], cardData[b]);
  if (!cardData[a] || !cardData[b]) return;
  eng::GameObject* oa = cardData[a]->gameObject();
  eng::GameObject* ob = cardData[b]->gameObject();
  const eng::Vec3 pa = oa->rect().localPosition;
  const eng::Vec3 pb = ob->rect().localPosition;
  eng::tween::LocalMoveTo(oa, pb, kSwapSeconds);
  eng::tween::LocalMoveTo(ob, pa, kSwapSeconds);
}

void PlayerData::PlaySwapSound() {
  if (UserData::Instance()->fxYN != "Y") return;
  if (auto* audio = gameObject()->GetComponent<eng::AudioSource>())
    audio->PlayOneShot(eng::LoadAudioClip(engine(), "Sounds/InGame/fx_card_shuffle"));
}
