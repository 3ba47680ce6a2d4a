#pragma once
// The table's invitation window: friends who are in the lobby, with their chips; the player
// ticks some or all of them and each gets a push notification inviting him to this table.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"

class CommonFunction;

class InviteUser : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  eng::Ref<eng::GameObject> inviteUserGo;
  eng::Ref<eng::RecyclingList> inviteUserSR;
  eng::Ref<eng::GameObject> subGo;
  eng::Ref<eng::Text> titleTxt, selectAllBtTxt, sendBtTxt, emptyContentTxt;
  eng::Ref<eng::Button> inviteAccept;

  std::vector<int64_t> sessionId;
  std::vector<std::string> userNic;
  std::vector<double> cashAmt;
  std::vector<std::vector<std::string>> pushTokenList;
  std::vector<eng::Ref<eng::Toggle>> toggleList;
  bool _isLoad = false;
  bool _isAllSelect = false;

  void OnEnable() override;

  void OpenInviteWindow();
  void OnClickSelectAllUser();
  void OnClickInviteUser();
  void SelectUserCheck(bool _isOn);
  eng::Task LobbyUserLoadCor();
  eng::Task InviteUserCor(std::vector<std::string> _pushKey);

  // The push's data: the sender's current table, in the receiver's key order.
  static nlohmann::ordered_json TableInvitationData();
  // A friend's device tokens as the answer gives them; one empty token when there are none,
  // so that the lists stay aligned.
  static std::vector<std::string> TokensOf(const nlohmann::json& friendEntry);

 private:
  bool AnyTicked() const;
};
