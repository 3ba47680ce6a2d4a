// The message box's reading and writing view, the friend-request answers and the profile of a
// message's sender.
#include <functional>

#include "app/language_manager.h"
#include "app/outcome_unknown.h"
#include "app/text_filter.h"
#include "app/user_data.h"
#include "lobby/lobby_manager.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "social/friend_answer.h"
#include "social/friends.h"
#include "social/message_box.h"
#include "social/user_profile_popup.h"

namespace {

std::string S02(const std::string& id) {
  return LanguageManager::Instance()->LocalLanguage("S02", id);
}

}  // namespace

// Puts the view into reading mode. The input field's active flag is what OnclickSendBt goes by:
// with the field hidden, the next press of the send button opens it for an answer instead of
// sending. An index outside the list, such as 3 with three messages held, changes nothing.
void Message::OpenMsgView(int _idx) {
  if (_idx < 0 || static_cast<size_t>(_idx) >= count()) return;
  const auto i = static_cast<size_t>(_idx);
  if (contantsBG && contantsBG->activeSelf() && msgSendInput)
    msgSendInput->gameObject()->SetActive(false);
  if (sedBtText) sedBtText->text = S02("09");
  if (messageTitle) messageTitle->text = S02("56");
  // Without this reset the previous sender's picture would stay up while LoadImg waits, or for
  // good if no picture comes.
  if (userProfileImg) userProfileImg->sprite = defaultImage;
  if (userNick) userNick->text = sendUserNic[i];
  if (contants) {
    contants->text = msg[i];
    contants->gameObject()->SetActive(true);
  }
  // An answer typed from this view goes to the message's sender.
  recvSessionId = sendSessionId[i];
  if (contantsBG) contantsBG->SetActive(true);
  if (msgViewPanel) msgViewPanel->SetActive(true);
  StartCoroutine(MessageRead(msgNo[i], _idx));
  StartCoroutine(LoadImg(_idx));
}

eng::Task Message::MessageRead(int64_t _mgsNo, int _msgIndex) {
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("msgNo", _mgsNo);
  form.AddField("gameCode", user->gameCode);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/message/newMessageView",
                                                   std::move(form), nullptr, true, outcome);
  // Without a reply of code 0 the entry keeps its "N", so a row filled from it later shows the new
  // icon again.
  if (!outcome->answered() || outcome->reply.code() != 0) co_return;
  // The list may have changed during the request, so the entry is looked up again by its number,
  // with the old index as a hint.
  const int i = IndexOf(_mgsNo, _msgIndex);
  if (i >= 0) msgRead[static_cast<size_t>(i)] = "Y";
  RefreshRows();
  StartCoroutine(LoadMessageListCount());
}

eng::Task Message::LoadImg(int idx) {
  if (idx < 0 || static_cast<size_t>(idx) >= count()) co_return;
  const auto i = static_cast<size_t>(idx);
  // Bumped even when the picture is already held, so that an older download cannot replace it.
  // Example: message A takes serial 1 and starts a download, B takes 2 and finds its picture at
  // once; A's callback then compares 2 with 1 and drops its sprite.
  const uint64_t serial = ++viewSerial_;
  // By the sender's name: a picture that failed to come leaves the others out of step.
  if (eng::SpritePtr picture = PictureOf(sendSessionId[i])) {
    if (userProfileImg) userProfileImg->sprite = std::move(picture);
    co_return;
  }
  eng::Ref<Message> self(this);
  // The Ref is tested because the box may be gone when the download ends. A null sprite leaves the
  // default picture in place.
  std::function<void(eng::SpritePtr)> show = [self, serial](eng::SpritePtr sprite) {
    if (self && self->viewSerial_ == serial && self->userProfileImg && sprite)
      self->userProfileImg->sprite = std::move(sprite);
  };
  co_await NetworkManager::Instance()->RequestImgData(
      NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, sendUserImg[i]), show,
      "");
}

void Message::OpenSendMsg() {
  const UserProfile* profile = userProfile.get();
  if (!profile) return;
  // LoadImg does not run on this path, so the serial is bumped here to drop a picture still on its
  // way for a message read earlier.
  ++viewSerial_;
  if (userProfileImg) userProfileImg->sprite = defaultImage;
  if (userNick) userNick->text = profile->userNic;
  // Copied now, so the text still goes to this player if the pop-up shows someone else before it
  // is sent.
  recvSessionId = profile->sessionId;
  if (contants) contants->gameObject()->SetActive(false);
  if (msgSendInput) msgSendInput->gameObject()->SetActive(true);
  if (contantsBG) contantsBG->SetActive(true);
  if (msgViewPanel) msgViewPanel->SetActive(true);
  if (sedBtText) sedBtText->text = S02("07");
  if (messageTitle) messageTitle->text = S02("56");
  if (msgSendInput) msgSendInput->placeholder = S02("57");
  if (LobbyManager* l = lobby.get(); l && l->tmpImage && userProfileImg)
    userProfileImg->sprite = l->tmpImage;
}

// One button with two steps. While a message is being read, the first press swaps its text for the
// input field and relabels the button; the next press sends what was typed to recvSessionId.
void Message::OnclickSendBt() {
  eng::InputField* input = msgSendInput.get();
  if (!input) return;
  if (!input->gameObject()->activeSelf()) {
    if (contants) contants->gameObject()->SetActive(false);
    input->gameObject()->SetActive(true);
    if (sedBtText) sedBtText->text = S02("07");
    input->placeholder = S02("57");
    return;
  }
  if (input->text.empty()) return;
  // Nothing typed goes out unfiltered; a filter that failed leaves nothing to send.
  if (!textFilter) return;
  const std::string cleaned = textFilter->Messagefilter(input->text);
  if (cleaned.empty()) return;
  StartCoroutine(MessageSend(recvSessionId, "M", cleaned));
}

eng::Task Message::MessageSend(int64_t _recvSessionId, std::string _msgType, std::string _msgText) {
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("recvSessionId", _recvSessionId);
  form.AddField("msgType", _msgType);
  form.AddField("gameCode", user->gameCode);
  form.AddField("msg", _msgText);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  // Posted once only, since repeating a send whose reply was lost could deliver the same text
  // twice.
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/message/newMessageSend",
                                                   std::move(form), nullptr, true, outcome,
                                                   RetryPolicy::Once);
  if (outcome->result() == RequestOutcome::Result::Unknown) SayOutcomeUnknown(*this);
  // Short of Done, the view stays open with the typed text in it, so the player can try again
  // without retyping.
  if (outcome->result() != RequestOutcome::Result::Done) co_return;
  if (msgSendInput) msgSendInput->text = "";
  if (msgViewPanel) msgViewPanel->SetActive(false);
  Toast("25");
}

eng::Task Message::FriendAcc(int64_t _frdSessionId, std::string _yn, int _msgIndex,
                             std::shared_ptr<RequestOutcome> outcome) {
  // The message and the name as they were when the player answered.
  const bool hasMessage = _msgIndex >= 0 && static_cast<size_t>(_msgIndex) < count();
  const int64_t number = hasMessage ? msgNo[static_cast<size_t>(_msgIndex)] : 0;
  const std::string nick = nickName;
  // The result is read from this object below, so one is needed even when the caller passes none.
  if (!outcome) outcome = std::make_shared<RequestOutcome>();
  co_await PostFriendAcc(_frdSessionId, _yn, outcome);
  if (outcome->result() == RequestOutcome::Result::Unknown) SayOutcomeUnknown(*this);
  if (outcome->result() == RequestOutcome::Result::Unknown || !outcome->answered()) co_return;
  const int32_t code = outcome->reply.code();
  if (code == 0) {
    // Identified by number, because the old index may point at another entry by now.
    if (hasMessage) StartCoroutine(MessageDel(number, _msgIndex));
    if (_yn == "Y") {
      Toast("185", {nick});
      if (Friends* f = friends.get()) {
        // Awaited, so a caller waiting for this task goes on only after the friend list reload has
        // ended.
        eng::TaskHandle reload = f->StartCoroutine(f->ZembrinFrdList(false));
        co_await reload;
      }
    }
    co_return;
  }
  // With `_msgIndex` -1 there is no request on show, so a refusal code raises no toast here; the
  // caller can read it from `outcome`.
  if (!hasMessage) co_return;
  // The first two codes keep the request in the list and only show a toast; 500 deletes its
  // message, just as success does.
  if (code == -100)
    Toast("75");
  else if (code == -200)
    Toast("76");
  else if (code == 500)
    StartCoroutine(MessageDel(number, _msgIndex));
}

void Message::OpenProfile(std::string _nick) {
  UserProfile* profile = userProfile.get();
  if (!profile) return;
  // Set before the load starts, because the task below brings the message box back only while this
  // flag still holds.
  isProfileOn = true;
  if (msgPanel) msgPanel->SetActive(false);
  eng::Ref<Message> self(this);
  eng::Ref<UserProfile> card(profile);
  // The box, the pop-up and the nickname are parameters, not captures: a coroutine copies its
  // parameters into its own frame, while captures live in the lambda object, which is destroyed
  // when OpenProfile returns, possibly with the load still running.
  auto open = [](eng::Ref<Message> box, eng::Ref<UserProfile> pop, std::string nick) -> eng::Task {
    eng::TaskHandle load = pop->StartCoroutine(
        pop->SeeUserProfile(UserData::Instance()->sessionId, true, std::move(nick)));
    co_await load;
    // A card that did not open would leave neither it nor the message box on screen.
    if (box && (!pop || !pop->IsShown()) && box->isProfileOn) {
      box->isProfileOn = false;
      box->OpenMessage();
    }
  };
  StartCoroutine(open(self, card, std::move(_nick)));
}
