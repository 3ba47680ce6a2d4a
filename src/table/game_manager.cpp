// The table screen's start, its resets and the services it reaches.
#include "table/game_manager.h"

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/scene_find.h"
#include "app/scroll_message.h"
#include "app/sound_manager.h"
#include "app/text_anime.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "net/network_manager.h"
#include "table/table_links.h"

void GameManager::Awake() {
  // Emptied first, so that index n is the picture domino_n even if the list had entries.
  cardSprite.clear();
  for (int i = 0; i < kDominoSprites; ++i)
    cardSprite.push_back(eng::MakeSprite("Image/InGame/domino_" + std::to_string(i), 0, 0));
}

void GameManager::OnEnable() {
  common = CommonFunction::Instance();
  LinkInScene<TableGuide>(engine(), _Guide);
}

void GameManager::Start() {
  UserData* user = UserData::Instance();
  user->startCointAmt = user->chocoAmt;
  if (!shuffleCard.empty() && shuffleCard[0]) shuffleCardPos = shuffleCard[0]->rect().localPosition;

  // The listeners below belong to the buttons, so they hold a reference they can test instead of a
  // bare pointer.
  eng::Ref<GameManager> self(this);
  auto click = [] { SoundManager::Instance()->CommonClickFX(); };
  for (eng::Button* b : {missionBt.get(), HistoryBt.get(), storeBt.get()})
    if (b) b->onClick.AddListener(click);
  // These sit in the drop-down menu, which closes with them.
  for (eng::Button* b : {exitBt.get(), changeBt.get(), tutoBt.get(), standUpBt.get()})
    if (b)
      b->onClick.AddListener([self, click] {
        if (self) self->OnClickMenu();
        click();
      });

  if (!giftBox) giftBox = FindInActiveScene<GiftBox>(engine());
  if (giftBox) {
    // Set before the coroutine starts, so the gift box knows its table while it loads the count.
    giftBox->gameManager = this;
    giftBox->StartCoroutine(giftBox->LoadGiftCount());
  }
  HistoryHeader();
}

// 500 gives 0, 501 and 5000 give 1, and 5001 gives 2. The result stays within the three entries of
// gameRoomSprite, and a cleared stake of 0 takes the first one.
int GameManager::RoomSpriteIdx(int32_t stake) {
  if (stake <= 500) return 0;
  if (stake < 5001) return 1;
  return 2;
}

void GameManager::HistoryHeader() {
  if (gameHistoryTxt)
    gameHistoryTxt->text = "<size=20><color=#ff2525>" +
                           LanguageManager::Instance()->LocalLanguage("S03", "20") +
                           "</color></size>";
}

// Empties both displays, then shows the gauge's parent and hides the amount's.
void GameManager::RoomPotGaugeReset() {
  if (curRoomPotImg) {
    curRoomPotImg->setFillAmount(0);
    if (eng::GameObject* p = curRoomPotImg->gameObject()->parent()) p->SetActive(true);
  }
  if (curRoomPotAmtTxt) {
    curRoomPotAmtTxt->text = "";
    if (eng::GameObject* p = curRoomPotAmtTxt->gameObject()->parent()) p->SetActive(false);
  }
}

// Ends the result coroutine and drops both flags together, so that isResult does not stay set with
// nothing left running to clear it.
void GameManager::StopResult() {
  StopCoroutine(ResultEndGameCor);
  isCorrectResult = isResult = false;
}

// Clears the room's values first and the hand last. The stake is already 0 when ResetGame runs, so
// the stake text and the table picture are drawn for 0.
void GameManager::ResetGameManager() {
  startRoomPotAmt = roomPotTotalAmt = 0;
  roomNo = "";
  size = stake = 0;
  secret = pwd = roomPot = "";
  RoomPotGaugeReset();
  NetworkManager::Instance()->isExitUser = false;
  HistoryHeader();
  if (gameHistoryGo && gameHistoryGo->activeSelf()) gameHistoryGo->SetActive(false);
  // With the result ended here, ResetGame finds isResult false and skips its own result branch.
  if (isResult) StopResult();
  ResetGame();
}

// Returns the hand, the bets and the widgets to their idle state, whatever stage the hand was in.
// Room values such as roomNo and stake stay as they are; clearing those is left to
// ResetGameManager.
void GameManager::ResetGame() {
  if (isResult) {
    if (!textAnime) textAnime = FindInActiveScene<TextAnime>(engine());
    if (textAnime) textAnime->isPrepare = false;
    StopResult();
  }

  raiseCnt = 0;
  stage = "NON";
  // A sit request whose answer is lost with the hand must not keep the player from sitting.
  isMySitRequest = false;
  if (raiseBtGo) raiseBtGo->interactable = true;
  preBetPlayer = curBetPlayer = curBetStartTime = curBetCurTime = 0;
  preBetStatus = "";
  preBetSessionId = 0;
  gameNo = "";
  roomPotGame = "";
  totalBetAmt = 0;
  if (prebetCashTxt) prebetCashTxt->text = "0";
  if (prebetUserImg) prebetUserImg->sprite = prebetDefaultImg;
  raiseCashAmt = preRaiseAmt = myStageBetAmt = 0;

  if (curStakeTxt)
    curStakeTxt->text = "Stake " + CommonFunction::Instance()->NumberonPoint(stake, false);
  if (gameRoomImage) gameRoomImage->sprite = gameRoomSprite[RoomSpriteIdx(stake)];

  isReservation = false;
  preRsvStatus = "NON";
  if (allInActiveGo) allInActiveGo->SetActive(false);
  isEndAllTimer = false;

  // The flag is read here and cleared two lines below, so the order matters. Without it the gauge
  // is left alone, and its progress carries over to the next hand.
  if (_isGetRoomPot) RoomPotGaugeReset();
  if (fmGo) fmGo->SetActive(false);
  _isGetRoomPot = false;

  for (eng::Button* b : {allInBtGo.get(), foldBtGo.get(), callBtGo.get()})
    if (b) b->interactable = true;
  if (auto* betting = LinkInScene<TableBetting>(engine(), bettingControls)) {
    betting->DeActiveBettingState();
    betting->CheckBettingBt(false);
  }
  if (bettingBtGo) bettingBtGo->SetActive(false);
  if (singlePotGo) singlePotGo->SetActive(false);

  // Takes away the pots and then the bet chips, by way of ChipsTableClear.
  if (auto* c = LinkInScene<TableChips>(engine(), chips)) c->AllClear();

  // The stopped coroutine can no longer finish its animation, so the animator is sent back by
  // trigger first.
  if (roomPotWinAnimCoroutine.running()) {
    if (roomPotAnimator) roomPotAnimator->SetTrigger("GoOrigin");
    StopCoroutine(roomPotWinAnimCoroutine);
  }
  roomPotWinAnimCoroutine.reset();

  // Every occupied entry goes back to "NON", which counts as not playing the hand, and its win
  // show is hidden.
  for (const auto& seat : chairPlayers) {
    if (!seat) continue;
    if (seat->winAnimator) seat->winAnimator->SetActive(false);
    seat->playerBetStatus = "NON";
  }

  if (waitNotiTxt) waitNotiTxt->SetActive(false);
  if (waitNotiTxt4NonePlayer) waitNotiTxt4NonePlayer->SetActive(false);
  isPlayTimerSound = false;
  // Seat actions booked for the end of the old hand must not carry over into the next one.
  ClearBookings();
}

// No booked seat is -1, because 0 is a valid seat index.
void GameManager::ClearBookings() {
  standByStandUp = false;
  standBySitDown = -1;
  standByChangeRoom = false;
  standByExitRoom = false;
}

// An index outside the picture list is ignored, so the list never grows here.
void GameManager::ReplaceChairPlayersImg(int playerIdx, eng::SpritePtr picture) {
  if (playerIdx < 0 || playerIdx >= static_cast<int>(chairPlayersImg.size())) return;
  chairPlayersImg[playerIdx] = std::move(picture);
}

// Runs as a coroutine of this controller, so the caller does not wait for the message to finish.
void GameManager::Toast(const std::string& sheet, const std::string& element) {
  StartCoroutine(ScrollMessage::Instance()->ScrollMsg(sheet, element, {}));
}

bool GameManager::Send(int32_t command, const nlohmann::ordered_json& parameter) {
  return NetworkManager::Instance()->dataSerialize(command, parameter);
}
