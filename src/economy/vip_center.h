#pragma once
// The lobby's VIP centre, on the object "VIPCenter": loads the player's VIP standing and the
// list of VIP levels, keeps the session's VIP fields current, and shows one card per level
// in a paging view that opens on the player's own level.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/object.h"
#include "engine/page_view.h"
#include "engine/ref.h"
#include "engine/task.h"

class CommonFunction;

class VipCenter : public eng::Component {
 public:
  static constexpr size_t kCardSlots = 7;

  eng::Ref<CommonFunction> common;
  // The loaded list, one entry per level in list order.
  std::vector<int32_t> listVipLevel;
  std::vector<std::string> listVipLevelName;
  std::vector<int32_t> listWelcomBakCash;
  std::vector<std::string> listFreeChipsBonus;
  // Card slots, filled in list order; a card is made once and reused.
  std::array<eng::Ref<eng::GameObject>, kCardSlots> vipCenterObj;
  eng::Ref<eng::GameObject> vipContentTf;
  std::string vipContentPrefab;
  eng::Ref<eng::PageView> vipCenterRect;
  eng::Ref<eng::GameObject> vipCenterGo;

  void OnEnable() override;
  void Start() override;

  // Bound to the lobby's VIP button.
  void OnClickVipCenter();
  // Refreshes the session's VIP fields; with `isClick` also the cards, and opens the panel.
  eng::Task VipListLoad(bool isClick);

 private:
  void TakeLevels(const nlohmann::json& list);
};
