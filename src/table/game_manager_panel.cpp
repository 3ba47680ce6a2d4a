/*
 * Builds the table's object tree in code and hands the pieces to one GameManager through its
 * fields. BuildGameManagerPanel creates the root and the manager first, then passes both to the
 * helpers for the hand widgets, the seats, the menus and the exit box. Button handlers hold a
 * reference to their manager or seat and test it before calling. Many objects start hidden and are
 * switched on later by the game code, which also relies on some of the names, parents and list
 * orders chosen here.
 */
#include "table/game_manager_panel.h"

#include <string>

#include "app/panel_parts.h"
#include "app/scene_find.h"
#include "app/text_anime.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "table/game_manager.h"
#include "table/player_data.h"
#include "table/seat_panel.h"

using panel::Child;
using panel::Label;

namespace {

// Slot positions around the table, seat 0 (the local player's) at the bottom; inside the
// felt's rim, clear of the top bar and of the bet bar at the lower right.
constexpr eng::Vec2 kSlots5[5] = {{0, -250}, {-500, -110}, {-300, 215}, {300, 215}, {500, -110}};
// The slots run clockwise from the bottom, and slot i mirrors slot 7 - i: slot 1 at (-470, -140)
// faces slot 6 at (470, -140). Keep that pairing when moving a seat, or the table becomes
// lopsided.
constexpr eng::Vec2 kSlots7[7] = {{0, -250},  {-470, -140}, {-540, 60}, {-250, 215},
                                  {250, 215}, {540, 60},    {470, -140}};

// Builds one seat, hidden as a whole, with its PlayerData already pointing at the manager and
// showing the default picture. The parts that depend on play, such as the emoticon, the bet status
// and the win animation, are hidden separately, so showing the seat does not reveal them.
eng::GameObject* BuildSeat(eng::GameObject& parent, const std::string& name, GameManager* gm) {
  eng::GameObject* go = Child(parent, name, false);
  auto* seat = go->AddComponent<PlayerData>();
  eng::Ref<PlayerData> self(seat);
  seat->gameManager = gm;
  seat->defaultUserImg = eng::MakeSprite("Image/InGame/default_user", 120, 120);
  seat->userImg = panel::Picture(*go, "userImg");
  seat->userImg->sprite = seat->defaultUserImg;
  seat->userImgBorder = panel::Picture(*go, "userImgBorder");
  eng::GameObject* emot = Child(*go, "emotGo", false);
  emot->AddComponent<eng::Image>();
  emot->AddComponent<eng::Animator>();
  seat->emotGo = emot;
  seat->playerBetStatusGo = Child(*go, "playerBetStatusGo", false);
  seat->sumGoBackground = Child(*go, "sumGoBackground", false);
  seat->winAnimator = Child(*go, "winAnimator", false);
  // The sit mark shows only where a handler shows it: to a spectator, on an empty seat.
  seat->sitGo = panel::LabelledButton(
                    *go, "sitGo", "sitText",
                    [self] {
                      if (self) self->OnClickSitChair();
                    },
                    "Sit")
                    ->gameObject();
  seat->sitGo->SetActive(false);
  BuildSeatWidgets(*go, *seat);
  return go;
}

// Both layouts are built up front, twelve seats in all, under separate parents. In each layout the
// seat object and its position share an index, so the two arrays must be filled together.
void BuildSeats(eng::GameObject& root, GameManager* gm) {
  eng::GameObject* five = Child(root, "chair5");
  for (int i = 0; i < 5; ++i) {
    gm->chair5Go[i] = BuildSeat(*five, "chair5_" + std::to_string(i), gm);
    gm->chair5Position[i] = kSlots5[i];
  }
  eng::GameObject* seven = Child(root, "chair7");
  for (int i = 0; i < 7; ++i) {
    gm->chair7Go[i] = BuildSeat(*seven, "chair7_" + std::to_string(i), gm);
    gm->chair7Position[i] = kSlots7[i];
  }
}

void BuildMenus(eng::GameObject& root, GameManager* gm) {
  eng::Ref<GameManager> self(gm);
  panel::LabelledButton(
      root, "menuBt", "menuBtText",
      [self] {
        if (self) self->OnClickMenu();
      },
      "Menu");
  eng::GameObject* bar = Child(root, "menuBar", false);
  gm->menuBar = bar;
  // The closed position. MenuOpen slides the bar by kMenuSlide from wherever it stands, adding on
  // opening and subtracting on closing, so this start value also fixes where the open bar comes to
  // rest.
  bar->rect().localPosition.x = -378;
  gm->changeBt = panel::LabelledButton(
      *bar, "changeBt", "changeBtText",
      [self] {
        if (self) self->OnClickExitRoom(std::string("CHA"));
      },
      "Change Table");
  gm->standUpBt = panel::LabelledButton(
      *bar, "standUpBt", "standUpBtText",
      [self] {
        if (self) self->OnClickStandUpChair();
      },
      "Stand Up");
  gm->exitBt = panel::LabelledButton(
      *bar, "exitBt", "exitBtText",
      [self] {
        if (self) self->OnClickExitRoom(std::string("EXT"));
      },
      "Exit");
  gm->tutoBt = panel::LabelledButton(*bar, "tutoBt", "tutoBtText", {}, "Tutorial");
  // The order matters: MenuOpen enables index 1 only for a seated player, and that has to be the
  // stand-up button. The tutorial button is left out, so opening and closing the menu does not
  // change whether it can be pressed.
  gm->menuButton = {gm->changeBt, gm->standUpBt, gm->exitBt};

  gm->missionBt = panel::LabelledButton(root, "missionBt", "missionBtText", {}, "Mission");
  gm->HistoryBt = panel::LabelledButton(root, "HistoryBt", "HistoryBtText", {}, "History");
  gm->storeBt = panel::LabelledButton(
      root, "storeBt", "storeBtLabel",
      [self] {
        if (self) self->OnClickShopMenu();
      },
      "Shop");

  eng::GameObject* shop = Child(root, "storeMenu");
  // ShopMenuOpen finds this shade by name through the bar's parent, so it must stay a sibling of
  // storeMenuBar and keep the name DeActive.
  Child(*shop, "DeActive", false);
  eng::GameObject* shopBar = Child(*shop, "storeMenuBar", false);
  // ShopMenuOpen scales the bar up to 1 when opening and down to 0 when closing, so it has to
  // start at 0 for the first opening to grow.
  shopBar->rect().localScale = {0, 0, 0};
  gm->storeMenuBar = shopBar;
  const char* entries[3][2] = {{"storeMenuStore", "storeBtText"},
                               {"storeMenuChipBox", "chipBoxBtText"},
                               {"storeMenuFreeChip", "freeChipBtText"}};
  // Pointers to the manager's own fields, in the same order as the entries, so the loop can store
  // each label where ShopMenuOpen later writes its translated text.
  eng::Ref<eng::Text>* labels[3] = {&gm->storeBtText, &gm->chipBoxBtText, &gm->freeChipBtText};
  for (int i = 0; i < 3; ++i) {
    // Each button gets a holder of its own because ShopMenuOpen switches the button's parent on
    // and off. Placed straight on the bar, the buttons would make it switch the whole bar instead.
    eng::GameObject* holder = Child(*shopBar, std::string(entries[i][0]) + "Holder", false);
    eng::Button* b = panel::LabelledButton(*holder, entries[i][0], entries[i][1]);
    // Stays disabled until the opening animation has finished, when ShopMenuOpen enables it.
    b->interactable = false;
    *labels[i] = b->gameObject()->GetComponentInChildren<eng::Text>(true);
    gm->storeMenuButton.emplace_back(b);
  }
}

void BuildExitConfirm(eng::GameObject& root, GameManager* gm) {
  eng::GameObject* box = Child(root, "exitRoomGo", false);
  gm->exitRoomGo = box;
  gm->exitRoomTxt = Label(*box, "exitRoomTxt");
  gm->exitOKbt = panel::LabelledButton(*box, "exitOKbt", "exitOKText");
  gm->exitCancelBt = panel::LabelledButton(*box, "exitCancelBt", "exitCancelText");
}

void BuildHandWidgets(eng::GameObject& root, GameManager* gm) {
  gm->tableImg = panel::Picture(root, "tableImg");
  gm->gameRoomImage = panel::Picture(root, "gameRoomImage");
  for (int i = 0; i < 3; ++i)
    gm->gameRoomSprite[i] = eng::MakeSprite("Image/InGame/game_room_0" + std::to_string(i), 0, 0);
  // Hand-rank badges: the plain one first, then the four special hands.
  for (const char* rank : {"DOS", "BIS", "SMS", "TWS", "SDS"})
    gm->rankSprite.push_back(eng::MakeSprite(std::string("Image/InGame/rank_") + rank, 0, 0));
  // The six-devil show, hidden until a hand of that rank is revealed.
  gm->sixDevilAnimator = Child(root, "sixDevilAnimator", false)->AddComponent<eng::Animator>();
  gm->curStakeTxt = Label(root, "curStakeTxt");

  eng::GameObject* gauge = Child(root, "roomPotGauge");
  gm->curRoomPotImg = panel::Picture(*gauge, "curRoomPotImg");
  eng::GameObject* amount = Child(root, "roomPotAmount", false);
  gm->curRoomPotAmtTxt = Label(*amount, "curRoomPotAmtTxt");
  gm->rpMissionGo = Child(root, "rpMissionGo", false);
  gm->roomPotAnimator = Child(root, "roomPotAnimator")->AddComponent<eng::Animator>();
  gm->rpBt = panel::Button(root, "rpBt");
  gm->rpBtText = Label(*gm->rpBt->gameObject(), "rpBtText");

  eng::GameObject* pot = Child(root, "singlePotGo", false);
  gm->singlePotGo = pot;
  gm->singleAllPotTxt = Label(*pot, "singleAllPotTxt");
  gm->prebetCashTxt = Label(root, "prebetCashTxt", "0");
  gm->prebetDefaultImg = eng::MakeSprite("Image/InGame/prebet_default", 80, 80);
  gm->prebetUserImg = panel::Picture(root, "prebetUserImg");
  gm->prebetUserImg->sprite = gm->prebetDefaultImg;

  // The bar is hidden as a whole, while CheckBettingBt switches the single buttons inside it. The
  // all-in mark is a child too, so it can be seen only while the bar is shown.
  eng::GameObject* bets = Child(root, "bettingBtGo", false);
  gm->bettingBtGo = bets;
  gm->callBtGo = panel::Button(*bets, "callBtGo");
  gm->raiseBtGo = panel::Button(*bets, "raiseBtGo");
  gm->allInBtGo = panel::Button(*bets, "allInBtGo");
  gm->allInActiveGo = Child(*bets, "allInActiveGo", false);
  gm->foldBtGo = panel::Button(*bets, "foldBtGo");

  gm->fmGo = Child(root, "fmGo", false);
  // The waiting notes carry the text the room entry writes into them.
  gm->waitNotiTxt = Label(root, "waitNotiTxt")->gameObject();
  gm->waitNotiTxt->SetActive(false);
  gm->waitNotiTxt4NonePlayer = Label(root, "waitNotiTxt4NonePlayer")->gameObject();
  gm->waitNotiTxt4NonePlayer->SetActive(false);
  // One flying tile for every seat of the larger layout.
  eng::GameObject* deck = Child(root, "shuffleCard");
  for (size_t i = 0; i < gm->chair7Go.size(); ++i) {
    eng::GameObject* tile = Child(*deck, "shuffleCard" + std::to_string(i));
    // The tiles all start on one point, stacked like a deck.
    tile->rect().localPosition = {0, 40, 0};
    gm->shuffleCard.emplace_back(tile);
  }

  eng::GameObject* history = Child(root, "gameHistoryGo", false);
  gm->gameHistoryGo = history;
  gm->gameHistoryContent = Child(*history, "gameHistoryContent");
  gm->gameHistoryTxt = Label(*gm->gameHistoryContent, "gameHistoryTxt");

  eng::GameObject* dup = Child(root, "duplicateGo", false);
  gm->duplicate.duplicateGo = dup;
  gm->duplicate.duplicateTitle = Label(*dup, "duplicateTitle");
  gm->duplicate.duplicateTxt = Label(*dup, "duplicateTxt");
  gm->duplicate.duplicateOk = panel::LabelledButton(*dup, "duplicateOk", "duplicateOkText");
}

}  // namespace

// The manager component must exist before the helpers run, since they write straight into its
// fields and their button handlers refer to it.
void BuildGameManagerPanel(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "GameManager");
  auto* gm = root->AddComponent<GameManager>();
  root->AddComponent<eng::AudioSource>();  // the dealer's shuffle sound
  BuildHandWidgets(*root, gm);
  BuildSeats(*root, gm);
  BuildMenus(*root, gm);
  BuildExitConfirm(*root, gm);
  // The gift box is looked up and not created, so it must already be under the canvas when this
  // runs.
  gm->giftBox = canvas.GetComponentInChildren<GiftBox>(true);
  gm->textAnime = Child(*root, "TextAnime")->AddComponent<TextAnime>();
}
