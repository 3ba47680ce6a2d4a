/*
 * Builds the object tree of the free-chips panel, fills the fields of one FreeChip component with
 * it and binds the buttons to that component's methods. The component sits on an outer root; the
 * panel is a hidden child of it, and the wheel a hidden child of the panel. Click handlers hold
 * Refs and test them, since a tap may come after its target has gone. The lobby controller and the
 * modal box are looked up during the build, so they need to exist under the canvas beforehand.
 */
#include "economy/free_chip_panel.h"

#include <string>

#include "app/confirm_box.h"
#include "app/panel_parts.h"
#include "economy/free_chip.h"
#include "engine/audio.h"
#include "lobby/lobby_manager.h"

using panel::Button;
using panel::Child;
using panel::Label;

namespace {

// FreeChip::Start spaces the slots by their number, so 8 puts them 45 degrees apart.
constexpr int kSlots = 8;
// One picture per level, level 1 at index 0; FreeChipInfo keeps the shown picture for a level
// beyond them.
constexpr int kVipLevels = 7;

eng::AudioSource* WheelSound(eng::GameObject& parent, const std::string& name,
                             const std::string& clip) {
  auto* source = Child(parent, name)->AddComponent<eng::AudioSource>();
  source->clip = eng::LoadAudioClip(parent.engine(), clip);
  return source;
}

void BuildWheel(eng::GameObject& panel, FreeChip* fc) {
  const eng::Ref<FreeChip> self(fc);
  eng::GameObject* wheel = Child(panel, "FreeRoulettePanel", false);
  fc->FreeRoulettePanel = wheel;
  // RouletteSpin turns this object, so its children, the money centre and the slots, turn with it.
  // The pointer, buttons and texts hang on the wheel panel and stay still.
  eng::GameObject* base = Child(*wheel, "WheelBase");
  fc->WheelBase = base;
  fc->moneyCenter = Child(*base, "moneyCenter");
  // PlaceSlot takes this as the place of slot 0 and the radius for the others: slot 2, at 90
  // degrees, goes to (150, 0).
  fc->moneyCenter->rect().localPosition = {0, 150, 0};
  for (int i = 0; i < kSlots; ++i) fc->slot.emplace_back(Label(*base, "slot" + std::to_string(i)));
  // The marker over the money centre, where the chosen slot stops; it does not turn.
  panel::Picture(*wheel, "wheelPointer")->raycastTarget = false;
  fc->spinBtn = Button(*wheel, "spinBtn", [self] {
    if (self) self->OnClickRouletteStart();
  });
  panel::Caption(*fc->spinBtn->gameObject(), "spinBtnText", "S02", "200");
  const eng::Ref<eng::GameObject> wheelRef(wheel);
  // Hides the wheel and keeps its amounts. OnClickRouletteStart disables this button, and the
  // landing or the stop enables it again.
  fc->backBt = Button(*wheel, "backBt", [wheelRef] {
    if (wheelRef) wheelRef->SetActive(false);
  });
  fc->myChipText = Label(*wheel, "myChipText");
  fc->myDayCntText = Label(*wheel, "myDayCntText");
  fc->myVipGradeImg = panel::Picture(*wheel, "myVipGradeImg");
  for (int level = 1; level <= kVipLevels; ++level)
    fc->vipGradeSprite.push_back(
        eng::MakeSprite("Image/Lobby/vip_grade_0" + std::to_string(level), 96, 96));
  fc->myVipBonusText = Label(*wheel, "myVipBonusText");
  fc->vipWelcomeText = Label(*wheel, "vipWelcomeText");
  fc->rulletSound[0] = WheelSound(*wheel, "rulletSpinSound", "Sounds/Lobby/fx_roulette_spin");
  fc->rulletSound[1] = WheelSound(*wheel, "rulletEndSound", "Sounds/Lobby/fx_roulette_end");
}

// The roulette result's receive button: it closes the box and refreshes the panel.
void AddReceiveButton(ConfirmBox& box, FreeChip* fc) {
  // A box that already has the button is left alone, so building twice does not bind two handlers.
  if (!box.rulletBg || box.rulletBg->Find("rulletReceiveBt")) return;
  const eng::Ref<ConfirmBox> boxRef(&box);
  const eng::Ref<FreeChip> self(fc);
  eng::Button* receive = Button(*box.rulletBg, "rulletReceiveBt", [boxRef, self] {
    if (boxRef) boxRef->ClosedConfirm();
    if (self) self->ClosedReward();
  });
  // The button carries the box's receive label.
  if (box.rulletReceiveBtText)
    box.rulletReceiveBtText->gameObject()->SetParent(receive->gameObject());
}

}  // namespace

void BuildFreeChipPanel(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "FreeChip");
  // On the root and not on the panel, so that hiding the panel leaves the component's own object
  // active and a turning wheel can still land.
  auto* fc = root->AddComponent<FreeChip>();
  const eng::Ref<FreeChip> self(fc);
  // Turns a FreeChip method into a click handler that does nothing once the component has gone.
  auto bind = [self](void (FreeChip::*f)()) {
    return [self, f] {
      if (self) (self.get()->*f)();
    };
  };
  fc->lobbyManager = canvas.GetComponentInChildren<LobbyManager>(true);
  fc->confirmBox = canvas.GetComponentInChildren<ConfirmBox>(true);

  eng::GameObject* panel = Child(*root, "freeChipGo", false);
  fc->freeChipGo = panel;
  fc->rouletteTitle = Label(*panel, "rouletteTitle");
  fc->rouletteCntTxt = Label(*panel, "rouletteCntTxt");
  fc->minMaxChip = Label(*panel, "minMaxChip");
  fc->rouletteButton = Button(*panel, "rouletteButton", bind(&FreeChip::OnClickRoulette));
  panel::Caption(*fc->rouletteButton->gameObject(), "rouletteButtonText", "S02", "200");
  fc->rouletteIconButton = Button(*panel, "rouletteIconButton", bind(&FreeChip::OnClickRoulette));
  fc->adTitle = Label(*panel, "adTitle");
  fc->adCountTxt = Label(*panel, "adCountTxt");
  fc->adChips = Label(*panel, "adChips");
  fc->adButton = Button(*panel, "adButton", bind(&FreeChip::OnClickShowAd));
  panel::Caption(*fc->adButton->gameObject(), "adButtonText", "S02", "201");
  fc->adIconButton = Button(*panel, "adIconButton", bind(&FreeChip::OnClickShowAd));
  const eng::Ref<eng::GameObject> panelRef(panel);
  Button(*panel, "freeChipCloseBt", [self, panelRef] {
    // The state is cleared first, then the panel hidden; ClosedFreeChips itself hides at most the
    // wheel.
    if (self) self->ClosedFreeChips();
    if (panelRef) panelRef->SetActive(false);
  });
  BuildWheel(*panel, fc);

  if (eng::GameObject* picture = canvas.Find("MainCanvas/freeChipButton"))
    if (!picture->GetComponent<eng::Button>())
      picture->AddComponent<eng::Button>()->onClick.AddBinding(bind(&FreeChip::OpenFreeChips));
  if (fc->confirmBox) AddReceiveButton(*fc->confirmBox, fc);
}
