// The profile pop-up: loading a card, showing it, the nickname search, friend requests and
// removals, and closing.
#include "social/user_profile_popup.h"

#include <memory>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/main_thread_handoff.h"
#include "app/outcome_unknown.h"
#include "app/scroll_message.h"
#include "app/user_data.h"
#include "lobby/lobby_manager.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"
#include "social/friend_answer.h"
#include "social/friends.h"
#include "social/message_box.h"

namespace {

// Fetches a player's profile, copies the answer into the card's fields and redraws the pop-up from
// them. Lookups by session id and by nickname both go through SeeUserProfile, TakeProfile and
// Display; friendYn then decides which form of the card appears and what its state button sends.
// Display and ResetProfile share a serial number that keeps a late picture off a newer card.
// OnEnable must run before the picture callbacks are used, because it creates their handoff.
std::string S02(const std::string& id) {
  return LanguageManager::Instance()->LocalLanguage("S02", id);
}

}  // namespace

void UserProfile::OnEnable() {
  common = CommonFunction::Instance();
  // Created once and kept when the pop-up is disabled and enabled again, so callbacks handed out
  // earlier still share the same handoff.
  if (!handoff_) handoff_ = std::make_shared<MainThreadHandoff>(&engine().mainQueue());
}

// Looks at the signed-in user's picture link, not the card's userImgLink, which is still empty
// before a profile is loaded.
void UserProfile::Start() {
  // Every player ends up with a picture.
  if (UserData::Instance()->userImgLink.empty()) OnClickRandomProfile();
}

void UserProfile::OnDestroy() {
  // Picture service callbacks may still be outstanding when the component goes away, so their way
  // back is closed here.
  if (handoff_) handoff_->Close();
}

bool UserProfile::InTable() const {
  return LoadingScene::Instance()->curSceneName == "InGame";
}

void UserProfile::Toast(const std::string& id, LangArgs args) {
  StartCoroutine(ScrollMessage::Instance()->ScrollMsg("S02", id, std::move(args)));
}

// Loads one card: request, checks, TakeProfile, then Display as a separate coroutine. Each early
// return comes before TakeProfile, so a failed lookup leaves the fields and the shown card as they
// were.
eng::Task UserProfile::SeeUserProfile(int64_t _searchSId, bool _isNickFind, std::string _findNick) {
  const UserData* user = UserData::Instance();
  WWWForm form = SessionGameForm(*user);
  std::string path;
  if (_isNickFind) {
    path = "/friend/newNicFriend";
    form.AddField("frdUserNic", _findNick);
  } else {
    path = "/user/userProfile";
    form.AddField("searchSessionId", _searchSId);
  }
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + path, std::move(form),
                                                   nullptr, true, outcome);
  if (!outcome->answered()) co_return;
  const int32_t code = outcome->reply.code();
  if (code == -100) {
    Toast("171");
    co_return;
  }
  if (code != 0) co_return;
  // Points into the reply held by outcome, which stays alive until this coroutine ends.
  const nlohmann::json* data = jsonread::Find(outcome->reply.json(), "data");
  // A card without its profile would show a player who is not there.
  if (!data || !data->is_object()) co_return;
  // A nickname search passes the local player's own id as _searchSId, so the id alone cannot mark
  // the own card. With own id 7, (7, false, "") is own, while (7, true, "Bob") sets neither flag.
  const bool own = !_isNickFind && _searchSId == UserData::Instance()->sessionId;
  TakeProfile(*data, own, !_isNickFind && !own);
  StartCoroutine(Display());
}

void UserProfile::TakeProfile(const nlohmann::json& p, bool isOwnById, bool isOtherById) {
  sessionId = jsonread::Int64(p, "sessionId");
  userNic = jsonread::String(p, "userNic");
  userImgLink = jsonread::String(p, "userImg");
  cashAmt = jsonread::Double(p, "cashAmt");
  coconut = jsonread::Double(p, "coconut");
  chocoAmt = jsonread::Double(p, "chocoAmt");
  frdCount = jsonread::Int(p, "frdCount");
  appFriendYn = jsonread::String(p, "appFriendYn");
  friendYn = jsonread::String(p, "friendYn");
  vipLevel = jsonread::Int(p, "vipLevel");
  vipLevelName = jsonread::String(p, "vipLevelName");
  gameLevel = jsonread::Int(p, "gameLevel");
  gameNextLevelValue = jsonread::Double(p, "gameNextLevelValue");
  // Written only for the own card loaded by id. After any other lookup the earlier value remains,
  // which is why ShowOwnOrOtherCard hides the nickname button again for other players.
  if (isOwnById) nicChangeYn = jsonread::String(p, "nicChangeYn");
  if (isOtherById) {
    gsCode = jsonread::String(p, "gsCode");
    roomNo = jsonread::String(p, "roomNo");
  }
}

eng::Button* UserProfile::StateButton() const {
  return frdStateBt ? frdStateBt->gameObject()->GetComponent<eng::Button>() : nullptr;
}

void UserProfile::SetStateIcon(size_t index) {
  // An index beyond the loaded icons leaves the current picture unchanged.
  if (frdStateBt && index < frdStateIcon.size()) frdStateBt->sprite = frdStateIcon[index];
}

eng::Task UserProfile::Display() {
  const bool own = friendYn.empty();
  const bool inTable = InTable();
  if (nickTxt) nickTxt->text = userNic;
  if (common) {
    if (cashTxt) cashTxt->text = common->NumberonPoint(cashAmt, own);
    if (coconutTxt) coconutTxt->text = common->NumberonPoint(coconut, own);
    if (coinTxt) coinTxt->text = common->NumberonPoint(chocoAmt, own);
    if (frdCntTxt) frdCntTxt->text = common->NumberonPoint(frdCount, true);
  }
  if (vipGradeTxt) vipGradeTxt->text = vipLevelName;
  if (gameLvTxt) gameLvTxt->text = "Lv. " + std::to_string(gameLevel);
  // Clears away the previous player's picture; the default stays if the download brings no sprite.
  if (profileImg) profileImg->sprite = defaultImage;

  if (nickChangeBt) {
    nickChangeBt->gameObject()->SetActive(!inTable && nicChangeYn == "Y");
    nickChangeBt->interactable = !inTable && nicChangeYn == "Y";
  }
  if (gameLvGo) gameLvGo->SetActive(true);
  if (frdMessageGo) frdMessageGo->SetActive(false);
  if (frdBg) frdBg->gameObject()->SetActive(!own);
  // Index 1 is used below, so both backgrounds must be present before either is applied.
  if (stateBgSprite.size() > 1)
    for (auto& bg : stateBg)
      if (bg) bg->sprite = stateBgSprite[own ? 0 : 1];
  // Has to follow the general settings above, because for another player it overrides some of
  // them: the nickname button, the level and the message button.
  ShowOwnOrOtherCard(inTable);

  if (profileGo) profileGo->SetActive(true);

  // One card picture at a time; a late one of an earlier card is dropped.
  if (imageLoad.running()) StopCoroutine(imageLoad);
  // Each card takes a new number and its callback remembers it. If card A took 4 and card B then
  // took 5, A's late picture compares 4 with 5 and is dropped.
  const uint64_t serial = ++cardSerial_;
  eng::Ref<UserProfile> self(this);
  auto show = [self, serial](eng::SpritePtr sprite) {
    if (self && self->cardSerial_ == serial && self->profileImg && sprite)
      self->profileImg->sprite = std::move(sprite);
  };
  imageLoad = StartCoroutine(NetworkManager::Instance()->RequestImgData(
      NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, userImgLink), show, ""));
  co_await imageLoad;
}

// Sets the buttons by friendYn. An empty value is the own card and returns early; the rest handles
// another player.
void UserProfile::ShowOwnOrOtherCard(bool inTable) {
  eng::Button* state = StateButton();
  eng::GameObject* picGroup = profilePicBt ? profilePicBt->gameObject()->parent() : nullptr;
  if (friendYn.empty()) {
    if (frdStateBt) frdStateBt->gameObject()->SetActive(false);
    // At the table the whole picture group is hidden; in the lobby only the button inside it needs
    // switching on.
    if (inTable) {
      if (picGroup) picGroup->SetActive(false);
    } else if (profilePicBt) {
      profilePicBt->gameObject()->SetActive(true);
    }
    return;
  }
  // An own card shown at the table may have hidden this group, so another player's card brings it
  // back before hiding just the button.
  if (picGroup && !picGroup->activeSelf()) picGroup->SetActive(true);
  if (frdStateBt) frdStateBt->gameObject()->SetActive(true);
  if (profilePicBt) profilePicBt->gameObject()->SetActive(false);
  if (nickChangeBt) nickChangeBt->gameObject()->SetActive(false);
  // Starts disabled, and only "Y" and "N" can enable it. A pending "A" or an unlisted value
  // therefore leaves it without a click.
  if (state) state->interactable = false;
  if (friendYn == "Y") {
    SetStateIcon(1);
    if (state) state->interactable = true;
    if (!inTable) {
      if (gameLvGo) gameLvGo->SetActive(false);
      if (frdMessageGo) frdMessageGo->SetActive(true);
      if (frdSendText) frdSendText->text = S02("07");
    }
  } else if (friendYn == "N") {
    SetStateIcon(0);
    // While the message box has isProfileOn set, no friend request can be sent from the card;
    // ResetProfile clears that flag.
    if (state) state->interactable = !(message && message->isProfileOn);
  } else if (friendYn == "A") {
    SetStateIcon(2);
  }
}

void UserProfile::OnClickMyProfile() {
  StartCoroutine(SeeUserProfile(UserData::Instance()->sessionId, false, ""));
}

// One button with three uses: the first click opens the field, a click with the field empty closes
// it, and a click with text starts the search.
void UserProfile::OnClickFriendFind() {
  eng::InputField* input = findNickInput.get();
  if (!input) return;
  if (!input->gameObject()->activeSelf()) {
    input->gameObject()->SetActive(true);
    input->placeholder = S02("55");
    return;
  }
  if (input->text.empty()) {
    input->gameObject()->SetActive(false);
    return;
  }
  StartCoroutine(SeeUserProfile(UserData::Instance()->sessionId, true, input->text));
}

// The own card ("") and a pending request ("A") match neither branch and send nothing.
void UserProfile::OnClickFrdApp() {
  if (friendYn == "Y")
    StartCoroutine(FrdDel());
  else if (friendYn == "N")
    StartCoroutine(FrdApp());
}

eng::Task UserProfile::FrdApp() {
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("frdSessionId", sessionId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("authCode", user->authCode);
  // Copied before the wait, since loading another card meanwhile would overwrite userNic and the
  // toast would name the wrong player.
  const std::string nick = userNic;
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/friend/newFriendApp",
                                                   std::move(form), nullptr, true, outcome,
                                                   RetryPolicy::Once);
  if (outcome->result() == RequestOutcome::Result::Unknown) SayOutcomeUnknown(*this);
  if (outcome->result() == RequestOutcome::Result::Unknown || !outcome->answered()) co_return;
  switch (outcome->reply.code()) {
    case 0:
      SetStateIcon(2);
      // Turned off after success so the same card does not send a second request.
      if (eng::Button* state = StateButton()) state->interactable = false;
      Toast("22", {nick});
      break;
    case 400:
      Toast("173");
      break;
    case -100:
      Toast("75");
      break;
    default:
      break;
  }
}

eng::Task UserProfile::FrdDel() {
  // Id and nickname are copied before the first wait: a reset or a newly loaded card changes the
  // members while the removal is under way.
  const int64_t friendId = sessionId;
  const std::string nick = userNic;
  auto outcome = std::make_shared<RequestOutcome>();
  if (Message* box = message.get()) {
    // The message box runs its own coroutine, and the shared outcome brings the result back to
    // this one.
    eng::TaskHandle answer = box->StartCoroutine(box->FriendAcc(friendId, "N", -1, outcome));
    co_await answer;
  } else {
    // At the table there is no message box: the card sends the answer itself.
    co_await PostFriendAcc(friendId, "N", outcome);
    if (outcome->result() == RequestOutcome::Result::Unknown) SayOutcomeUnknown(*this);
  }
  // Only a removal the server made is announced; the reloaded list shows the real state.
  if (outcome->result() == RequestOutcome::Result::Done) Toast("24", {nick});
  LoadingScene* loading = LoadingScene::Instance();
  if (loading->loading) loading->loading->SetActive(true);
  eng::Ref<Friends> friends;
  // The friend list is reached through the message box. Without a box the reload is skipped and
  // the card just closes.
  if (Message* box = message.get()) friends = box->friends;
  if (friends) {
    eng::TaskHandle reload = friends->StartCoroutine(friends->ZembrinFrdList(true));
    co_await reload;
  }
  if (loading->loading) loading->loading->SetActive(false);
  if (profileGo) profileGo->SetActive(false);
  if (friends) friends->OpenFrd();
}

// Empties the card's data and stops its picture download, but does not hide profileGo. The empty
// friendYn would read as an own card, though nothing is redrawn here.
void UserProfile::ResetProfile() {
  sessionId = 0;
  userNic.clear();
  userImgLink.clear();
  cashAmt = coconut = chocoAmt = 0;
  frdCount = 0;
  friendYn.clear();
  vipLevelName.clear();
  gameLevel = 0;
  nicChangeYn.clear();
  appFriendYn.clear();
  vipLevel = 0;
  gameNextLevelValue = 0;
  gsCode.clear();
  roomNo.clear();
  // Makes a picture callback from the closed card fail its serial check, even if it still arrives.
  ++cardSerial_;
  if (imageLoad.running()) StopCoroutine(imageLoad);
  if (Message* box = message.get(); box && box->isProfileOn) {
    // OpenMessage runs while isProfileOn is still true; the flag is cleared only afterwards.
    box->OpenMessage();
    box->isProfileOn = false;
  }
}
