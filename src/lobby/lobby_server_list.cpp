// The list of game servers, the player's table choice and the connection to the chosen
// stake's server.
#include <memory>

#include "app/loading_scene.h"
#include "app/user_data.h"
#include "lobby/lobby_manager.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"

namespace {

constexpr const char* kStakeKey = "STAKE_DATA";
constexpr const char* kPlayerSizeKey = "PLAYERSIZE_DATA";

// First row of `list` equal to `value`, or -1.
template <class T>
int FirstRow(const std::vector<T>& list, const T& value) {
  // With duplicates the lowest row wins, so two servers of equal stake are told apart by their
  // order in the list alone.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return static_cast<int>(i);
  return -1;
}

}  // namespace

int32_t LobbyManager::BackgroundOfRow(int row) {
  if (row < 3) return 0;
  return row < 6 ? 1 : 2;
}

eng::Task LobbyManager::GetServerList() {
  const UserData* user = UserData::Instance();
  WWWForm form = SessionAuthForm(*user);
  // Shared with the request, which writes the reply into it; it is read after the wait has ended.
  auto outcome = std::make_shared<RequestOutcome>();
  co_await net()->RequestPost(user->apiServerUrl + "/zembrin/serverList", std::move(form), nullptr,
                              true, outcome);
  // Without an answer the channel lists and the table choice stay as they were.
  if (outcome->answered()) TakeServerList(outcome->reply);
}

void LobbyManager::TakeServerList(const ApiReply& reply) {
  // An error code or data of another shape leaves everything untouched, including `isDuplicate`.
  // An empty array passes: it keeps the old lists but still clears that flag at the end.
  if (reply.code() != 0 || !reply.data().is_array()) return;
  const nlohmann::json& groups = reply.data();
  if (!groups.empty()) {
    NetworkManager* nm = net();
    // All lists are cleared and refilled together without a wait in between, so other coroutines
    // on this thread do not see them half filled.
    nm->channelGrade.clear();
    nm->channelGsCode.clear();
    nm->channelGsAddr.clear();
    nm->channelGsPort.clear();
    nm->channelStake.clear();
    nm->channelMinCashAmt.clear();
    nm->channelMaxCashamt.clear();
    nm->channelRPBonus.clear();
    for (const nlohmann::json& group : groups) {
      // One grade is added per group, but the other lists get one entry per server, running on
      // across groups. Two groups of three servers give 2 grades and rows 0 to 5. Index i must
      // mean the same server in all seven server lists, so each server has to add to every one of
      // them.
      nm->channelGrade.push_back(jsonread::String(group, "grade"));
      for (const nlohmann::json& server : jsonread::Array(group, "list")) {
        if (!server.is_object()) continue;  // not a server
        nm->channelGsCode.push_back(jsonread::String(server, "gsCode"));
        nm->channelGsAddr.push_back(jsonread::String(server, "gsAddr"));
        nm->channelGsPort.push_back(jsonread::Int(server, "gsPort"));
        nm->channelStake.push_back(jsonread::Int(server, "stake"));
        nm->channelMinCashAmt.push_back(jsonread::Double(server, "minCashAmt"));
        nm->channelMaxCashamt.push_back(jsonread::Double(server, "maxCashAmt"));
        nm->channelRPBonus.push_back(jsonread::String(server, "rp") == "Y");
      }
    }
    // The count is set first and the cells are refreshed last, so that they are drawn with the
    // restored choice already in place.
    if (channelRectGo) channelRectGo->totalCount = static_cast<int>(nm->channelStake.size());
    RestoreTableChoice();
    if (channelRectGo) channelRectGo->RefreshCells();
  }
  UserData::Instance()->isDuplicate = false;
}

void LobbyManager::RestoreTableChoice() {
  NetworkManager* nm = net();
  eng::Prefs& prefs = engine().prefs();
  if (prefs.HasKey(kStakeKey)) {
    // A saved stake that is no longer offered gives -1; then neither the server nor the saved
    // table size is taken over.
    const int row = FirstRow(nm->channelStake, static_cast<int32_t>(prefs.GetInt(kStakeKey)));
    if (row >= 0) {
      ChooseRow(row);
      nm->curSize = prefs.GetInt(kPlayerSizeKey);
    }
    // Runs whether or not the stake was found, since the background follows the port in
    // `curGsPort`. A port at row 4 gives background 1; a port not in the list leaves the
    // background alone.
    const int portRow = FirstRow(nm->channelGsPort, nm->curGsPort);
    if (portRow >= 0) nm->inGameBgIdx = BackgroundOfRow(portRow);
    return;
  }
  if (nm->channelStake.empty()) return;  // groups without servers: nothing to choose
  // Nothing saved yet: the first row and 5 seats become the choice. ChooseRow has to come before
  // the save below, because it sets the `curStake` that is written.
  ChooseRow(0);
  nm->curSize = 5;
  nm->inGameBgIdx = 0;
  prefs.SetInt(kStakeKey, nm->curStake);
  prefs.SetInt(kPlayerSizeKey, 5);
}

// Copies one row of the parallel lists into the current choice. It does not check `row`, so
// callers must pass an index inside the lists. Table size and background are left to the caller.
void LobbyManager::ChooseRow(int row) {
  NetworkManager* nm = net();
  const auto i = static_cast<size_t>(row);
  nm->lastStakeIdx = row;
  nm->curStake = nm->channelStake[i];
  nm->curGsAddr = nm->channelGsAddr[i];
  nm->curGsPort = nm->channelGsPort[i];
  nm->curGsCode = nm->channelGsCode[i];
  nm->curMinCash = nm->channelMinCashAmt[i];
}

void LobbyManager::ChooseStake(int row) {
  NetworkManager* nm = net();
  // A row outside the present lists is ignored, which keeps ChooseRow's precondition.
  if (row < 0 || static_cast<size_t>(row) >= nm->channelStake.size()) return;
  ChooseRow(row);
  nm->inGameBgIdx = BackgroundOfRow(row);
  if (playerNumPanel) playerNumPanel->SetActive(true);
}

void LobbyManager::OnClickPlayerNum(int _num) {
  // The size is stored before the connection is started, as OnClickEnterGame does not take it as
  // an argument.
  net()->curSize = _num;
  OnClickEnterGame();
}

void LobbyManager::OnClickEnterGame() {
  NetworkManager* nm = net();
  // The server comes from the last row chosen in the lobby, not from `curGsAddr`, which the
  // quick-play picker can change without moving `lastStakeIdx`.
  const int row = nm->lastStakeIdx;
  // Without a server list there is no server to connect to.
  if (row < 0 || static_cast<size_t>(row) >= nm->channelGsAddr.size()) return;
  // A table of one's own choosing ends any invitation still pending, so that the connection
  // asks for this table and not for the invited room.
  if (isInvite) InviteReject();
  LoadingScene::Instance()->Loading(true);
  nm->isMGStart = false;
  nm->inGameBgIdx = BackgroundOfRow(row);
  Connect(nm->channelGsAddr[static_cast<size_t>(row)], nm->channelGsPort[static_cast<size_t>(row)]);
  // Brings the code back in line with the row connected to, as the picker may have written another
  // one.
  nm->curGsCode = nm->channelGsCode[static_cast<size_t>(row)];
}

void LobbyManager::Connect(const std::string& address, int32_t port) {
  NetworkManager* nm = net();
  // The earlier start is stopped first so that two of them do not run side by side; the new handle
  // is kept for the next call to stop.
  nm->StopCoroutine(nm->networkStartCor);
  nm->networkStartCor = nm->StartCoroutine(nm->networkStart(address, port));
}
