// The API calls the server client makes on its own behalf: the info host's server notice
// and the table bookkeeping.
#include "app/user_data.h"
#include "net/network_manager.h"
#include "net/session_form.h"

eng::Task NetworkManager::ServerNotiCor() {
  eng::Ref<NetworkManager> self(this);
  serverErrorMsg = "";
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("gameCode", user->gameCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await RequestPost(user->infoServerUrl + "/noti/sysNoti", std::move(form), nullptr, true,
                       outcome);
  if (!self) co_return;
  if (outcome->kind == RequestOutcome::Kind::NoAnswer) {
    serverErrorMsg = kNotConnectedText;
  } else if (outcome->answered() && outcome->reply.code() == 0) {
    const std::string check = outcome->reply.GetString("data.check");
    if (check == "Y")
      serverErrorMsg = kNotConnectedText;
    else if (check == "P" || check == "E")
      serverErrorMsg = outcome->reply.GetString("data.msg");
  }
  co_await eng::NextFrame();
}

eng::Task NetworkManager::AccessReg(std::string roomNo) {
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("gsCode", curGsCode);
  form.AddField("pltCode", user->pltCode);
  form.AddField("authCode", user->authCode);
  form.AddField("version", user->appVersion);
  form.AddField("roomNo", std::move(roomNo));
  co_await RequestPost(user->apiServerUrl + "/game/accessReg", std::move(form), nullptr, true);
}

eng::Task NetworkManager::RoomExitReg() {
  eng::Ref<NetworkManager> self(this);
  // The room left is the one of this connection; a late answer must not close the table that
  // a newer connection has loaded since.
  const uint64_t generation = socketGeneration_;
  UserData* user = UserData::Instance();
  WWWForm form = SessionGameForm(*user);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await RequestPost(user->apiServerUrl + "/game/roomExit", std::move(form), nullptr, true,
                       outcome);
  if (!self) co_return;
  if (outcome->answered() && outcome->reply.code() == 0 && generation == socketGeneration_)
    isInGameLoad = false;
}
