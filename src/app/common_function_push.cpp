// The push side of the service hub: the device's push token, its registration with the API,
// the table invitations that arrive as push data messages, and the chips refresh.
#include <algorithm>
#include <charconv>
#include <optional>

#include "app/common_function.h"
#include "app/loading_scene.h"
#include "app/lobby_invitation_link.h"
#include "app/user_data.h"
#include "net/network_manager.h"
#include "net/session_form.h"

namespace {

// A whole decimal number that fits 32 bits, and nothing else ("12a", "", " 7" are not).
std::optional<int32_t> WholeNumber(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto res = std::from_chars(text.data(), end, value);
  if (text.empty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
  return value;
}

// Only a server of the lobby's own lists may be named by an invitation: anyone who holds the
// push key can send one, and joining it hands the session's credentials to that server.
bool IsListedServer(const NetworkManager& net, const TableInvitation& inv) {
  const size_t n =
      std::min({net.channelGsAddr.size(), net.channelGsPort.size(), net.channelGsCode.size()});
  for (size_t i = 0; i < n; ++i)
    if (net.channelGsAddr[i] == inv.address && net.channelGsPort[i] == inv.port &&
        net.channelGsCode[i] == inv.gsCode)
      return true;
  return false;
}

}  // namespace

void CommonFunction::OnTokenReceived(platform::PushService*, const std::string& token) {
  if (!token.empty()) userPushToken = token;
}

void CommonFunction::OnMessageReceived(platform::PushService*,
                                       const std::map<std::string, std::string>& data) {
  if (!loadingScene || loadingScene->curSceneName != "Lobby") return;
  NetworkManager* net = networkManager.get();
  if (!net || !userData) return;
  auto* lobby = dynamic_cast<LobbyInvitationLink*>(net->lobbyManager.get());
  if (!lobby) return;

  TableInvitation inv;
  for (const auto& [key, value] : data) {
    if (key == "gameCode") {
      inv.gameCode = value;
    } else if (key == "address") {
      inv.address = value;
    } else if (key == "port") {
      const std::optional<int32_t> port = WholeNumber(value);
      if (!port) return;
      inv.port = *port;
    } else if (key == "roomNo") {
      inv.roomNo = value;
    } else if (key == "stake") {
      const std::optional<int32_t> stake = WholeNumber(value);
      if (!stake) return;
      inv.stake = *stake;
    } else if (key == "userImg") {
      inv.userImg = value;
    } else if (key == "userNic") {
      inv.userNic = value;
    } else if (key == "gsCode") {
      inv.gsCode = value;
    }
  }
  if (inv.gameCode.empty() || inv.gameCode != userData->gameCode) return;
  if (!IsListedServer(*net, inv)) return;
  lobby->SetInvitation(inv);
  lobby->InviteMessage(inv.gameCode);
}

eng::Task CommonFunction::SendToken(std::string token) {
  UserData* user = userData.get();
  NetworkManager* net = networkManager.get();
  if (!user || !net) co_return;
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("pltCode", user->pltCode);
  form.AddField("pushToken", std::move(token));
  form.AddField("authCode", user->authCode);
  co_await net->RequestPost(user->apiServerUrl + "/user/pushReg", std::move(form), nullptr, true);
}

eng::Task CommonFunction::GetUserCash(std::shared_ptr<bool> refreshed) {
  UserData* user = userData.get();
  NetworkManager* net = networkManager.get();
  if (!user || !net) co_return;
  WWWForm form = SessionGameForm(*user);
  auto outcome = std::make_shared<RequestOutcome>();
  eng::Ref<UserData> userRef(user);
  co_await net->RequestPost(user->apiServerUrl + "/cash/userCash", std::move(form), nullptr, false,
                            outcome);
  if (!userRef || !outcome->answered() || outcome->reply.code() != 0) co_return;
  const nlohmann::json* cash = jsonread::Find(outcome->reply.json(), "data.cashAmt");
  if (!cash || !cash->is_number()) co_return;
  userRef->cashAmt = cash->get<double>();
  if (refreshed) *refreshed = true;
}
