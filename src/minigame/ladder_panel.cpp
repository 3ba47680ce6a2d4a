/*
 * Builds the mini-game's object tree under a canvas and hands its widgets to the LadderGame
 * component that runs the rounds. BuildLadderPanel registers the list-row templates first, because
 * the two lists name them, then makes the root with the lobby button and fills a hidden panel
 * section by section through the Build helpers. Clicks travel back to the component through a Ref
 * that each handler tests. Names, positions, clip lengths and effect durations set here are read
 * again by the code that plays a round, so they have to change together.
 */
#include "minigame/ladder_panel.h"

#include <string>

#include "app/confirm_box.h"
#include "app/panel_parts.h"
#include "lobby/lobby_manager.h"
#include "minigame/ladder_game.h"
#include "minigame/ladder_rows.h"

using panel::Child;
using panel::Label;

namespace {

constexpr const char* kHistoryRow = "Prefabs/Lobby/MGHistoryInfo";
constexpr const char* kRankingRow = "Prefabs/Lobby/MGRankingInfo";
// LadderStart waits for the clip's length before the outcome is shown, so the crossing events at
// 0.8 and 1.8 seconds have to fall inside this time.
constexpr float kLadderClipSeconds = 3;

void BuildHistoryRow(eng::GameObject& root) {
  root.rect().sizeDelta = {200, 60};
  auto* row = root.AddComponent<MGHistoryInfo>();
  row->hisText = Label(root, "hisText");
  row->winGroup = panel::Picture(root, "winGroup");
  // The order matters: MGHistoryInfo::ScrollCellIndex takes index 0 for a win by "L" and index 1
  // otherwise.
  row->sprites = {eng::MakeSprite("Image/Lobby/MiniGame/his_left", 48, 48),
                  eng::MakeSprite("Image/Lobby/MiniGame/his_right", 48, 48)};
}

void BuildRankingRow(eng::GameObject& root) {
  root.rect().sizeDelta = {400, 80};
  auto* row = root.AddComponent<MGRankingInfo>();
  row->profile = panel::Picture(root, "profile");
  row->rankText = Label(root, "rankText");
  row->nickText = panel::PlainLabel(root, "nickText");
  row->cashText = Label(root, "cashText");
  row->rankIcon = panel::Picture(root, "rankIcon");
  // Slot i holds the picture of rank i + 1, so rank_01 goes to slot 0 and rank_03 to slot 2.
  // MGRankingInfo::ScrollCellIndex reads it back with rank - 1.
  for (size_t i = 0; i < row->rnakSprite.size(); ++i)
    row->rnakSprite[i] =
        eng::MakeSprite("Image/Lobby/MiniGame/rank_0" + std::to_string(i + 1), 48, 48);
}

// The new list has no row count yet; MGHistory and MGRanking set totalCount and refresh it once
// they have entries.
eng::RecyclingList* List(eng::GameObject& parent, const std::string& name, const char* row) {
  eng::GameObject* view = Child(parent, name);
  view->rect().sizeDelta = {400, 600};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->content = Child(*view, "Content");
  list->SetRowTemplate(row);
  return list;
}

eng::GameObject* At(eng::GameObject& parent, const std::string& name, eng::Vec3 pos,
                    bool active = true) {
  eng::GameObject* o = Child(parent, name, active);
  o->rect().localPosition = pos;
  return o;
}

// The ladder with its two clips, each with the crossings' sound events.
void BuildLadder(eng::GameObject& panelGo, LadderGame& g) {
  eng::GameObject* ladder = Child(panelGo, "ladder");
  ladder->AddComponent<CrossSound>();
  // The callback looks the component up on the object the event hands it, so one function serves
  // both clips and does nothing where CrossSound is absent.
  auto cross = [](eng::GameObject& o) {
    if (auto* s = o.GetComponent<CrossSound>()) s->LadderAnimeCrossSound();
  };
  std::vector<eng::AnimationEvent> events{{0.8f, "LadderAnimeCrossSound", cross},
                                          {1.8f, "LadderAnimeCrossSound", cross}};
  // LadderStart asks for the clips by these names. When it finds no clip it waits 0 seconds, and
  // the result would follow at once.
  g.ladderAnimState.clips = {eng::MakeClip("ladder_3", kLadderClipSeconds, false, events),
                             eng::MakeClip("ladder_4", kLadderClipSeconds, false, events)};
  auto ctl = std::make_shared<eng::AnimatorController>();
  ctl->states = {{"Idle", nullptr, 1, ""}};
  for (const auto& clip : g.ladderAnimState.clips) {
    ctl->states.push_back({clip->name, clip, 1, "Idle"});
    // The clip's name serves both as the state's name and as the trigger, which is what
    // LadderStart passes to SetTrigger.
    ctl->transitions.push_back({"", clip->name, clip->name, "", true});
  }
  auto* animator = ladder->AddComponent<eng::Animator>();
  animator->setController(ctl);
  g.ladderAnimator = animator;
  g.ladder3 = Child(*ladder, "ladder3", false);
  g.ladder4 = Child(*ladder, "ladder4", false);
  // The veil's resting place. VeilClose slides it to the left and then puts it back at exactly
  // this position, so the two places must agree.
  g.ladderHidePanel = At(*ladder, "ladderHidePanel", {0, -15, 0});
  g.ladderHidePanel->AddComponent<eng::Image>();
}

eng::ParticleSystem* Effect(eng::GameObject& parent, const std::string& name, float seconds) {
  auto* fx = Child(parent, name)->AddComponent<eng::ParticleSystem>();
  fx->main().duration = seconds;
  return fx;
}

void BuildResult(eng::GameObject& panelGo, LadderGame& g) {
  eng::GameObject* result = Child(panelGo, "result");
  g.winBgGo = Child(*result, "winBgGo", false);
  g.winBgEff = Effect(*g.winBgGo, "winBgEff", 2);
  // In both pairs index 0 is the picture RewardAnime shakes and hides, and index 1 the one it
  // shows afterwards, which therefore starts hidden.
  g.winBox = {Child(*result, "winBoxClosed"), Child(*result, "winBoxOpen", false)};
  g.loseBomb = {Child(*result, "loseBomb"), Child(*result, "loseBombExploded", false)};
  // RewardAnime reads these two durations to decide how long the result stays: 2 seconds after a
  // win, and 1.5 + 4 = 5.5 seconds after a loss.
  g.winEff = Effect(*result, "winEff", 2);
  g.loseEff = Effect(*result, "loseEff", 1.5f);
}

void BuildClock(eng::GameObject& panelGo, LadderGame& g) {
  eng::GameObject* clock = Child(panelGo, "clock");
  g.timeBgBar = panel::Picture(*clock, "timeBgBar");
  // The bar gets a parent of its own because PanelReset resets the rotation of timeClockBar's
  // parent; placed directly under the clock, that would turn the whole clock.
  eng::GameObject* body = Child(*clock, "clockBody");
  g.timeClockBar = panel::Picture(*body, "timeClockBar");
  g.countText = Label(*clock, "countText");
}

void BuildSides(eng::GameObject& panelGo, LadderGame& g, const eng::Ref<LadderGame>& self) {
  g.leftBt = panel::Button(panelGo, "leftBt", [self] {
    if (self) self->OnClickGroupSelect("L");
  });
  g.leftCountText = Label(*g.leftBt->gameObject(), "leftCountText");
  g.rightBt = panel::Button(panelGo, "rightBt", [self] {
    if (self) self->OnClickGroupSelect("R");
  });
  g.rightCountText = Label(*g.rightBt->gameObject(), "rightCountText");
  // CoinThrowing aims at redPos for "L" and at bluePos otherwise. It compares local positions, so
  // these marks must share their parent with betChipGo.
  g.redPos = At(panelGo, "redPos", {-300, 0, 0});
  g.bluePos = At(panelGo, "bluePos", {300, 0, 0});
  g.allBetCount_L = Label(panelGo, "allBetCount_L", "0");
  g.allBetCash_L = Label(panelGo, "allBetCash_L", "0");
  g.myBetCash_L = Label(panelGo, "myBetCash_L", "0");
  g.allBetCount_R = Label(panelGo, "allBetCount_R", "0");
  g.allBetCash_R = Label(panelGo, "allBetCash_R", "0");
  g.myBetCash_R = Label(panelGo, "myBetCash_R", "0");
}

void BuildChips(eng::GameObject& panelGo, LadderGame& g, const eng::Ref<LadderGame>& self) {
  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<size_t>(i);
    const std::string n = std::to_string(i);
    // The index is captured by value, since the loop variable is gone by the time a button is
    // clicked.
    g.betButtons[k] = panel::LabelledButton(panelGo, "betBt" + n, "betBtText" + n, [self, i] {
      if (self) self->OnClickBetting(i);
    });
    // Five marks 200 units apart and centred on the panel: x is -400, -200, 0, 200 and 400 for i =
    // 0 to 4.
    g.btsPos[k] = At(panelGo, "btsPos" + n, {-400.0f + 200.0f * static_cast<float>(i), -300, 0});
  }
  // It has to start hidden: ThrowingChip takes an active chip for one still in flight and refuses
  // the throw.
  g.betChipGo = Child(panelGo, "betChipGo", false);
  g.betChipGo->AddComponent<eng::Image>();
}

}  // namespace

void RegisterLadderTemplates(eng::Engine& e) {
  // The Has checks let this run again, for instance when a panel is built a second time, without
  // registering a name twice.
  if (!e.prefabs().Has(kHistoryRow)) e.prefabs().Register(kHistoryRow, BuildHistoryRow);
  if (!e.prefabs().Has(kRankingRow)) e.prefabs().Register(kRankingRow, BuildRankingRow);
}

void BuildLadderPanel(eng::GameObject& canvas) {
  RegisterLadderTemplates(canvas.engine());
  // The list rows find the game by this object's name, so renaming it here alone would leave them
  // without data.
  eng::GameObject* root = Child(canvas, "MiniGame");
  auto* g = root->AddComponent<LadderGame>();
  eng::Ref<LadderGame> self(g);

  // The lobby's button: the mini-game's music, then the game itself.
  panel::Button(*root, "miniGameBt", [self] {
    if (!self) return;
    // The lobby manager is optional; without it the game still opens, only this call is left out.
    if (self->lobbyManager) self->lobbyManager->MiniGameEnterBt();
    self->OnClickMGBt();
  });

  // The panel starts hidden, while the lobby button hangs on the root outside it and so can be
  // reached with the panel closed.
  eng::GameObject* panelGo = Child(*root, "mgMainGo", false);
  g->mgMainGo = panelGo;
  g->closeBt = panel::Button(*panelGo, "closeBt", [self] {
    if (self) self->OnClickMGExit();
  });
  g->currentCountTxt = Label(*panelGo, "currentCountTxt");
  g->myCashCountTxt = Label(*panelGo, "myCashCountTxt");
  g->rankingTitle = Label(*panelGo, "rankingTitle");
  g->historyTitle = Label(*panelGo, "historyTitle");
  BuildClock(*panelGo, *g);
  BuildSides(*panelGo, *g, self);
  BuildChips(*panelGo, *g, self);
  BuildLadder(*panelGo, *g);
  BuildResult(*panelGo, *g);
  g->rankingRect = List(*panelGo, "rankingRect", kRankingRow);
  g->historyRect = List(*panelGo, "historyRect", kHistoryRow);
  g->defaultImage = eng::MakeSprite("Image/Lobby/MiniGame/rank_default", 64, 64);
  g->confirmBox = ConfirmBox::Build(*panelGo, "mgConfirmBox");
}
