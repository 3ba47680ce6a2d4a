/*
 * Sets up the widgets of a seat and stores them in its PlayerData, and prepares the seat view with
 * its VIP frames. BuildSeatWidgets is the entry for one seat and calls the helpers above it in
 * turn. The picture, pair-value panel, bet bubble and win animator are expected in PlayerData
 * already; where one is null, its part is left out. Many widgets start hidden, for the game to
 * show when needed.
 */
#include "table/seat_panel.h"

#include <string>

#include "app/panel_parts.h"
#include "app/scene_find.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/player_data.h"
#include "table/seat_views.h"

using panel::Child;
using panel::Label;

namespace {

// Frames for VIP levels 2 upward.
constexpr int kVipFrames = 6;
// Where the four tile images sit in their group, left pair first.
constexpr float kTileX[4] = {-66, -22, 22, 66};

void BuildTiles(eng::GameObject& seatGo, PlayerData& seat) {
  // The tap handler outlives this call, so it holds a Ref and does nothing once the seat is gone.
  eng::Ref<PlayerData> self(&seat);
  eng::Button* group = panel::Button(seatGo, "cardGo", [self] {
    if (self) self->OnClickChangeCard();
  });
  seat.cardGo = group->gameObject();
  seat.cardGo->SetActive(false);
  // Tile i is cardData[i], so 0 and 1 are the left pair and 2 and 3 the right one. The group and
  // the faces start hidden, and a face is seen only when both it and the group are switched on.
  for (int i = 0; i < 4; ++i) {
    eng::Image* face = panel::Picture(*seat.cardGo, "card" + std::to_string(i));
    face->gameObject()->rect().localPosition = {kTileX[i], 0, 0};
    face->gameObject()->SetActive(false);
    seat.cardData[i] = face->gameObject()->AddComponent<CardData>();
  }
  seat.CardBackGo = Child(seatGo, "CardBackGo", false);
  for (int i = 0; i < 4; ++i) {
    eng::Image* back = panel::Picture(*seat.CardBackGo, "cardBack" + std::to_string(i));
    back->sprite = eng::MakeSprite("Image/InGame/domino_28", 0, 0);
    // Half the spacing of the faces puts the backs at -33, -11, 11 and 33.
    back->gameObject()->rect().localPosition = {kTileX[i] / 2, 0, 0};
    back->gameObject()->SetActive(false);
  }
}

// Needs sumGoBackground to be set, which BuildSeatWidgets checks before the call.
void BuildPairValues(PlayerData& seat) {
  eng::GameObject& panelGo = *seat.sumGoBackground;
  seat.sumGOSprite = {eng::MakeSprite("Image/InGame/sum_badge", 48, 48),
                      eng::MakeSprite("Image/InGame/sum_badge_nine", 48, 48)};
  seat.frontSumGo = panel::Picture(panelGo, "frontSumGo");
  seat.frontSumTxt = Label(*seat.frontSumGo->gameObject(), "frontSumTxt", "0");
  seat.backSumGo = panel::Picture(panelGo, "backSumGo");
  seat.backSumTxt = Label(*seat.backSumGo->gameObject(), "backSumTxt", "0");
  seat.frontSumGo->gameObject()->SetActive(false);
  seat.backSumGo->gameObject()->SetActive(false);
}

void BuildResult(eng::GameObject& seatGo, PlayerData& seat) {
  seat.rankGo = Child(seatGo, "rankGo", false);
  seat.rankTxt = panel::Picture(*seat.rankGo, "rankTxt");
  seat.wl_Effect = Child(seatGo, "wl_Effect");
  for (const char* name : {"winEffect", "loseEffect"})
    Child(*seat.wl_Effect, name)->AddComponent<eng::ParticleSystem>();
  seat.wlTxt = Child(seatGo, "wlTxt", false);
  Label(*seat.wlTxt, "wlTxtText");
  seat.resultPotGo = Child(seatGo, "resultPotGo", false);
  seat.resultPotTxt = Label(*seat.resultPotGo, "resultPotTxt");
  seat.resultRoomPotGo = Child(seatGo, "resultRoomPotGo", false);
  seat.resultRoomPotTxt = Label(*seat.resultRoomPotGo, "resultRoomPotTxt", "0");
  seat.resultChip = Child(seatGo, "resultChip", false);
  Label(*seat.resultChip, "resultChipTxt");
  seat.levelUpAnim = Child(seatGo, "levelUpAnim", false);
  seat.levelUpAnim->AddComponent<eng::Animator>();
  // The win widgets hang on the win animator's object, so a seat without one ends here with its
  // other result widgets complete.
  if (!seat.winAnimator) return;
  eng::GameObject& win = *seat.winAnimator;
  win.AddComponent<eng::Animator>();
  // English stands at index 0 and the national text at index 1.
  seat.winAnimatorText = {Child(win, "winAnimatorTextEng", false),
                          Child(win, "winAnimatorTextNat", false)};
  seat.vipWinAnimator = Child(win, "vipWinAnimator", false);
}

void BuildBetBubble(PlayerData& seat) {
  eng::GameObject& bubble = *seat.playerBetStatusGo;
  seat.playerBetStatusImg = panel::Picture(bubble, "playerBetStatusImg");
  seat.playerBetStatusTxt = Label(bubble, "playerBetStatusTxt");
  // In a list that starts empty the order fixes the indexes: fold 0, call 1, raise 2, allin 3,
  // check 4. A new picture belongs at the end, or the later ones shift.
  for (const char* name : {"fold", "call", "raise", "allin", "check"})
    seat.playerBetStatusSprite.push_back(
        eng::MakeSprite(std::string("Image/InGame/bet_status_") + name, 0, 0));
}

}  // namespace

void BuildSeatWidgets(eng::GameObject& seatGo, PlayerData& seat) {
  eng::Ref<PlayerData> self(&seat);
  seatGo.AddComponent<eng::AudioSource>();
  if (seat.userImg)
    seat.userImg->gameObject()->AddComponent<eng::Button>()->onClick.AddBinding([self] {
      if (self) self->OnClickProfile();
    });
  seat.frameImg = panel::Picture(seatGo, "frameImg");
  seat.frameImg->gameObject()->SetActive(false);

  seat.playerInfoGo = Child(seatGo, "playerInfoGo", false);
  seat.playerNickTxt = panel::PlainLabel(*seat.playerInfoGo, "playerNickTxt");
  seat.playerCashTxt = Label(*seat.playerInfoGo, "playerCashTxt", "0");
  seat.inviteGo = Child(seatGo, "inviteGo", false);
  seat.nofGo = Child(seatGo, "nofGo", false);
  seat.emotBtGo = panel::Button(seatGo, "emotBtGo");
  seat.emotBtGo->gameObject()->SetActive(false);

  seat.timerImg = panel::Picture(seatGo, "timerImg");
  panel::Picture(*seat.timerImg->gameObject(), "timerNeedle");
  seat.timerImg->gameObject()->SetActive(false);
  seat.timerBgGo = panel::Picture(seatGo, "timerBgGo")->gameObject();
  seat.timerBgGo->SetActive(false);

  BuildTiles(seatGo, seat);
  if (seat.sumGoBackground) BuildPairValues(seat);
  BuildResult(seatGo, seat);
  if (seat.playerBetStatusGo) BuildBetBubble(seat);
}

void BuildSeatViewPanel(eng::GameObject& canvas) {
  auto* views = Child(canvas, "SeatView")->AddComponent<SeatViews>();
  GameManager* gm = canvas.GetComponentInChildren<GameManager>(true);
  views->gameManager = gm;
  // The frames live in the controller, so without one only the seat view is set up; SeatViews then
  // looks for the controller itself when needed.
  if (!gm) return;
  // Cleared first so that a second build does not append another set.
  gm->vipFrame.clear();
  // Levels 2 to 7 fill entries 0 to 5, so a level's frame sits at level minus 2.
  for (int level = 2; level < 2 + kVipFrames; ++level)
    gm->vipFrame.push_back(
        eng::MakeSprite("Image/InGame/vip_frame_" + std::to_string(level), 0, 0));
}
