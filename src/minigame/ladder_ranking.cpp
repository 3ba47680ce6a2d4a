// The ladder ranking: its API call and the rows it fills.
#include <memory>

#include "app/loading_scene.h"
#include "app/user_data.h"
#include "minigame/ladder_game.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"

eng::Task LadderGame::MGRanking() {
  // Taken before the request so that the component can be tested after the wait, when it may be
  // gone.
  eng::Ref<LadderGame> self(this);
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", std::to_string(user->siteCode));
  form.AddField("sessionId", std::to_string(user->sessionId));
  form.AddField("gameCode", "MA1");  // the ladder's own game code
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/miniGame/ladderRankList",
                                                   std::move(form), nullptr, true, outcome);
  // After a failure the rows of the last good answer stay. A reply without a code passes, because
  // code() reads that as 0.
  if (!self || !outcome->answered() || outcome->reply.code() != 0) co_return;
  // Nothing is awaited between here and Loading(false); an early return added in between would
  // leave the loading state on.
  LoadingScene::Instance()->Loading(true);
  mgRanking.clear();
  mgUserNic.clear();
  mgUserAmt.clear();
  mgUserImgLink.clear();
  for (const nlohmann::json& row : outcome->reply.GetArray("data")) {
    // An entry that is no object is skipped in all four vectors, which keeps them equally long, as
    // the rows index them together.
    if (!row.is_object()) continue;
    mgRanking.push_back(jsonread::Int(row, "ranking"));
    mgUserNic.push_back(jsonread::String(row, "userNic"));
    mgUserAmt.push_back(jsonread::Double(row, "winAmt"));
    mgUserImgLink.push_back(jsonread::String(row, "userImg"));
  }
  if (rankingRect) {
    rankingRect->totalCount = static_cast<int>(mgRanking.size());
    rankingRect->RefreshCells();
  }
  LoadingScene::Instance()->Loading(false);
}
