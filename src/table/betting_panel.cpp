/*
 * Fits out an existing table screen with bet button labels and actions, highlight objects, the
 * raise panel and the seats' timer rings, and stores most of the new widgets in GameManager.
 * BuildBettingPanel calls the builders in turn and finally adds a BettingControls object, whose
 * methods pass calls on to that same controller. The controller and its bettingBtGo must already
 * exist, otherwise nothing is built.
 */
#include "table/betting_panel.h"

#include <array>
#include <string>

#include "app/panel_parts.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "table/game_manager.h"
#include "table/player_data.h"

using panel::Child;
using panel::Label;

void BettingControls::DeActiveBettingState() {
  if (gameManager) gameManager->DeActiveBettingState();
}

void BettingControls::CheckBettingBt(bool _active) {
  if (gameManager) gameManager->CheckBettingBt(_active);
}

eng::Task BettingControls::EndAllTimer() {
  // Without a controller the task ends at once, so a caller waiting on it is not held up.
  if (GameManager* gm = gameManager.get()) co_await gm->EndAllTimer();
}

namespace {

// A seat's turn ring over its background, both empty; the ring's first child is the needle.
void BuildSeatTimer(eng::GameObject* seatGo) {
  auto* seat = seatGo ? seatGo->GetComponent<PlayerData>() : nullptr;
  // A set timerImg marks a seat as done, so a seat found in both chair lists gets one ring, not
  // two.
  if (!seat || seat->timerImg) return;
  eng::GameObject* bg = Child(*seatGo, "timerBgGo", false);
  auto* bgImg = bg->AddComponent<eng::Image>();
  // Colour channels run from 0 to 1, so 5 of 255 becomes about 0.02 and 58 of 255 about 0.23.
  bgImg->color = {5 / 255.0f, 1, 58 / 255.0f, 1};
  bgImg->setFillAmount(0);
  seat->timerBgGo = bg;
  eng::GameObject* ring = Child(*seatGo, "timerImg", false);
  auto* ringImg = ring->AddComponent<eng::Image>();
  ringImg->color = {1, 1, 1, 0.5f};
  ringImg->setFillAmount(0);
  seat->timerImg = ringImg;
  panel::Picture(*ring, "timerNeedle");
}

void BuildBar(eng::GameObject& bets, GameManager* gm) {
  // Click handlers hold a checked reference instead of the raw pointer; a click after the
  // controller is gone does nothing.
  eng::Ref<GameManager> self(gm);
  // Makes a click handler for one status code. The code is copied into a string that the handler
  // owns.
  auto bet = [self](const char* status) {
    return [self, s = std::string(status)] {
      if (self) self->OnClickBetButton(s);
    };
  };
  if (gm->callBtGo) {
    eng::GameObject& call = *gm->callBtGo->gameObject();
    panel::Picture(call, "callBtIcon");
    Label(call, "callBtText", "Check");
    gm->callBtGo->onClick.AddBinding(bet("CAL"));
  }
  if (gm->raiseBtGo) {
    gm->raiseBtText = Label(*gm->raiseBtGo->gameObject(), "raiseBtText", "Raise");
    gm->raiseBtGo->onClick.AddBinding(bet("RAI"));
  }
  if (gm->foldBtGo) {
    Label(*gm->foldBtGo->gameObject(), "foldBtText", "Fold");
    gm->foldBtGo->onClick.AddBinding(bet("FOL"));
  }
  if (gm->allInBtGo) {
    Label(*gm->allInBtGo->gameObject(), "allInBtText", "All In");
    gm->allInBtGo->onClick.AddBinding(bet("ALL"));
  }
  gm->foldActiveGo = Child(bets, "foldActiveGo", false);
  gm->callActiveGo = Child(bets, "callActiveGo", false);
  gm->raiseActiveGo = Child(bets, "raiseActiveGo", false);
  // An all-in highlight the controller already has is kept; the other three are always created
  // here.
  if (!gm->allInActiveGo) gm->allInActiveGo = Child(bets, "allInActiveGo", false);
}

void BuildRaisePanel(eng::GameObject& bets, GameManager* gm) {
  eng::Ref<GameManager> self(gm);
  eng::GameObject* panelGo = Child(bets, "raiseObjGo", false);
  gm->raiseObjGo = panelGo;
  eng::GameObject* bar = Child(*panelGo, "raiseScrollbar");
  bar->AddComponent<eng::Image>()->setFillAmount(0);
  gm->raiseScrollbar = bar->AddComponent<eng::Slider>();
  gm->raiseMyBetText = Label(*panelGo, "raiseMyBetText");
  // Entry order of the images: x99, x5, x3, x2.
  constexpr std::array<int, 4> kMultiples{99, 5, 3, 2};
  // The position in kMultiples is also the slot in raiseMultipleBtImg, so reordering the list
  // moves the pictures. For i = 1, m is 5: the button is "raiseX5Bt", its label "x5", its slot 1.
  // The 99 entry reads "Max" but still passes 99 to the controller.
  for (size_t i = 0; i < kMultiples.size(); ++i) {
    const int m = kMultiples[i];
    const std::string name = "raiseX" + std::to_string(m) + "Bt";
    eng::Button* b = panel::LabelledButton(
        *panelGo, name, name + "Text",
        [self, m] {
          if (self) self->OnClickRaiseMultiple(m);
        },
        m == 99 ? "Max" : "x" + std::to_string(m));
    gm->raiseMultipleBtImg[i] = b->gameObject()->GetComponent<eng::Image>();
  }
  panel::LabelledButton(
      *panelGo, "raiseCloseBt", "raiseCloseText",
      [self] {
        if (self) self->OnClickCloseRaiseGo();
      },
      "X");
}

}  // namespace

void BuildBettingPanel(eng::GameObject& canvas) {
  auto* gm = canvas.GetComponentInChildren<GameManager>(true);
  if (!gm || !gm->bettingBtGo) return;
  BuildBar(*gm->bettingBtGo, gm);
  BuildRaisePanel(*gm->bettingBtGo, gm);
  // Both seating layouts get rings, whichever one is in use.
  for (const auto& seat : gm->chair5Go) BuildSeatTimer(seat.get());
  for (const auto& seat : gm->chair7Go) BuildSeatTimer(seat.get());
  // Its own object after the table's: the controller finds it when it first needs it.
  auto* controls = Child(canvas, "BettingControls")->AddComponent<BettingControls>();
  // Until this is set, the forwarding methods find no controller and do nothing.
  controls->gameManager = gm;
}
