/*
 * Shows the friends who can be invited to the table and sends a push to the devices of those
 * ticked. LobbyUserLoadCor fills parallel vectors, which InviteUserInfo rows read by index, and
 * collects the tick boxes of the visible rows in toggleList. OnClickInviteUser goes from each
 * ticked box to its row, takes the tokens at the row's index and starts one InviteUserCor per
 * friend. The send button is kept in step with the ticks through SelectUserCheck and AnyTicked.
 */
#include "social/invite_user.h"

#include <memory>

#include "app/app_config.h"
#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/scroll_message.h"
#include "app/user_data.h"
#include "net/net_links.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"
#include "social/invite_user_info.h"

namespace {

std::string S03(const std::string& id) {
  return LanguageManager::Instance()->LocalLanguage("S03", id);
}

// One push in flight; a push task that is stopped drops its request.
struct PushInFlight {
  std::shared_ptr<platform::HttpTransport> transport;
  platform::HttpTransport::Id id = 0;
  // Shared with the completion callback, which may run after this struct is gone and so must not
  // point into it.
  std::shared_ptr<bool> finished = std::make_shared<bool>(false);
  // Runs at the end of each pass through the send loop and also when the task is stopped while
  // waiting. Only in the second case is the request still open and cancelled.
  ~PushInFlight() {
    if (transport && !*finished) transport->Cancel(id);
  }
};

}  // namespace

void InviteUser::OnEnable() {
  common = CommonFunction::Instance();
}

void InviteUser::OpenInviteWindow() {
  if (_isLoad) return;
  if (titleTxt) titleTxt->text = S03("14");
  if (selectAllBtTxt) selectAllBtTxt->text = S03("15");
  if (sendBtTxt) sendBtTxt->text = S03("16");
  StartCoroutine(LobbyUserLoadCor());
}

// An entry that is not a string becomes an empty token instead of being dropped, so ["a", 5] gives
// two tokens.
std::vector<std::string> InviteUser::TokensOf(const nlohmann::json& friendEntry) {
  std::vector<std::string> tokens;
  for (const nlohmann::json& t : jsonread::Array(friendEntry, "frdPushTokenList"))
    tokens.push_back(t.is_string() ? t.get<std::string>() : "");
  if (tokens.empty()) tokens.push_back("");
  return tokens;
}

eng::Task InviteUser::LobbyUserLoadCor() {
  // The flag is tested here as well as in OpenInviteWindow, since this task can be started
  // directly. Two loads at once would mix their entries in the shared vectors.
  if (_isLoad) co_return;
  _isLoad = true;
  const UserData* user = UserData::Instance();
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/friend/lobbyFriendList",
                                                   SessionGameForm(*user), nullptr, true, outcome);
  // Cleared only after the answer is in, and in one go without a wait in between, so rows do not
  // see vectors of different lengths.
  sessionId.clear();
  userNic.clear();
  cashAmt.clear();
  pushTokenList.clear();
  toggleList.clear();
  eng::RecyclingList* list = inviteUserSR.get();
  // The code is not examined: the list alone decides.
  const nlohmann::json& data = outcome->reply.data();
  if (data.is_array() && !data.empty()) {
    if (list) list->totalCount = static_cast<int>(data.size());
    if (inviteAccept) inviteAccept->interactable = false;
    for (const nlohmann::json& f : data) {
      sessionId.push_back(jsonread::Int64(f, "frdSessionId"));
      userNic.push_back(jsonread::String(f, "frdUserNic"));
      cashAmt.push_back(jsonread::Double(f, "frdCashAmt"));
      pushTokenList.push_back(TokensOf(f));
    }
    if (list) list->totalCount = static_cast<int>(sessionId.size());
    if (emptyContentTxt) emptyContentTxt->gameObject()->SetActive(false);
    // The select-all and send buttons sit in subGo, so they are shown only when there is somebody
    // to invite.
    if (subGo) subGo->SetActive(true);
  } else {
    if (emptyContentTxt) {
      emptyContentTxt->text = S03("13");
      emptyContentTxt->gameObject()->SetActive(true);
    }
    if (subGo) subGo->SetActive(false);
    if (list) list->totalCount = 0;
  }
  if (inviteUserGo) inviteUserGo->SetActive(true);
  if (list) {
    // Must come before the loop: it brings the rows up to date with totalCount, and visibleRows is
    // read right after.
    list->RefreshCells();
    eng::Ref<InviteUser> self(this);
    for (auto& [row, object] : list->visibleRows()) {
      auto* info = object->GetComponent<InviteUserInfo>();
      if (!info || !info->toggle) continue;
      // Rows are reused from one opening to the next; without this each opening would add one more
      // listener to the same tick box.
      info->toggle->onValueChanged.RemoveAllListeners();
      info->toggle->onValueChanged.AddListener([self](bool on) {
        if (self) self->SelectUserCheck(on);
      });
      toggleList.push_back(info->toggle);
    }
  }
  // Rows come back ticked as select-all left them, without telling the send button.
  if (inviteAccept) inviteAccept->interactable = AnyTicked();
  _isLoad = false;
}

// Flips the shared state and applies it to the collected boxes. Rows enabled later read
// _isAllSelect themselves in InviteUserInfo::OnEnable.
void InviteUser::OnClickSelectAllUser() {
  _isAllSelect = !_isAllSelect;
  for (auto& toggle : toggleList)
    if (toggle) toggle->setIsOn(_isAllSelect);
}

void InviteUser::SelectUserCheck(bool _isOn) {
  if (!inviteAccept) return;
  if (_isOn) {
    inviteAccept->interactable = true;
    return;
  }
  // One box was cleared, but others may still be ticked, so all are checked before the button is
  // switched off.
  if (!AnyTicked()) inviteAccept->interactable = false;
}

bool InviteUser::AnyTicked() const {
  for (const auto& toggle : toggleList)
    if (toggle && toggle->isOn()) return true;
  return false;
}

void InviteUser::OnClickInviteUser() {
  for (auto& toggle : toggleList) {
    if (!toggle || !toggle->isOn()) continue;
    // A row's tick box is a child of the row.
    eng::GameObject* rowObject = toggle->gameObject()->parent();
    const auto* row = rowObject ? rowObject->GetComponent<InviteUserInfo>() : nullptr;
    // idx is -1 for a row that was never given an index, and the vectors may be shorter than a
    // row's old index; such a row gets no push.
    if (row && row->idx >= 0 && static_cast<size_t>(row->idx) < pushTokenList.size())
      StartCoroutine(InviteUserCor(pushTokenList[static_cast<size_t>(row->idx)]));
    toggle->setIsOn(false);
  }
  if (inviteUserGo) inviteUserGo->SetActive(false);
  StartCoroutine(ScrollMessage::Instance()->ScrollMsg("S03", "01", {}));
}

// An ordered_json keeps the keys in the order they are inserted, so the order of these lines is
// part of the message. Without a table controller that implements TableLink, roomNo is an empty
// string.
nlohmann::ordered_json InviteUser::TableInvitationData() {
  const UserData* user = UserData::Instance();
  const NetworkManager* nm = NetworkManager::Instance();
  const auto* table = dynamic_cast<const TableLink*>(nm->gameManager.get());
  nlohmann::ordered_json data;
  data["gameCode"] = user->gameCode;
  data["address"] = nm->curGsAddr;
  data["port"] = nm->curGsPort;
  data["roomNo"] = table ? table->RoomNo() : "";
  data["userImg"] = user->userImgLink;
  data["userNic"] = user->userNic;
  data["gsCode"] = nm->curGsCode;
  data["stake"] = nm->curStake;
  return data;
}

// Sends to one friend's devices one after another. The tokens are taken by value, so they live in
// the task's frame; a reference into pushTokenList would dangle once a reload clears it.
eng::Task InviteUser::InviteUserCor(std::vector<std::string> _pushKey) {
  if (_pushKey.empty()) co_return;
  std::vector<std::pair<std::string, std::string>> headers = {
      {"Content-Type", "application/json"},
      {"Authorization", "key=" + UserData::Instance()->pushKey}};
  const nlohmann::ordered_json data = TableInvitationData();
  for (const std::string& token : _pushKey) {
    std::shared_ptr<platform::HttpTransport> transport = NetworkManager::Transport();
    if (!transport) co_return;
    nlohmann::ordered_json body;
    body["to"] = token;
    body["data"] = data;
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::PostJson;
    request.url = AppConfig::Get().pushSendUrl;
    // Nicknames may hold broken UTF-8; the replace handler substitutes such bytes, where the
    // default would throw.
    request.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    request.headers = headers;
    request.timeoutSeconds = 5;
    // Created anew for each token, so the finished flag starts as false every time.
    PushInFlight push;
    push.transport = transport;
    std::shared_ptr<bool> finished = push.finished;
    // The reply is not read.
    push.id = transport->Start(std::move(request),
                               [finished](platform::HttpResult) { *finished = true; });
    auto answered = [finished] { return *finished; };
    co_await eng::WaitUntil(answered);
  }
}
