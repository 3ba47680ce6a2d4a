/*
 * Sets up the widgets that RoomPotChoco drives and stores them in the controller's fields, then
 * ties the button's click to the component. It needs the GameManager object on the canvas and does
 * nothing without it. The mission box, the pot animator and the button must have been stored in
 * the controller before, as the parts that hang on them are skipped otherwise.
 */
#include "table/room_pot_choco_panel.h"

#include "app/panel_parts.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "table/game_manager.h"
#include "table/room_pot_choco.h"

using panel::Child;
using panel::Label;

namespace {

// The choco table's rows, each label named after its hand-rank code.
constexpr const char* kRankRows[] = {"DOS", "BIS", "SMS", "TWS", "SDS", "HIC"};

}  // namespace

void BuildRoomPotChocoPanel(eng::GameObject& canvas) {
  eng::GameObject* root = canvas.FindDeep("GameManager");
  auto* gm = root ? root->GetComponent<GameManager>() : nullptr;
  if (!gm) return;
  auto* rp = Child(*root, "RoomPotChoco")->AddComponent<RoomPotChoco>();
  rp->gameManager = gm;
  eng::Ref<RoomPotChoco> self(rp);

  if (gm->rpMissionGo) {
    gm->rpMissionTxt = Label(*gm->rpMissionGo, "rpMissionTxt");
    gm->rpMissionWin = panel::Picture(*gm->rpMissionGo, "rpMissionWin");
    gm->rpMissionWin->gameObject()->SetActive(false);
    gm->rpTotalAmtTxt = Label(*gm->rpMissionGo, "rpTotalAmtTxt");
  }
  // English first, as RPMissionConverter picks by index.
  gm->rpMissionWinSprites = {eng::MakeSprite("Image/InGame/rp_mission_win_eng", 0, 0),
                             eng::MakeSprite("Image/InGame/rp_mission_win", 0, 0)};
  if (gm->roomPotAnimator) {
    // StartRoomPotWinAnimation finds both objects by these names.
    eng::GameObject* win = Child(*gm->roomPotAnimator->gameObject(), "RoomPotWinText");
    Child(*win, "RoomPotResult", false);
  }
  if (gm->rpBt) {
    gm->rpBt->onClick.AddBinding([self] {
      if (self) self->OnClickRpCoin();
    });
    eng::GameObject* chip = Child(*gm->rpBt->gameObject(), "myChocoChipGo", false);
    // FlyReward takes the particle system from the chip's child 0, so nothing may be added ahead
    // of it.
    Child(*chip, "particle")->AddComponent<eng::ParticleSystem>();
    gm->myChocoChipGo = chip;
  }
  eng::GameObject* reward = Child(*root, "myRewardChocoAmtGo", false);
  gm->myRewardChocoAmtGo = reward;
  gm->myRewardChocoAmtTxt = Label(*reward, "myRewardChocoAmtTxt");

  eng::GameObject* table = Child(*root, "rpPanel", false);
  gm->rpPanel = table;
  for (const char* rank : kRankRows) {
    eng::GameObject* row = Child(*table, std::string("row") + rank);
    // Index k must mean the same row in both lists. TakeChocoMission checks the server's k-th rank
    // against the k-th label's name, so a new order here must match the server's.
    gm->rpRankText.emplace_back(Label(*row, rank));
    gm->rpCoinText.emplace_back(Label(*row, "rpCoinText"));
  }
  gm->myRpCoinText = Label(*table, "myRpCoinText");
  gm->rpBottomText = Label(*table, "rpBottomText");
  // The table stays open over the seats until the player closes it.
  eng::Ref<eng::GameObject> shown(table);
  panel::LabelledButton(
      *table, "rpCloseBt", "rpCloseText",
      [shown] {
        if (shown) shown->SetActive(false);
      },
      "X");
}
