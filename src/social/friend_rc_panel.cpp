/*
 * Builds the referral window in code and registers the default templates for its two kinds of row
 * and its flying coin. The builder creates the FriendRC component, then its widgets, storing those
 * that change later in the component's references and binding buttons to its handlers. Sub-windows
 * start hidden and are shown by FriendRC when their data is ready. Template names have to match
 * those the lists and the coin launch ask for, and some parent-child relations matter because
 * FriendRC walks from a label up to its button and group.
 */
#include "social/friend_rc_panel.h"

#include <string>

#include "app/panel_parts.h"
#include "economy/coin_mall_chip_mover.h"
#include "social/friend_rc.h"
#include "social/friend_rc_rows.h"

using panel::Child;
using panel::Label;
using panel::LabelledButton;

namespace {

// Used both for registering the builders and for setting up the lists, so the two sides keep the
// same name.
constexpr const char* kPlayerRow = "Prefabs/Lobby/FrdRCInfo";
constexpr const char* kStepRow = "Prefabs/Lobby/NoteInfo";

void BuildPlayerRow(eng::GameObject& root) {
  root.rect().sizeDelta = {800, 100};
  auto* row = root.AddComponent<FrdRCInfo>();
  row->button = panel::Button(root, "frdRcInfoBt");
  row->frdUserImg = panel::Picture(root, "frdUserImg");
  row->frdUserNic = panel::PlainLabel(root, "frdUserNic");
}

void BuildStepRow(eng::GameObject& root) {
  root.rect().sizeDelta = {800, 80};
  auto* row = root.AddComponent<NoteInfo>();
  row->winText = Label(root, "winText");
  row->rpText = Label(root, "rpText");
  row->statusText = Label(root, "statusText");
  // Hidden until NoteInfo::ScrollCellIndex has written a status, which also switches it on.
  row->statusText->gameObject()->SetActive(false);
}

void BuildCoin(eng::GameObject& root) {
  root.AddComponent<eng::Image>()->sprite = eng::MakeSprite("Image/Lobby/rp_coin", 48, 48);
  // The pay-out looks for this component on each new coin to tell it where to fly.
  root.AddComponent<CoinMallChipMover>();
}

eng::RecyclingList* List(eng::GameObject& parent, const std::string& name, const char* row) {
  eng::GameObject* view = Child(parent, name);
  view->rect().sizeDelta = {800, 500};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->content = Child(*view, "Content");
  list->SetRowTemplate(row);
  return list;
}

}  // namespace

void RegisterFriendRCTemplates(eng::Engine& e) {
  e.prefabs().RegisterDefault(kPlayerRow, BuildPlayerRow);
  e.prefabs().RegisterDefault(kStepRow, BuildStepRow);
  // The same text as the default of FriendRC::rpCoin, by which the pay-out creates its coins; a
  // change to one needs the other.
  e.prefabs().RegisterDefault("Prefabs/Lobby/RpCoin", BuildCoin);
}

void BuildFriendRCPanel(eng::GameObject& canvas) {
  // The rows find the window by this object name, so another name here would leave them without
  // data.
  eng::GameObject* root = Child(canvas, "FriendRC");
  auto* rc = root->AddComponent<FriendRC>();
  eng::Ref<FriendRC> self(rc);
  // Turns a FriendRC member function into a click callback. It captures a reference and tests it,
  // so a press after the component is gone does nothing.
  auto bind = [self](void (FriendRC::*f)()) {
    return [self, f] {
      if (self) (self.get()->*f)();
    };
  };
  panel::Button(*root, "friendRcBt", bind(&FriendRC::OnClickITW));
  rc->rpCoinText = Label(*root, "rpCoinText");

  // Hidden until frdRCView has its answer. The panels below are its children, so closing it takes
  // them off the screen as well, while the entry button and the balance stay on the root.
  eng::GameObject* itw = Child(*root, "itwBG", false);
  rc->itwBG = itw;
  rc->itwTitle = Label(*itw, "itwTitle");
  rc->nickCodeText = panel::PlainLabel(*itw, "nickCodeText");
  rc->totalRPText = Label(*itw, "totalRPText");
  rc->inviteCount = Label(*itw, "inviteCount");
  rc->contant1 = Label(*itw, "contant1");
  rc->contant2 = Label(*itw, "contant2");
  rc->contant3 = Label(*itw, "contant3");
  rc->contant4 = Label(*itw, "contant4");
  rc->myCode = Label(*itw, "myCode");
  rc->codeNow = Label(*itw, "codeNow");
  // FriendRC stores the label, not the button, and gets back to the button through the label's
  // parent. The `true` takes in inactive objects, which the code-entry label needs because its
  // button is switched off before the label is fetched.
  auto label = [](eng::Button* b) {
    return b->gameObject()->GetComponentInChildren<eng::Text>(true);
  };
  rc->receiveBT =
      label(LabelledButton(*itw, "receiveBt", "receiveBT", bind(&FriendRC::OnClickReceive)));
  rc->viewBT =
      label(LabelledButton(*itw, "viewBt", "viewBT", bind(&FriendRC::OnClickFriendRcList)));
  rc->copyBT = label(LabelledButton(*itw, "copyBt", "copyBT", bind(&FriendRC::OnClickCopy)));
  rc->detailBT =
      label(LabelledButton(*itw, "detailBt", "detailBT", bind(&FriendRC::OnClickDetail)));
  // The code-entry button needs a group of its own: frdRcAppChk hides the button's parent, which
  // would be the entire window if the button sat directly in `itwBG`.
  eng::GameObject* codeGroup = Child(*itw, "codeGroup");
  eng::Button* codeEntry =
      LabelledButton(*codeGroup, "collectBt", "collectBT", bind(&FriendRC::OnClickCollect));
  // Stays off until the server has answered 0 or -100 to the code-entry check.
  codeEntry->gameObject()->SetActive(false);
  rc->collectBT = label(codeEntry);
  panel::Button(*itw, "exNoteBt", bind(&FriendRC::OnclickExNote));
  panel::Button(*itw, "whatsappBt", bind(&FriendRC::OnClickWhatsappShare));
  panel::Button(*itw, "shareBt", bind(&FriendRC::OnClickShare));
  panel::Button(*itw, "fbShareBt", bind(&FriendRC::OnClickFBTimeLineShare));
  panel::Button(*itw, "itwCloseBt", [self] {
    if (self && self->itwBG) self->itwBG->SetActive(false);
  });
  rc->rpCoinMovetarget = Child(*itw, "rpCoinMovetarget");

  eng::GameObject* players = Child(*itw, "frdRCBG", false);
  rc->frdRCBG = players;
  rc->scrollRect = List(*players, "scrollRect", kPlayerRow);
  rc->noteNonFrdMsg = Label(*players, "noteNonFrdMsg");

  eng::GameObject* steps = Child(*itw, "frdNoteBG", false);
  rc->frdNoteBG = steps;
  rc->noteTitle = Label(*steps, "noteTitle");
  rc->scrollRectToNote = List(*steps, "scrollRectToNote", kStepRow);

  eng::GameObject* explanation = Child(*itw, "exNoteBG", false);
  rc->exNoteBG = explanation;
  rc->exNoteTitle = Label(*explanation, "exNoteTitle");
  rc->maxFrdText = Label(*explanation, "maxFrdText");
  // Seven pairs, one for each step in StepOfRow's table; index k shows row k + 1, so the last, k =
  // 6, shows 1000 players and 3000.
  for (int k = 0; k < 7; ++k) {
    rc->missList.push_back(Label(*explanation, "missList" + std::to_string(k)));
    rc->missCoinList.push_back(Label(*explanation, "missCoinList" + std::to_string(k)));
  }

  eng::GameObject* dialog = Child(*itw, "giftBG", false);
  rc->giftBG = dialog;
  rc->giftBoxTitle = Label(*dialog, "giftBoxTitle");
  rc->rewardText = Label(*dialog, "rewardText");
  rc->nickCode = Child(*dialog, "nickCode")->AddComponent<eng::InputField>();
  rc->redeemText =
      label(LabelledButton(*dialog, "redeemBt", "redeemText", bind(&FriendRC::OnClickNicCode)));

  // The pay-out shows this for five seconds before the coins start to fly.
  eng::GameObject* effect = Child(*itw, "reciveEff", false);
  rc->reciveEff = effect;
  rc->rewardTitle = Label(*effect, "rewardTitle");
  rc->rewardRp = Label(*effect, "rewardRp");
}
