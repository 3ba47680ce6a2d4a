/*
 * Runs the referral window: click handlers start coroutines that post to the server, wait, and
 * then fill labels, lists and dialogs from the reply. Recommended players and their steps are kept
 * in parallel vectors which the list rows read by index, so a list gets its count and its refresh
 * only after the vectors are filled. Opening the window reads the earned total first, and the
 * pay-out button later decides by that stored number. Entering a code and taking the pay-out treat
 * an unknown outcome apart from a refusal, because the server may already have acted.
 */
#include "social/friend_rc.h"

#include <memory>

#include "app/app_config.h"
#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/outcome_unknown.h"
#include "app/scroll_message.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "economy/coin_mall_chip_mover.h"
#include "lobby/lobby_manager.h"
#include "net/api_post.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"

namespace {

std::string S02(const std::string& id, LangArgs args = {}) {
  return LanguageManager::Instance()->LocalLanguage("S02", id, std::move(args));
}

void SetText(const eng::Ref<eng::Text>& t, const std::string& text) {
  if (t) t->text = text;
}

// True when no answer came as well as when the reply code is not 0, so a caller that goes on has a
// code 0 reply in hand.
bool Refused(const RequestOutcome& o) {
  return !o.answered() || o.reply.code() != 0;
}

}  // namespace

// Both ends are clamped so that the index stays within 0 to 6. Row 3 reads index 2 and gives 30
// players for 150; row 0 counts as row 1 and gives 3 for 50; row 9 reads index 6 and gives 1000
// for 3000.
FriendRC::Step FriendRC::StepOfRow(int row) {
  static constexpr Step steps[] = {{3, 50},    {10, 100},   {30, 150},   {60, 200},
                                   {100, 500}, {250, 1000}, {1000, 3000}};
  if (row < 1) row = 1;
  return steps[row > 7 ? 6 : row - 1];
}

// `common` has to be set before the balance is written, since Full returns an empty text without
// it. The lobby manager is looked up by object name only while the reference is still empty.
void FriendRC::OnEnable() {
  common = CommonFunction::Instance();
  if (!lobbyManager)
    if (eng::GameObject* o = engine().Find("LobbyManager"))
      lobbyManager = o->GetComponent<LobbyManager>();
  SetText(rpCoinText, Full(UserData::Instance()->chocoAmt));
}

void FriendRC::Start() {
  // A window built by code has its widgets only after its first activation.
  SetText(rpCoinText, Full(UserData::Instance()->chocoAmt));
}

std::string FriendRC::Full(double amount) const {
  return common ? common->NumberonPoint(amount, true) : "";
}

void FriendRC::Toast(const std::string& elementId) {
  StartCoroutine(ScrollMessage::Instance()->ScrollMsg("S02", elementId, {}));
}

namespace {
// The button a label sits on.
eng::Button* ButtonOf(const eng::Ref<eng::Text>& label) {
  // Looks at the direct parent only, so a label nested deeper in its button would not find it. A
  // missing label, parent or button component gives nullptr, which callers have to test.
  eng::GameObject* button = label ? label->gameObject()->parent() : nullptr;
  return button ? button->GetComponent<eng::Button>() : nullptr;
}
}  // namespace

eng::Button* FriendRC::codeButton() const {
  return ButtonOf(collectBT);
}

void FriendRC::SayUnknown() {
  // The callback runs later than this call, so it holds a reference and tests it instead of
  // relying on `this`.
  eng::Ref<FriendRC> self(this);
  SayOutcomeUnknown(*this, "", [self] {
    if (self && self->lobbyManager) self->lobbyManager->FrontUserInfoSet();
  });
}

void FriendRC::OnClickITW() {
  StartCoroutine(frdRCView());
}

// The window is shown only at the end, after a reply with code 0; a refused or unanswered request
// leaves the screen as it was.
eng::Task FriendRC::frdRCView() {
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/friend/friendRcMissionInfo", SessionAuthForm(*UserData::Instance()), true,
                   outcome);
  if (Refused(*outcome)) co_return;
  const ApiReply& reply = outcome->reply;
  // Without usable data the former totals stay, but the window still opens with its texts.
  if (reply.data().is_object() && !reply.data().empty()) {
    SetText(inviteCount, S02("90", {reply.GetInt("data.frdCount")}));
    // Kept as a number beside its label, because OnClickReceive tests it before asking for a
    // pay-out.
    totalRP = reply.GetDouble("data.chocoAmt");
    SetText(totalRPText, Full(totalRP));
  }
  SetText(nickCodeText, UserData::Instance()->userNic);
  SetText(itwTitle, S02("83"));
  SetText(contant1, S02("91"));
  SetText(contant2, S02("92"));
  SetText(contant3, S02("93"));
  SetText(contant4, S02("94"));
  SetText(codeNow, S02("89"));
  SetText(receiveBT, S02("84"));
  SetText(viewBT, S02("85"));
  SetText(copyBT, S02("87"));
  SetText(detailBT, S02("85"));
  SetText(collectBT, S02("88"));
  SetText(myCode, S02("86"));
  // Started, not awaited: the window does not wait for the answer about code entry.
  StartCoroutine(frdRcAppChk());
  if (itwBG) itwBG->SetActive(true);
}

// Decides what the code-entry button does. Code 0 lets it open the code dialog, -100 leaves it
// visible but answers a press with message 113, and another code hides its whole group. Without an
// answer nothing changes.
eng::Task FriendRC::frdRcAppChk() {
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/friend/friendRcAppCheck", SessionGameForm(*UserData::Instance()), true,
                   outcome);
  if (!outcome->answered()) co_return;
  eng::Button* button = codeButton();
  if (!button) co_return;
  const int32_t code = outcome->reply.code();
  eng::Ref<FriendRC> self(this);
  if (code == 0 || code == -100) {
    button->gameObject()->SetActive(true);
    // This check runs again with each successful frdRCView, so the earlier listeners have to go
    // first; otherwise they would pile up and one press would act several times.
    button->onClick.RemoveAllListeners();
    if (code == 0)
      button->onClick.AddListener([self] {
        if (self) self->OnClickinputCodeBG();
      });
    else
      button->onClick.AddListener([self] {
        if (self) self->Toast("113");
      });
  } else if (eng::GameObject* group = button->gameObject()->parent()) {
    group->SetActive(false);
  }
}

void FriendRC::OnClickinputCodeBG() {
  SoundManager::Instance()->CommonClickFX();
  if (nickCode) {
    nickCode->text = "";
    nickCode->placeholder = S02("116");
  }
  SetText(giftBoxTitle, S02("114"));
  SetText(rewardText, S02("115"));
  SetText(redeemText, S02("117"));
  if (giftBG) giftBG->SetActive(true);
}

void FriendRC::OnClickNicCode() {
  SoundManager::Instance()->CommonClickFX();
  const std::string code = nickCode ? nickCode->text : "";
  // A player's nickname is his code, so his own is turned down here like an empty field, without a
  // request.
  if (code.empty() || code == UserData::Instance()->userNic) {
    Toast("119");
    return;
  }
  StartCoroutine(frdRcApp(code));
}

eng::Task FriendRC::frdRcApp(std::string _frdNic) {
  WWWForm form = SessionGameForm(*UserData::Instance());
  form.AddField("frdUserNic", _frdNic);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/friend/friendRcApp", std::move(form), true, outcome, RetryPolicy::Once);
  // Tested before the plain unanswered case, which ends without a word, so that the player is told
  // when his code may have been taken.
  if (outcome->result() == RequestOutcome::Result::Unknown) {
    SayUnknown();  // the code stays typed
    co_return;
  }
  if (!outcome->answered()) co_return;
  // Cleared after a refusal too, so the next attempt starts with an empty field.
  if (nickCode) nickCode->text = "";
  if (outcome->result() != RequestOutcome::Result::Done) {
    Toast("119");
    co_return;
  }
  // Once a code has been accepted, the button, the dialog and the `contant4` line are put away;
  // the refusal above leaves them in place for another try.
  if (eng::Button* button = codeButton()) button->gameObject()->SetActive(false);
  if (giftBG) giftBG->SetActive(false);
  Toast("123");
  if (contant4) contant4->gameObject()->SetActive(false);
}

void FriendRC::OnClickCopy() {
  engine().device().SetClipboard(UserData::Instance()->userNic);
}

std::string FriendRC::ShareText() const {
  return S02("109", {UserData::Instance()->userNic, AppConfig::Get().payHost + "/voucher/appView"});
}

void FriendRC::OnClickWhatsappShare() {
  SoundManager::Instance()->CommonClickFX();
  engine().device().Share("", ShareText(), "com.whatsapp");
}

void FriendRC::OnClickShare() {
  engine().device().Share("", ShareText(), "");
}

void FriendRC::OnClickFBTimeLineShare() {
  SoundManager::Instance()->CommonClickFX();
  if (common) common->FBShare();
}

void FriendRC::OnClickReceive() {
  SoundManager::Instance()->CommonClickFX();
  // Goes by the total last read in frdRCView, not by a new request. It is 0 until a reply has
  // supplied it, and then the press only brings up message 110.
  if (totalRP > 0)
    StartCoroutine(frdRCMissPay());
  else
    Toast("110");
}

eng::Task FriendRC::frdRCMissPay() {
  // The spinner can be taken away by a call without one: the button waits for the answer.
  eng::Ref<eng::Button> button = ButtonOf(receiveBT);
  // Blocks a second press, which would otherwise start another pay-out while this one is under
  // way.
  if (button) button->interactable = false;
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/friend/friendRcMissionPay", SessionGameForm(*UserData::Instance()), true,
                   outcome, RetryPolicy::Once);
  // Given back before the outcome is examined, so that each early exit below leaves the button
  // usable.
  if (button) button->interactable = true;
  if (outcome->result() == RequestOutcome::Result::Unknown) {
    SayUnknown();
    StartCoroutine(frdRCView());  // what is still waiting to be paid
    co_return;
  }
  if (outcome->result() != RequestOutcome::Result::Done) co_return;
  const ApiReply& reply = outcome->reply;
  const double paid = reply.GetDouble("data.chocoAmt");
  // A successful reply without a positive amount ends here: no effect, no sound and no change to
  // the balance.
  if (!reply.data().is_object() || reply.data().empty() || paid <= 0) co_return;
  if (reciveEff) reciveEff->SetActive(true);
  SetText(rewardRp, Full(paid));
  SetText(rewardTitle, S02("95"));
  SoundManager* sound = SoundManager::Instance();
  sound->StopClip("FX");
  sound->StartClip("Lobby/fx_reward", false, 1);
  // The local balance is raised before the lobby is told to refresh. With 500 held and 150 paid it
  // becomes 650 now, while `rpCoinText` shows the new sum only after the last coin has been
  // launched.
  UserData::Instance()->chocoAmt += paid;
  if (lobbyManager) lobbyManager->FrontUserInfoSet();

  co_await eng::WaitForSeconds(5);
  if (reciveEff) reciveEff->SetActive(false);
  SoundManager::Instance()->StartClip("fx_common_cash", false, 1);
  // Twelve coins start 0.05 seconds apart, about 0.6 seconds in all. They are created under
  // `itwBG`, and each gets its target from here because the template does not know it.
  for (int i = 0; i < 12; ++i) {
    if (eng::GameObject* coin = engine().Instantiate(rpCoin, itwBG.get()))
      if (auto* mover = coin->GetComponent<CoinMallChipMover>()) mover->target = rpCoinMovetarget;
    co_await eng::WaitForSeconds(0.05);
  }
  SetText(totalRPText, "0");
  SetText(rpCoinText, Full(UserData::Instance()->chocoAmt));
}

void FriendRC::OnClickFriendRcList() {
  StartCoroutine(frdRCLsit());
}

eng::Task FriendRC::frdRCLsit() {
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/friend/friendRcList", SessionAuthForm(*UserData::Instance()), true, outcome);
  if (Refused(*outcome)) co_return;
  eng::RecyclingList* list = scrollRect.get();
  if (list) {
    // The rows are emptied before the data is checked, so a reply that is not an array leaves an
    // empty list, not the old players.
    list->totalCount = 0;
    list->RefreshCells();
  }
  const nlohmann::json& data = outcome->reply.data();
  if (!data.is_array()) co_return;
  frdSessionId.clear();
  frdUserNic.clear();
  frdUserImg.clear();
  // Each player adds one entry to all three vectors; a row takes the same index from each, so
  // skipping one push would pair names with the wrong ids.
  for (const nlohmann::json& f : data) {
    frdSessionId.push_back(jsonread::Int64(f, "frdSessionId"));
    frdUserNic.push_back(jsonread::String(f, "frdUserNic"));
    frdUserImg.push_back(jsonread::String(f, "frdUserImg"));
  }
  if (list) list->totalCount = static_cast<int>(frdSessionId.size());
  if (noteNonFrdMsg) {
    noteNonFrdMsg->text = S02("97");
    noteNonFrdMsg->gameObject()->SetActive(frdSessionId.empty());
  }
  if (frdRCBG) frdRCBG->SetActive(true);
  if (list) list->RefreshCells();
}

// Started by a row of the player list with that player's session id; fills the vectors that the
// step rows read.
eng::Task FriendRC::frdRCMissionLsit(int64_t _frdSID) {
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("frdSessionId", _frdSID);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/friend/friendRcMissionList", std::move(form), true, outcome);
  if (Refused(*outcome)) co_return;
  eng::RecyclingList* list = scrollRectToNote.get();
  if (list) {
    list->totalCount = 0;
    list->RefreshCells();
  }
  const nlohmann::json& data = outcome->reply.data();
  if (!data.is_array()) co_return;
  misNo.clear();
  chocoAmt.clear();
  status.clear();
  for (const nlohmann::json& s : data) {
    misNo.push_back(jsonread::Int(s, "misNo"));
    chocoAmt.push_back(jsonread::Int(s, "chocoAmt"));
    status.push_back(jsonread::String(s, "status"));
  }
  if (list) {
    // Switched off here and on again once its panel is active, so that the list is enabled with
    // the new count already set.
    list->gameObject()->SetActive(false);
    list->totalCount = static_cast<int>(misNo.size());
  }
  if (frdNoteBG) frdNoteBG->SetActive(true);
  if (list) {
    list->gameObject()->SetActive(true);
    list->RefreshCells();
  }
  SetText(noteTitle, S02("96"));
}

void FriendRC::OnclickExNote() {
  SoundManager::Instance()->CommonClickFX();
  // Filled from the fixed table without a request. Entry 2 is row 3 and shows 30 players with a
  // reward of 150. A shorter `missCoinList` merely leaves the remaining rewards unwritten.
  for (size_t k = 0; k < missList.size(); ++k) {
    const Step step = StepOfRow(static_cast<int>(k) + 1);
    SetText(missList[k], S02("98", {step.needed}));
    if (k < missCoinList.size()) SetText(missCoinList[k], Full(step.reward));
  }
  SetText(exNoteTitle, S02("96"));
  SetText(maxFrdText, S02("108"));
  if (exNoteBG) exNoteBG->SetActive(true);
}

void FriendRC::OnClickDetail() {
  SoundManager::Instance()->CommonClickFX();
}

// The code-entry button starts with this handler; frdRcAppChk replaces it when the server answers
// 0 or -100.
void FriendRC::OnClickCollect() {
  SoundManager::Instance()->CommonClickFX();
}
