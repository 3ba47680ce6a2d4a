#pragma once
// The table controller: the room, the hand in progress, the turn and booked bets, the room pot
// and its mission, the gate flags that keep table animations and server events in order, the
// player's booked seat actions near a hand's end, and the seats. The table message handlers
// write its state and call its operations; the table's buttons reach it through the handlers
// below.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/slider.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "net/net_links.h"
#include "net/table_seat_pictures.h"
#include "social/gift_box.h"
#include "table/player_data.h"

class CommonFunction;
class FreeChip;
class TextAnime;

class GameManager : public eng::Component,
                    public TableLink,
                    public TableSeatPictures,
                    public GiftBoxTable {
 public:
  // The seat actions that can wait for a hand's end.
  static constexpr float kSitStandWindowSeconds = 3.5f;
  static constexpr float kLeaveWindowSeconds = 4.0f;
  static constexpr float kMenuSlide = 378;
  static constexpr double kMenuSeconds = 0.15;
  static constexpr double kChairSeconds = 0.3;
  static constexpr int kDominoSprites = 29;  // 28 faces, then the back

  // Services and companions.
  eng::Ref<CommonFunction> common;
  eng::Ref<eng::Component> particleManager;  // implements TableParticles
  eng::Ref<TextAnime> textAnime;
  eng::Ref<eng::Component> emotManager;
  eng::Ref<GiftBox> giftBox;
  eng::Ref<FreeChip> freeChip;               // the table's free-chips panel
  eng::Ref<eng::Component> _Guide;           // implements TableGuide
  eng::Ref<eng::Component> bettingControls;  // implements TableBetting
  eng::Ref<eng::Component> chips;            // implements TableChips
  eng::Ref<eng::Component> seatView;         // implements SeatView

  // Room.
  std::string roomNo;
  int32_t size = 0;
  int32_t stake = 0;
  std::string secret;
  std::string pwd;
  std::string roomPot;

  // Seats.
  std::vector<eng::Ref<PlayerData>> chairPlayers;
  std::vector<eng::SpritePtr> chairPlayersImg;
  std::array<eng::Ref<eng::GameObject>, 5> chair5Go;
  std::array<eng::Ref<eng::GameObject>, 7> chair7Go;
  std::array<eng::Vec2, 5> chair5Position{};
  std::array<eng::Vec2, 7> chair7Position{};
  std::vector<eng::SpritePtr> vipFrame;
  std::vector<eng::SpritePtr> rankSprite;
  std::vector<eng::SpritePtr> cardSprite;

  // Hand in progress.
  std::string stage;
  std::string tmpStage;
  std::string gameNo;
  std::string cardRecieveGameNo;
  double totalBetAmt = 0;
  int64_t curBetPlayer = 0;
  int64_t curBetStartTime = 0;
  int64_t curBetCurTime = 0;
  int64_t preBetPlayer = 0;
  double preRaiseAmt = 0;
  double myStageBetAmt = 0;
  std::string preBetStatus;
  double preBetSessionId = 0;
  int32_t raiseCnt = 0;
  double raiseCashAmt = 0;
  double _preRaiseCashAmt = 0;
  int64_t preEndTime = 0;
  int64_t preEndCurTime = 0;
  float waitTimeforSTE = 0;

  // Turn, booked bet and timer.
  bool isMyTurn = false;
  bool isReservation = false;
  std::string preRsvStatus = "NON";
  double reservationAmt = 0;
  eng::TaskHandle reservationCor;
  eng::TaskHandle startTimerCor;
  eng::Tween _timerColorTween;
  eng::Tween _timerChildColorTween;
  eng::Tween _timerBgColorTween;
  bool isEndAllTimer = false;
  bool isPlayTimerSound = false;

  // Gate flags.
  bool isStageChange = false;
  bool isPlayAnime = false;
  bool isMySitRequest = false;
  bool isMySit = false;
  bool isMyStand = false;
  bool isResult = false;
  bool isCorrectResult = false;
  eng::TaskHandle ResultEndGameCor;
  bool isLevelup = false;
  bool isRoomChanging = false;
  bool isChangeRoom = false;
  bool isExitRoom = false;

  // Standby bookings.
  bool standByStandUp = false;
  int32_t standBySitDown = -1;
  bool standByChangeRoom = false;
  bool standByExitRoom = false;

  // Room pot.
  std::string roomPotGame;
  std::string roomPotProg;
  double startRoomPotAmt = 0;
  double roomPotTotalAmt = 0;
  std::string rpm_Type;
  std::string rpm_gubun;
  int32_t rpm_value = 0;
  bool _isGetRoomPot = false;
  eng::TaskHandle roomPotWinAnimCoroutine;
  std::vector<std::string> coin_rankList;
  std::vector<int64_t> coin_chocoAmt;

  // History.
  eng::Ref<eng::GameObject> gameHistoryGo;
  eng::Ref<eng::Text> gameHistoryTxt;
  eng::Ref<eng::GameObject> gameHistoryContent;

  // Menus.
  std::array<eng::Ref<eng::Button>, 3> menuButton;
  eng::Ref<eng::GameObject> menuBar;
  bool _isMenuOpen = false;
  bool _isMenuAnime = false;
  std::vector<eng::Ref<eng::Button>> storeMenuButton;
  eng::Ref<eng::GameObject> storeMenuBar;
  bool _isStoreMenuOpen = false;
  bool _isStoreMenuAnime = false;
  eng::Ref<eng::Text> storeBtText;
  eng::Ref<eng::Text> chipBoxBtText;
  eng::Ref<eng::Text> freeChipBtText;

  // Widgets by role.
  eng::Ref<eng::Image> tableImg;
  eng::Ref<eng::Image> gameRoomImage;
  std::array<eng::SpritePtr, 3> gameRoomSprite;
  eng::Ref<eng::Text> curStakeTxt;
  eng::Ref<eng::Image> curRoomPotImg;
  eng::Ref<eng::Text> curRoomPotAmtTxt;
  eng::Ref<eng::Text> singleAllPotTxt;
  eng::Ref<eng::GameObject> singlePotGo;
  eng::Ref<eng::GameObject> bettingBtGo;
  eng::Ref<eng::Button> callBtGo;
  eng::Ref<eng::Button> raiseBtGo;
  eng::Ref<eng::Button> allInBtGo;
  eng::Ref<eng::GameObject> allInActiveGo;
  eng::Ref<eng::Button> foldBtGo;
  eng::Ref<eng::GameObject> callActiveGo;
  eng::Ref<eng::GameObject> raiseActiveGo;
  eng::Ref<eng::GameObject> raiseObjGo;
  eng::Ref<eng::Button> raiseBaseBt;
  eng::Ref<eng::Text> raiseBaseTxt;
  eng::Ref<eng::Slider> raiseScrollbar;
  eng::Ref<eng::Text> raiseBtText;
  eng::Ref<eng::Text> raiseMyBetText;
  // The four multiple buttons: x99 (all chips), x5, x3 and x2.
  std::array<eng::Ref<eng::Image>, 4> raiseMultipleBtImg;
  eng::Ref<eng::GameObject> foldActiveGo;
  eng::Ref<eng::GameObject> fmGo;
  eng::Ref<eng::Text> fmTitle;
  eng::Ref<eng::Text> fmTimeCnt;
  std::vector<eng::Ref<eng::GameObject>> shuffleCard;
  eng::Vec3 shuffleCardPos;
  eng::Ref<eng::GameObject> shuffleDealerCardGo;
  eng::Ref<eng::Button> exitBt;
  eng::Ref<eng::Button> changeBt;
  eng::Ref<eng::Button> storeBt;
  eng::Ref<eng::Button> missionBt;
  eng::Ref<eng::Button> tutoBt;
  eng::Ref<eng::Button> HistoryBt;
  eng::Ref<eng::Button> standUpBt;
  eng::Ref<eng::GameObject> rpMissionGo;
  eng::Ref<eng::Text> rpMissionTxt;
  eng::Ref<eng::Image> rpMissionWin;
  std::vector<eng::SpritePtr> rpMissionWinSprites;
  eng::Ref<eng::Text> rpTotalAmtTxt;
  eng::Ref<eng::Text> prebetCashTxt;
  eng::Ref<eng::Image> prebetUserImg;
  eng::SpritePtr prebetDefaultImg;
  eng::Ref<eng::GameObject> exitRoomGo;
  eng::Ref<eng::Text> exitRoomTxt;
  eng::Ref<eng::Button> exitOKbt;
  eng::Ref<eng::Button> exitCancelBt;
  eng::Ref<eng::GameObject> waitNotiTxt;
  eng::Ref<eng::GameObject> waitNotiTxt4NonePlayer;
  eng::Ref<eng::Animator> sixDevilAnimator;
  eng::Ref<eng::GameObject> playerChair;
  eng::Ref<eng::Animator> roomPotAnimator;
  std::string chipPrefab;  // template path of one chip
  DuplicateDialog duplicate;
  // Choco-coin panel.
  std::vector<eng::Ref<eng::Text>> rpRankText;
  std::vector<eng::Ref<eng::Text>> rpCoinText;
  eng::Ref<eng::Text> myRpCoinText;
  eng::Ref<eng::GameObject> rpPanel;
  eng::Ref<eng::Button> rpBt;
  eng::Ref<eng::Text> rpBtText;
  eng::Ref<eng::Text> rpBottomText;
  eng::Ref<eng::GameObject> myChocoChipGo;
  eng::Ref<eng::GameObject> myRewardChocoAmtGo;
  eng::Ref<eng::Text> myRewardChocoAmtTxt;

  // Screen hooks.
  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Room and hand.
  void ResetGameManager();
  void ResetGame();
  // The table picture of a stake: 0 up to 500, 1 up to 5000, else 2.
  static int RoomSpriteIdx(int32_t stake);

  // Seats.
  void ActiveChair();
  eng::Task MoveChairPosition(int _idx);
  eng::Task ResetChairPosition();
  eng::Task StandUpChair();
  eng::Task ChairAnimationCor(int _idx);
  // The local player sits at screen seat 0.
  bool IsMySeated() const;
  // The server seat of display seat `displaySeat`: turned back round the local player while
  // he is seated; a spectator's display seats are the server seats.
  int ServerSeatOf(int displaySeat) const;
  PlayerData* Seat(int idx) const;

  // Buttons.
  void InGameBtActive(bool _active);
  void CheckChangeRoomBt(bool _isEnoughCash);

  // Seat actions and leaving.
  void SitChair(int _playerIdx, bool isFin);
  void OnClickStandUpChair();
  void StandChair();
  void OnClickExitRoom(const std::string& _type);
  void OnClickChangeRoom();
  void OnClickExitRoom();
  void ExitRoom();
  eng::Task PlayerTypeChange();
  void ReciveGameStartMessage();

  // Emoticons: to a seated player (the player himself included), through request 1012.
  void SendEmot(int _emotIdx, int64_t _toSessionId);
  eng::Task sendEmotPlay(int _emotIdx, int64_t _toSessionId);
  void SendMyMessage(const std::string& _message);

  // Menus.
  void OnClickMenu();
  eng::Task MenuOpen();
  void OnClickShopMenu();
  eng::Task ShopMenuOpen();

  // TableLink.
  std::string RoomNo() const override { return roomNo; }
  bool IsChangeRoom() const override { return isChangeRoom; }
  void ChangeRoom() override;
  void SetStage(std::string s) override { stage = std::move(s); }
  void KeepStageBeforeDrop() override { tmpStage = stage; }
  void ClearRoomChanging() override { isRoomChanging = false; }
  bool IsResult() const override { return isResult; }
  DuplicateDialog GetDuplicateDialog() override { return duplicate; }
  // TableSeatPictures.
  void ReplaceChairPlayersImg(int playerIdx, eng::SpritePtr picture) override;
  // GiftBoxTable.
  eng::Text* RpBtText() override { return rpBtText.get(); }

  // Betting controls and turn timer.
  eng::Ref<eng::Component> betChips;  // implements TableBetChips
  void OnClickTurnBet(std::string _betStatus);
  void OnClickBetButton(std::string _betStatus);
  void BettingBt(std::string _betStatus);
  void Betting(std::string _betStatus);
  void OnClickRaiseAmt(double _betCash);
  // True when the bet went out; a bet that could not be sent changes nothing.
  bool SendBetting(std::string _betStatus, double _betAmt);
  void SubBetting(int64_t _subBetSessionId, std::string _betStatus);
  void OnClickRaiseMultiple(int _multiple);
  void OnClickRaiseBt(int _multiple);
  void OnScrollBarRaiseAmt(float _scrollValue);
  void OnClickCloseRaiseGo();
  void RaiseBtDeActive();
  eng::Task ReservationCor(std::string _status);
  void ActiveBettingState(std::string _betStatus);
  void DeActiveBettingState();
  void CheckBettingBt(bool _allInActive);
  void BetButtonUpdate(bool _isMyTurn);
  bool isRaiseOrCall();
  void CheckAllInState();
  void DeActiveBetStatusTxt();
  void BettingSound(std::string _betStatus);
  void StartTimer(int _idx, float _time);
  eng::Task TimerAnime(int _idx, float _time);
  void EndTimer(int _idx);
  eng::Task EndAllTimer();
  void TimerSetAtLast(int i, float _waitTime);
  // What the local player must add to call: GetCallAmt() less seat 0's total bet.
  double CallDiff() const;
  // The Raise button on the local player's turn; `secondSet` picks the opening amount.
  void RaisePanelTap(bool secondSet);

 private:
  // The hand-ending windows in which a seat action is booked instead of sent.
  bool InSitStandWindow() const;
  bool InLeaveWindow() const;
  void ClearBookings();
  void BookStandUp();
  void BookLeave(const std::string& _type);
  // The local player plays the running hand (seated, not folded, neither "NON" nor "WAT").
  bool IsMyHandInPlay() const;
  void OpenExitConfirm(const std::string& element, std::function<void()> onOk);
  void StopResult();
  void Toast(const std::string& sheet, const std::string& element);
  // True when the frame went out.
  bool Send(int32_t command, const nlohmann::ordered_json& parameter);
  void HistoryHeader();
  void RoomPotGaugeReset();
};
