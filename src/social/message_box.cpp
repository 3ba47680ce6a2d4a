// The message box's loads: the notice icon's count, the list with its sender pictures, and
// the deletion of a message.
#include "social/message_box.h"

#include <functional>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/scroll_message.h"
#include "app/user_data.h"
#include "lobby/lobby_manager.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"

namespace {

std::string S02(const std::string& id, LangArgs args = {}) {
  return LanguageManager::Instance()->LocalLanguage("S02", id, std::move(args));
}

// The form of the calls on one message.
WWWForm MessageForm(const UserData& user, int64_t msgNo) {
  WWWForm form;
  form.AddField("siteCode", user.siteCode);
  form.AddField("sessionId", user.sessionId);
  form.AddField("msgNo", msgNo);
  form.AddField("gameCode", user.gameCode);
  form.AddField("authCode", user.authCode);
  return form;
}

}  // namespace

void Message::OnEnable() {
  common = CommonFunction::Instance();
  if (eng::GameObject* o = engine().Find("LobbyManager")) lobby = o->GetComponent<LobbyManager>();
}

void Message::Toast(const std::string& id, LangArgs args) {
  StartCoroutine(ScrollMessage::Instance()->ScrollMsg("S02", id, std::move(args)));
}

// Sets the notice icon from the server's count of new messages. If the call fails or the count is
// missing or not a number, the icon stays as it was; only a real 0 hides it.
eng::Task Message::LoadMessageListCount() {
  const UserData* user = UserData::Instance();
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(
      user->apiServerUrl + "/message/newMessageListCount", SessionGameForm(*user), nullptr, false,
      outcome);
  if (!outcome->answered() || outcome->reply.code() != 0) co_return;
  const nlohmann::json* count = jsonread::Find(outcome->reply.json(), "data.count");
  if (!count || !count->is_number()) co_return;
  if (NoticeMessageIconGo) NoticeMessageIconGo->SetActive(count->get<double>() > 0);
}

// Loads the messages, shows them at once through TakeMessages, then fetches the sender pictures
// one at a time and redraws the rows when they are through.
eng::Task Message::MessageList() {
  // The flag covers the picture loop too. A second run would otherwise clear sendUserSprite in
  // TakeMessages while the first is still appending to it.
  if (_isMessageLoad) co_return;
  _isMessageLoad = true;
  const UserData* user = UserData::Instance();
  NetworkManager* net = NetworkManager::Instance();
  auto outcome = std::make_shared<RequestOutcome>();
  co_await net->RequestPost(user->apiServerUrl + "/message/newMessageList", SessionGameForm(*user),
                            nullptr, true, outcome);
  if (outcome->answered() && outcome->reply.code() == 0) {
    const nlohmann::json* data = jsonread::Find(outcome->reply.json(), "data");
    // An answer without a proper array is passed on as null, which TakeMessages treats differently
    // from an empty array. After a failed call the old messages stay.
    TakeMessages(data && data->is_array() ? data : nullptr);
  }

  // Over a copy: the list may change while the pictures come.
  const std::vector<int64_t> ids = sendSessionId;
  const std::vector<std::string> paths = sendUserImg;
  const std::string host = UserData::Instance()->imageServerurl;
  eng::Ref<Message> self(this);
  // Pictures that fail to load are left out, so sendUserSprite can be shorter than the other
  // vectors and its index need not match a message's.
  std::function<void(eng::SpritePtr)> keep = [self](eng::SpritePtr sprite) {
    if (self && sprite) self->sendUserSprite.push_back(std::move(sprite));
  };
  // The sender's id goes along as text; PictureOf and RemoveAt look for a sprite with exactly that
  // name.
  for (size_t i = 0; i < ids.size() && i < paths.size(); ++i)
    co_await net->RequestImgData(NetworkManager::ServerPathUrl(host, paths[i]), keep,
                                 std::to_string(ids[i]));
  RefreshRows();
  _isMessageLoad = false;
}

// Replaces the stored messages with those in data. Null only empties the vectors and the rows and
// returns before the empty text and the counter are touched; an empty array also shows the empty
// text.
void Message::TakeMessages(const nlohmann::json* data) {
  msgNo.clear();
  msgType.clear();
  sendSessionId.clear();
  sendUserNic.clear();
  sendUserImg.clear();
  msg.clear();
  regDate.clear();
  msgRead.clear();
  sendUserSprite.clear();
  eng::RecyclingList* list = scrollRectToMsg.get();
  if (!data) {
    if (list) {
      list->totalCount = 0;
      list->RefreshCells();
    }
    return;
  }
  for (const nlohmann::json& m : *data) {
    // Skipped before anything is pushed, so the vectors stay aligned. For this reason totalCount
    // is taken from count() and not from the size of the answer.
    if (!m.is_object()) continue;
    msgNo.push_back(jsonread::Int64(m, "msgNo"));
    msgType.push_back(jsonread::String(m, "msgType"));
    sendSessionId.push_back(jsonread::Int64(m, "sendSessionId"));
    sendUserNic.push_back(jsonread::String(m, "sendUserNic"));
    sendUserImg.push_back(jsonread::String(m, "sendUserImg"));
    msg.push_back(jsonread::String(m, "msg"));
    regDate.push_back(jsonread::String(m, "regDate"));
    msgRead.push_back(jsonread::String(m, "msgRead"));
  }
  if (msgNo.empty()) {
    if (EmptyContentTxt) {
      EmptyContentTxt->text = S02("26");
      EmptyContentTxt->gameObject()->SetActive(true);
    }
    if (list) {
      list->totalCount = 0;
      list->RefreshCells();
      list->gameObject()->SetActive(false);
      list->gameObject()->SetActive(true);
    }
  } else {
    if (list) list->totalCount = static_cast<int>(count());
    if (EmptyContentTxt) EmptyContentTxt->gameObject()->SetActive(false);
    StartCoroutine(LoadMessageListCount());
  }
  ShowCount();
  RefreshRows();
}

void Message::ShowCount() {
  if (!msgCountText) return;
  msgCountText->gameObject()->SetActive(count() > 0);
  // The maximum comes first, then the current number: with 3 messages and a maximum of 50 the
  // arguments are {50, 3}.
  msgCountText->text = S02("78", {UserData::Instance()->msgMaxCnt, static_cast<int64_t>(count())});
}

void Message::RefreshRows() {
  eng::RecyclingList* list = scrollRectToMsg.get();
  if (!list) return;
  list->RefreshCells();
  if (eng::GameObject* content = list->content.get()) content->rect().localPosition.y -= 1;
}

// Tries the remembered position first and scans only if another message is there now. With numbers
// 11, 12, 13 and hint 2, message 13 is found at once; after 11 is removed, hint 2 is out of range
// and the scan gives 1. The result is -1 when the message is gone.
int Message::IndexOf(int64_t _mgsNo, int hint) const {
  if (hint >= 0 && static_cast<size_t>(hint) < count() &&
      msgNo[static_cast<size_t>(hint)] == _mgsNo)
    return hint;
  for (size_t i = 0; i < count(); ++i)
    if (msgNo[i] == _mgsNo) return static_cast<int>(i);
  return -1;
}

// Returns null when the sender has no picture or it has not arrived yet, so callers must allow for
// that. If a sender has several entries, the first one is returned.
eng::SpritePtr Message::PictureOf(int64_t senderId) const {
  const std::string name = std::to_string(senderId);
  for (const eng::SpritePtr& s : sendUserSprite)
    if (s && s->name == name) return s;
  return nullptr;
}

// Deletes on the server first and touches the local lists only after a reply with code 0, so a
// failed call leaves the message in view.
eng::Task Message::MessageDel(int64_t _mgsNo, int _msgIndex) {
  const UserData* user = UserData::Instance();
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/message/newMessageDel",
                                                   MessageForm(*user, _mgsNo), nullptr, true,
                                                   outcome);
  if (!outcome->answered() || outcome->reply.code() != 0) co_return;
  // The list may have changed since the tap: the message is found by its number.
  const int i = IndexOf(_mgsNo, _msgIndex);
  if (i < 0) co_return;
  RemoveAt(static_cast<size_t>(i));
  // The row count has to shrink before the refresh, or the list would still ask for a row past the
  // end of the vectors.
  if (scrollRectToMsg) scrollRectToMsg->totalCount = static_cast<int>(count());
  RefreshRows();
  if (EmptyContentTxt) {
    EmptyContentTxt->text = S02("26");
    EmptyContentTxt->gameObject()->SetActive(count() == 0);
  }
  ShowCount();
  if (NoticeMessageIconGo) NoticeMessageIconGo->SetActive(count() > 0);
}

// Expects i to be a valid index into the message vectors; MessageDel makes sure of it through
// IndexOf. The sender is read first, as his entry is erased further down.
void Message::RemoveAt(size_t i) {
  const int64_t sender = sendSessionId[i];
  // Pictures are found by name; entry i goes only when it is this sender's.
  if (i < sendUserSprite.size() && sendUserSprite[i] &&
      sendUserSprite[i]->name == std::to_string(sender))
    sendUserSprite.erase(sendUserSprite.begin() + static_cast<std::ptrdiff_t>(i));
  // Unlike the pictures, these eight vectors must lose the same index together. Example: with
  // senders 7, 8, 7 and no picture for 8, the sprites are "7", "7"; removing message 1 keeps both,
  // because sprite 1 does not belong to sender 8.
  const auto at = static_cast<std::ptrdiff_t>(i);
  msgNo.erase(msgNo.begin() + at);
  msgType.erase(msgType.begin() + at);
  sendSessionId.erase(sendSessionId.begin() + at);
  sendUserNic.erase(sendUserNic.begin() + at);
  sendUserImg.erase(sendUserImg.begin() + at);
  msg.erase(msg.begin() + at);
  regDate.erase(regDate.begin() + at);
  msgRead.erase(msgRead.begin() + at);
}

// Shows what is already stored and does not ask the server; loading is the job of MessageList.
void Message::OpenMessage() {
  if (msgPanel) msgPanel->SetActive(true);
  RefreshRows();
}
