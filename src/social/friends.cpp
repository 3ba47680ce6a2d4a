/*
 * Loads the player's friends into parallel vectors for the list rows and downloads their pictures
 * into a separate vector searched by friend id. ZembrinFrdList guards a run, LoadFriends posts the
 * request, TakeFriends replaces the vectors and Pictures fetches the images. A failed request
 * keeps the former friends but still goes on to their pictures. The rows are refreshed once when
 * new friends are taken and again at the end of Pictures.
 */
#include "social/friends.h"

#include <functional>
#include <memory>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/user_data.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"

namespace {

std::string S02(const std::string& id, LangArgs args = {}) {
  return LanguageManager::Instance()->LocalLanguage("S02", id, std::move(args));
}

}  // namespace

void Friends::OnEnable() {
  common = CommonFunction::Instance();
}

eng::Task Friends::ZembrinFrdList(bool _isWait) {
  if (_isFriendLoad) co_return;
  _isFriendLoad = true;
  // The flag stays set until this ends. When `_isWait` is false, that is once the downloads have
  // been started, so a further reload can begin while pictures are still arriving.
  co_await LoadFriends(_isWait);
  _isFriendLoad = false;
}

eng::Task Friends::LoadFriends(bool _isWait) {
  const UserData* user = UserData::Instance();
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/friend/zembrinFriendList",
                                                   SessionGameForm(*user), nullptr, true, outcome);
  if (outcome->answered() && outcome->reply.code() == 0) {
    const nlohmann::json* data = jsonread::Find(outcome->reply.json(), "data");
    // A reply with code 0 whose data is missing or not an array is passed on as nullptr, which
    // empties the list.
    TakeFriends(data && data->is_array() ? data : nullptr);
  }
  co_await Pictures(_isWait);
}

void Friends::TakeFriends(const nlohmann::json* data) {
  frdSessionId.clear();
  frdUserImg.clear();
  frdUserNic.clear();
  gsCode.clear();
  roomNo.clear();
  frdUserSprite.clear();
  eng::RecyclingList* list = scrollRectToFrd.get();
  if (!data) {
    if (list) {
      list->totalCount = 0;
      list->RefreshCells();
    }
    return;
  }
  for (const nlohmann::json& f : *data) {
    // An entry without a friend's id is not a friend: a row for it would open no one.
    const int64_t id = f.is_object() ? jsonread::Int64(f, "frdSessionId") : 0;
    if (id == 0) continue;
    frdSessionId.push_back(id);
    frdUserImg.push_back(jsonread::String(f, "frdUserImg"));
    frdUserNic.push_back(jsonread::String(f, "frdUserNic"));
    gsCode.push_back(jsonread::String(f, "gsCode"));
    roomNo.push_back(jsonread::String(f, "roomNo"));
  }
  if (frdSessionId.empty()) {
    if (EmptyContentTxt) {
      EmptyContentTxt->text = S02("28");
      EmptyContentTxt->gameObject()->SetActive(true);
    }
    if (list) {
      list->totalCount = 0;
      list->RefreshCells();
      list->gameObject()->SetActive(false);
      list->gameObject()->SetActive(true);
    }
  } else {
    if (list) list->totalCount = static_cast<int>(frdSessionId.size());
    if (EmptyContentTxt) EmptyContentTxt->gameObject()->SetActive(false);
  }
  if (frdCountText) {
    frdCountText->gameObject()->SetActive(!frdSessionId.empty());
    // The limit goes in first and the count second: 3 friends with a limit of 50 pass 50 and 3.
    frdCountText->text =
        S02("77", {UserData::Instance()->frdMaxCnt, static_cast<int64_t>(frdSessionId.size())});
  }
  RefreshRows();
}

eng::Task Friends::Pictures(bool _isWait) {
  NetworkManager* net = NetworkManager::Instance();
  const std::string host = UserData::Instance()->imageServerurl;
  eng::Ref<Friends> self(this);
  std::function<void(eng::SpritePtr)> keep = [self](eng::SpritePtr sprite) {
    // Pictures are added as they arrive, so their positions say nothing about the friend; an empty
    // result is left out.
    if (self && sprite) self->frdUserSprite.push_back(std::move(sprite));
  };
  if (_isWait) {
    if (LoadingScene* l = LoadingScene::Instance(); l && l->loading) l->loading->SetActive(true);
  }
  // Over a copy: the lists may be reloaded while pictures are still coming.
  const std::vector<int64_t> ids = frdSessionId;
  const std::vector<std::string> paths = frdUserImg;
  for (size_t i = 0; i < ids.size() && i < paths.size(); ++i) {
    eng::Task download = net->RequestImgData(NetworkManager::ServerPathUrl(host, paths[i]), keep,
                                             std::to_string(ids[i]));
    // Awaiting fetches one picture at a time and holds back the final refresh; otherwise the
    // downloads run side by side and the refresh does not wait for them.
    if (_isWait)
      co_await std::move(download);
    else
      StartCoroutine(std::move(download));
  }
  RefreshRows();
}

// Requests nothing; it shows the friends that the last load left in the vectors.
void Friends::OpenFrd() {
  if (nickInput) {
    nickInput->gameObject()->SetActive(false);
    nickInput->text = "";
  }
  if (frdTitle) frdTitle->text = S02("35");
  if (EmptyContentTxt) EmptyContentTxt->text = S02("28");
  if (friendPanel) friendPanel->SetActive(true);
  RefreshRows();
}

void Friends::RefreshRows() {
  eng::RecyclingList* list = scrollRectToFrd.get();
  if (!list) return;
  list->RefreshCells();
  if (eng::GameObject* content = list->content.get()) content->rect().localPosition.y -= 1;
}

eng::SpritePtr Friends::PictureOf(int64_t sessionId) const {
  const std::string name = std::to_string(sessionId);
  // Compares the id as text, so 42 looks for a picture named "42", and the first match wins.
  for (const eng::SpritePtr& s : frdUserSprite)
    if (s && s->name == name) return s;
  return nullptr;
}
