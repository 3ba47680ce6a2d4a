// A seat's show and reset, its VIP frame and its sit and profile taps.
#include "table/player_data.h"

#include <algorithm>

#include "app/common_function.h"
#include "app/scene_find.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "social/profile_link.h"
#include "table/card_data.h"
#include "table/emot_manager.h"
#include "table/game_manager.h"
#include "table/tiles.h"

namespace {

// For widget references, where the object behind the component is switched; ShowObject does the
// same for plain objects. Both pass over a widget the seat does not have.
template <class W>
void Show(const eng::Ref<W>& w, bool on) {
  if (w) w->gameObject()->SetActive(on);
}

void ShowObject(const eng::Ref<eng::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetText(const eng::Ref<eng::Text>& t, std::string s) {
  if (t) t->text = std::move(s);
}

// The emoticon picker the table keeps, or else the scene's.
EmotManager* Emoticons(GameManager& gm) {
  // The table keeps the picker under another type, so the cast also fails when the link is unset.
  // A picker found in the scene is stored, and later taps skip the search.
  if (auto* e = dynamic_cast<EmotManager*>(gm.emotManager.get())) return e;
  auto* found = FindInActiveScene<EmotManager>(gm.engine());
  if (found) gm.emotManager = found;
  return found;
}

}  // namespace

// An empty seat has session id 0, which must not match a local id that is 0 as well.
bool PlayerData::IsMine() const {
  return sessionId > 0 && sessionId == UserData::Instance()->sessionId;
}

void PlayerData::SettingChair() {
  if (gameManager) gameManager->StartCoroutine(gameManager->ChairAnimationCor(playerChairIdx));
  ShowObject(playerInfoGo, true);
  if (emotBtGo) {
    emotBtGo->gameObject()->SetActive(true);
    // Shown again on every seat move: one listener, not one per show.
    emotBtGo->onClick.RemoveAllListeners();
    // The listener can outlive the seat, so it holds a reference it can test and not the bare
    // pointer.
    eng::Ref<PlayerData> self(this);
    emotBtGo->onClick.AddListener([self] {
      if (!self || !self->gameManager) return;
      if (EmotManager* emot = Emoticons(*self->gameManager))
        emot->OnClickEmotOpen(self->playerChairIdx);
    });
  }
  SetText(playerNickTxt, userNic);
  SetText(playerCashTxt, CommonFunction::Instance()->NumberonPoint(cashAmt, false));
  ShowObject(sitGo, false);
  ShowObject(inviteGo, false);
  vipSpriteConvert(vipLevel);
}

// The order matters: the cash text is drawn from cashAmt as it stood, and the stored amount
// changes only afterwards.
void PlayerData::SettingChair(double originCashAmt) {
  SettingChair();
  cashAmt = originCashAmt;
}

void PlayerData::vipSpriteConvert(int _num) {
  if (!frameImg) return;
  frameImg->gameObject()->SetActive(_num > 1);
  // Level 2 takes frame 0 and level 3 frame 1; with five frames, level 9 gives min(7, 4), the last
  // one. The list must be known not to be empty here, since size() - 1 would wrap around.
  if (_num <= 1 || !gameManager || gameManager->vipFrame.empty()) return;
  // A level beyond the last frame keeps the highest frame there is.
  const size_t idx = std::min<size_t>(std::max(0, _num - 2), gameManager->vipFrame.size() - 1);
  frameImg->sprite = gameManager->vipFrame[idx];
}

void PlayerData::ResetPlayerData() {
  if (!gameManager) return;
  // Goes first, while sessionId still names the leaving player: its last step enables the local
  // player's tile button again, and IsMine would refuse that once the id is 0.
  ResetGamePlayer();

  playerIndex = -1;
  isNOF = false;
  ShowObject(nofGo, false);
  autoBuyInCash = cashAmt = 0;
  playerType = userNic = userImgLink = "";
  sessionId = 0;
  isUser = isPlayEmot = false;
  if (emotGo && emotGo->activeSelf()) emotGo->SetActive(false);
  emotIdx = 0;

  gameManager->StartCoroutine(gameManager->ChairAnimationCor(playerChairIdx));
  if (userImg) userImg->sprite = defaultUserImg;
  SetText(playerNickTxt, "");
  SetText(playerCashTxt, "0");
  if (emotBtGo) {
    // Taken off along with hiding the button, so an emptied seat keeps no tap handler;
    // SettingChair adds a new one for the next player.
    emotBtGo->onClick.RemoveAllListeners();
    emotBtGo->gameObject()->SetActive(false);
  }
  for (const auto* o : {&playerInfoGo, &sitGo, &inviteGo, &winAnimator, &resultChip})
    ShowObject(*o, false);
  if (userImgBorder) userImgBorder->color = {1, 1, 1, 0};
  gameObject()->rect().localScale = {0.9f, 0.9f, 1};
  Show(frameImg, false);

  // A picture still on its way must not land on the emptied seat.
  StopCoroutine(imageLoader);
  imageLoader.reset();
}

// Clears only what belongs to the hand. The session id, nickname and cash stay, so a seat can be
// made ready for another hand with its player still in it.
void PlayerData::ResetGamePlayer() {
  if (!gameManager) return;
  leftSum = rightSum = 0;
  rank = "";
  playerBetStatus = "";
  playerBetAmt = 0;
  SetText(playerBetStatusTxt, "");
  SetText(resultRoomPotTxt, "0");
  isSubmission = false;
  playerTotalBetAmt = playerStageBetAmt = 0;
  playerWinAmt = playerWinDealerAmt = playerGetRoomPotAmt = playerRoomPotAmt = 0;
  rewardChochoAmt = playerGameStartAmt = playerBackPotAmt = 0;
  _changeIdx = 0;
  _standIdx = 2;
  wlCheck = "L";

  // A sprite list too short to hold the back picture gives a null sprite, not a read past its end.
  const eng::SpritePtr back = tiles::kBackIdx < static_cast<int>(gameManager->cardSprite.size())
                                  ? gameManager->cardSprite[tiles::kBackIdx]
                                  : nullptr;
  for (int i = 0; i < 4; ++i) {
    if (eng::Image* face = CardImage(i)) {
      // Takes away the grey that RebuildArrangement puts on a folded player's tiles, which would
      // otherwise carry over into the next hand.
      face->color = {1, 1, 1, 1};
      face->sprite = back;
      face->gameObject()->SetActive(false);
    }
    if (eng::Image* down = CardBack(i)) {
      // Undoes SetFold.
      down->color = {1, 1, 1, 1};
      down->gameObject()->SetActive(false);
    }
  }

  if (frontSumGo) frontSumGo->color = {1, 1, 1, 1};
  if (backSumGo) backSumGo->color = {1, 1, 1, 1};
  for (const auto* o : {&CardBackGo, &cardGo, &sumGoBackground, &playerBetStatusGo})
    ShowObject(*o, false);
  Show(frontSumGo, false);
  Show(backSumGo, false);

  if (timerImg) {
    timerImg->color = {1, 1, 1, 0.5f};
    // The needle is the ring's first child, and a ring laid out without one must not be indexed.
    if (!timerImg->gameObject()->children().empty())
      if (auto* needle = timerImg->gameObject()->children()[0]->GetComponent<eng::Image>())
        needle->color = {1, 1, 1, 1};
    timerImg->setFillAmount(0);
    timerImg->gameObject()->SetActive(false);
  }
  if (timerBgGo) {
    if (auto* bg = timerBgGo->GetComponent<eng::Image>()) {
      bg->color = {5 / 255.0f, 1, 58 / 255.0f, 1};
      bg->setFillAmount(0);
    }
    timerBgGo->SetActive(false);
  }

  Show(userImgBorder, false);
  for (const auto* o : {&rankGo, &wlTxt, &resultPotGo}) ShowObject(*o, false);
  SetText(resultPotTxt, "");
  isFirstWinGroup = isTimeOut = false;

  // Only an empty seat has its picture made transparent, and only the alpha changes; an occupied
  // seat keeps its picture between hands.
  if (sessionId == 0 && userImg) userImg->color.a = 0;
  // RebuildArrangement switches this button off before it submits, so the local player needs it
  // back to arrange his next tiles.
  if (IsMine() && cardGo)
    if (auto* tap = cardGo->GetComponent<eng::Button>()) tap->interactable = true;
}

// Touches the face-down tiles only; a caller that shows the faces greys those itself, as
// RebuildArrangement does.
void PlayerData::SetFold() {
  for (int i = 0; i < 4; ++i)
    if (eng::Image* down = CardBack(i)) down->color = {0.5f, 0.5f, 0.5f, 1};
}

void PlayerData::OnClickSitChair() {
  // The chair index is the seat's place on this screen, and ServerSeatOf turns it into the number
  // SitChair is given.
  if (gameManager) gameManager->SitChair(gameManager->ServerSeatOf(playerChairIdx), false);
}

void PlayerData::OnClickProfile() {
  if (sessionId <= 0) return;
  // Null both when no pop-up is linked and when the linked component is not a ProfileLink; either
  // way the pop-up is looked up and kept for the next tap.
  ProfileLink* link = dynamic_cast<ProfileLink*>(userProfile.get());
  if (!link) {
    ProfilePopup popup = FindProfilePopup(engine());
    userProfile = popup.component;
    link = popup.link;
  }
  // The request runs on the pop-up's component and not on the seat, so it is not tied to the
  // seat's own tasks.
  if (link && userProfile) userProfile->StartCoroutine(link->SeeUserProfile(sessionId, false, ""));
}
