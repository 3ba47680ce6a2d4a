// Builds the table's tip bubble, rules viewer, particle register and small widgets by code.
#include "table/guide_panel.h"

#include "app/panel_parts.h"
#include "engine/engine.h"
#include "engine/layout_group.h"
#include "engine/scroll_rect.h"
#include "table/card_data.h"
#include "table/guide_game_guide.h"
#include "table/particle_manager.h"
#include "table/rules_rules.h"
#include "table/widget_renderers.h"

namespace {

using panel::Child;

// Key shared by BuildRules and RegisterGameGuideTemplates; the page is found only while both use
// the same string.
constexpr const char* kRulesPage = "Prefabs/InGame/RulesContent";

// Builds one rules page that carries the sprites of every page in both languages.
void BuildRulesPage(eng::GameObject& root) {
  auto* info = root.AddComponent<RulesInfo>();
  info->rulesImg = root.AddComponent<eng::Image>();
  for (int k = 0; k < Rules::kPages; ++k) {
    // Image names count from 1 while the arrays count from 0, so slot 0 holds rules_eng_1.
    const std::string n = std::to_string(k + 1);
    info->rulesEngSprite[k] = eng::MakeSprite("Image/InGame/rules_eng_" + n, 0, 0);
    info->rulesNatSprite[k] = eng::MakeSprite("Image/InGame/rules_nat_" + n, 0, 0);
  }
}

// The component sits on a root that stays active while the gameGuide child starts hidden, so its
// coroutines can run before anything is shown.
void BuildGuide(eng::GameObject& canvas, GameManager* gm) {
  eng::GameObject* root = Child(canvas, "GameGuide");
  auto* guide = root->AddComponent<GameGuide>();
  guide->_GAME = gm;
  guide->gameGuide = Child(*root, "gameGuide", false);
  guide->test = Child(*guide->gameGuide, "test");
  // The button outlives this function, so it holds a reference it can test rather than the bare
  // pointer.
  eng::Ref<GameGuide> self(guide);
  guide->speaker = panel::Button(*guide->test, "speaker", [self] {
                     if (self) self->OnClickGameGuide();
                   })->gameObject();
  guide->background = Child(*guide->test, "background");
  // Zero width is the closed state and matches isStart being false at first; GameGuideOpenCor
  // scales x up to 1.
  guide->background->rect().localScale = {0, 1, 1};
  guide->gameGuideText = panel::PlainLabel(*guide->background, "gameGuideText");
}

// The opening button hangs on the root and stays visible while rulesGo is hidden; the closing one
// is inside rulesGo and goes away with it.
void BuildRules(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "Rules");
  auto* rules = root->AddComponent<Rules>();
  eng::Ref<Rules> self(rules);
  panel::LabelledButton(
      *root, "rulesBt", "rulesBtText",
      [self] {
        if (self) self->OnClickActiveRules();
      },
      "Rules");
  rules->rulesGo = Child(*root, "rulesGo", false);
  // The pages stand one under another in a view the player scrolls.
  eng::GameObject* view = Child(*rules->rulesGo, "rulesView");
  // One object is both the layout group that stacks the pages and the content the scroll view
  // moves, so pages have to be added under it.
  rules->rulesContentTf = Child(*view, "rulesContent");
  rules->rulesContentTf->AddComponent<eng::VerticalLayoutGroup>()->spacing = 12;
  view->AddComponent<eng::ScrollRect>()->content = rules->rulesContentTf;
  rules->rulesContentPrefab = kRulesPage;
  panel::LabelledButton(
      *rules->rulesGo, "rulesCloseBt", "rulesCloseText",
      [self] {
        if (self) self->OnClickDeActiveRules();
      },
      "X");
}

// Each seat's all-in look: a mask over the picture and an all-in mark in place of the cash,
// against the picture's border and the cash label.
void BuildSeatParts(GameManager* gm) {
  // Works on a seat that is already built: it reads the seat's border, info box and cash label.
  // Each is optional, and a missing one leaves the matching AllInRender field unset.
  auto dress = [](eng::GameObject* seatGo) {
    auto* seat = seatGo ? seatGo->GetComponent<PlayerData>() : nullptr;
    if (!seat) return;
    auto* allIn = seatGo->AddComponent<AllInRender>();
    allIn->playerData = seat;
    allIn->allInMask = panel::Picture(*seatGo, "allInMask")->gameObject();
    // The mask and the cash mark below start hidden, so a seat opens with its normal look.
    allIn->allInMask->SetActive(false);
    if (seat->userImgBorder) allIn->border = seat->userImgBorder->gameObject();
    if (seat->playerInfoGo) {
      allIn->allInCashGo = panel::Picture(*seat->playerInfoGo, "allInCashGo")->gameObject();
      allIn->allInCashGo->SetActive(false);
    }
    if (seat->playerCashTxt) allIn->originCashGo = seat->playerCashTxt->gameObject();
  };
  // Seats of both layouts are dressed, because the choice between them is made later, when
  // ActiveChair looks at size.
  for (auto& seat : gm->chair5Go) dress(seat.get());
  for (auto& seat : gm->chair7Go) dress(seat.get());
}

// Creates the small widgets and hands each one the GameManager. That pointer may be null, in which
// case the widgets are still built and cardAnimator gets no tiles.
void BuildWidgets(eng::GameObject& canvas, GameManager* gm) {
  eng::GameObject* root = Child(canvas, "TableWidgets");
  auto* stake =
      panel::Label(*root, "stakeTextRender")->gameObject()->AddComponent<StakeTextRender>();
  stake->gameManager = gm;

  eng::GameObject* badgeHolder = Child(*root, "standByBadge");
  auto* badge = badgeHolder->AddComponent<StandbyImageRenderer>();
  badge->gameManager = gm;
  badge->standByImage = panel::Picture(*badgeHolder, "standByImage");
  // Only the picture is hidden. The holder with the component stays active, so the component can
  // bring the picture back.
  badge->standByImage->gameObject()->SetActive(false);
  // The order fixes the index of each sprite in standBySprites: 0 for exit, 1 for change, 2 for
  // standing up.
  const char* sprites[] = {"standby_exit", "standby_change", "standby_stand"};
  for (int i = 0; i < 3; ++i)
    badge->standBySprites[i] = eng::MakeSprite(std::string("Image/InGame/") + sprites[i], 0, 0);

  eng::GameObject* cards = Child(*root, "cardAnimator");
  auto* shake = cards->AddComponent<CardAnimator>();
  shake->gameManager = gm;
  shake->cardAnim = cards->AddComponent<eng::Animator>();
  // The local player's tiles: those of seat 0 in either layout.
  if (gm)
    for (const eng::Ref<eng::GameObject>& seatGo : {gm->chair5Go[0], gm->chair7Go[0]})
      if (auto* seat = seatGo ? seatGo->GetComponent<PlayerData>() : nullptr)
        for (const auto& tile : seat->cardData)
          if (tile) shake->cardsTransform.emplace_back(tile->gameObject());

  eng::GameObject* wait = Child(*root, "waitText");
  auto* note = wait->AddComponent<WaitText>();
  note->gameManager = gm;
  note->canvasGroup = wait->AddComponent<eng::CanvasGroup>();
  // Starts out invisible through alpha, which keeps the object active and its component running.
  note->canvasGroup->alpha = 0;
}

}  // namespace

// Has to run before a rules page is first created from kRulesPage.
void RegisterGameGuideTemplates(eng::Engine& e) {
  e.prefabs().RegisterDefault(kRulesPage, BuildRulesPage);
}

// Expects the GameManager and its seats to be in the canvas already. Without one the guide, rules
// and widgets are still built, but no seat is dressed and no particle register is linked.
void BuildGameGuidePanel(eng::GameObject& canvas) {
  GameManager* gm = canvas.GetComponentInChildren<GameManager>(true);
  BuildGuide(canvas, gm);
  BuildRules(canvas);
  auto* particles = Child(canvas, "ParticleManager")->AddComponent<ParticleManager>();
  particles->gameManager = gm;
  if (gm) {
    BuildSeatParts(gm);
    // ActiveChair follows this link to call ParticleManagerInit, so it must be set before the
    // seats are activated.
    gm->particleManager = particles;
  }
  BuildWidgets(canvas, gm);
}
