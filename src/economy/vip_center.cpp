/*
 * Loads the player's VIP standing from the server and turns the level list into cards. Start and a
 * button click share one request: Start refreshes only the session fields, while a click goes on
 * to store the list, open the panel and redraw the cards. The lists filled here are what each card
 * reads back, finding its row by its own object name.
 */
#include "economy/vip_center.h"

#include <memory>

#include "app/common_function.h"
#include "app/user_data.h"
#include "economy/vip_center_info.h"
#include "engine/engine.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"

void VipCenter::OnEnable() {
  common = CommonFunction::Instance();
}

void VipCenter::Start() {
  StartCoroutine(VipListLoad(false));
}

void VipCenter::OnClickVipCenter() {
  StartCoroutine(VipListLoad(true));
}

eng::Task VipCenter::VipListLoad(bool isClick) {
  UserData* user = UserData::Instance();
  WWWForm form = SessionAuthForm(*user);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/user/vipList",
                                                   std::move(form), nullptr, true, outcome);
  // A failed or refused request ends here, so a click then leaves the panel as it was.
  if (!outcome->answered() || outcome->reply.code() != 0) co_return;

  // A standing the answer leaves out (or sends as another type) stays as it was.
  const nlohmann::json& data = outcome->reply.data();
  // The standing is stored first because TakeLevels and the cards read it back from UserData.
  user->vipPoint = jsonread::Double(data, "vipPoint", user->vipPoint);
  user->vipLevel = jsonread::Int(data, "vipLevel", user->vipLevel);
  user->vipLevelName = jsonread::String(data, "vipLevelName", user->vipLevelName);
  user->prevVipPoint = jsonread::Double(data, "prevVipPoint", user->prevVipPoint);
  user->nextVipPoint = jsonread::Double(data, "nextVipPoint", user->nextVipPoint);
  if (!isClick) co_return;

  const nlohmann::json& list = jsonread::Array(data, "list");
  // An empty or absent list keeps the levels of the last load, and the panel still opens.
  if (!list.empty()) TakeLevels(list);
  if (vipCenterGo) vipCenterGo->SetActive(true);
  // A card draws nothing until its OnEnable has found the VipCenter, so the panel is activated
  // before this loop.
  for (const eng::Ref<eng::GameObject>& slot : vipCenterObj)
    if (slot)
      if (auto* card = slot->GetComponent<VipCenterInfo>()) card->ViewVipInfo();
}

void VipCenter::TakeLevels(const nlohmann::json& list) {
  listVipLevel.clear();
  listVipLevelName.clear();
  listWelcomBakCash.clear();
  listFreeChipsBonus.clear();
  const std::string& ownLevel = UserData::Instance()->vipLevelName;
  for (const nlohmann::json& entry : list) {
    if (!entry.is_object()) continue;  // not a level: the lists stay parallel to the cards
    // Counts accepted levels, not entries: in [level, 5, level] the second level gets index 1, not
    // 2.
    const size_t i = listVipLevel.size();
    const std::string name = jsonread::String(entry, "vipLevelName");
    listVipLevel.push_back(jsonread::Int(entry, "vipLevel"));
    listVipLevelName.push_back(name);
    listWelcomBakCash.push_back(jsonread::Int(entry, "welcomBakCash"));
    listFreeChipsBonus.push_back(jsonread::String(entry, "freeChipsBonus"));
    // Levels past the panel's slots are listed but get no card.
    if (i >= vipCenterObj.size()) continue;
    eng::Ref<eng::GameObject>& slot = vipCenterObj[i];
    if (!slot && !vipContentPrefab.empty())
      slot = engine().Instantiate(vipContentPrefab, vipContentTf.get());
    if (!slot) continue;
    // The name is the card's key: ViewVipInfo looks it up in listVipLevelName, so both must hold
    // the same string.
    slot->setName(name);
    if (name == ownLevel && vipCenterRect) vipCenterRect->startingPage = static_cast<int>(i);
  }
}
