#pragma once
// The lobby's message box, on the scene object "Messages": the player's incoming text messages
// and friend requests, their reading, answering and deletion, the composer that writes to the
// player whose profile is shown, and the lobby's new-message notice icon.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/composite_format.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/widgets.h"
#include "lobby/lobby_loaders.h"

class CommonFunction;
class Friends;
class LobbyManager;
class TextFilter;
class UserProfile;
struct RequestOutcome;

class Message : public eng::Component, public LobbyMessageLoads {
 public:
  eng::Ref<CommonFunction> common;
  eng::Ref<LobbyManager> lobby;
  // Set in the screen template.
  eng::Ref<UserProfile> userProfile;
  eng::Ref<Friends> friends;
  eng::Ref<TextFilter> textFilter;

  // One entry per message, in answer order.
  std::vector<int64_t> msgNo;
  // "M" a text message; any other value a friend request.
  std::vector<std::string> msgType;
  std::vector<int64_t> sendSessionId;
  std::vector<std::string> sendUserNic;
  std::vector<std::string> sendUserImg;
  std::vector<std::string> msg;
  std::vector<std::string> regDate;
  // "N" unread, "Y" read.
  std::vector<std::string> msgRead;
  // Sender pictures, each named by its sender's session id, in the order they arrived.
  std::vector<eng::SpritePtr> sendUserSprite;

  eng::Ref<eng::GameObject> msgPanel;
  eng::Ref<eng::RecyclingList> scrollRectToMsg;
  eng::Ref<eng::Text> msgCountText;
  eng::Ref<eng::Text> EmptyContentTxt;
  eng::Ref<eng::GameObject> NoticeMessageIconGo;
  eng::Ref<eng::GameObject> msgViewPanel;
  eng::Ref<eng::GameObject> contantsBG;
  eng::Ref<eng::Image> userProfileImg;
  eng::Ref<eng::Text> userNick;
  eng::Ref<eng::Text> contants;
  eng::Ref<eng::InputField> msgSendInput;
  eng::Ref<eng::Text> sedBtText;
  eng::Ref<eng::Text> messageTitle;
  eng::SpritePtr defaultImage;

  // The partner the next text message goes to.
  int64_t recvSessionId = 0;
  // The sender of the friend request being answered.
  std::string nickName;
  // The profile pop-up was opened from a message row.
  bool isProfileOn = false;
  bool _isMessageLoad = false;

  void OnEnable() override;

  // LobbyMessageLoads
  eng::Task LoadMessageListCount() override;
  eng::Task MessageList() override;

  void OpenMessage();
  void OpenSendMsg();
  void OpenMsgView(int _idx);
  void OnclickSendBt();
  eng::Task MessageSend(int64_t _recvSessionId, std::string _msgType, std::string _msgText);
  eng::Task MessageRead(int64_t _mgsNo, int _msgIndex);
  eng::Task MessageDel(int64_t _mgsNo, int _msgIndex);
  // Answers a friend request ("Y" accept, "N" refuse); also removes a friend, with no message
  // attached (`_msgIndex` -1). `outcome`, when given, tells the caller how the call ended.
  eng::Task FriendAcc(int64_t _frdSessionId, std::string _yn, int _msgIndex,
                      std::shared_ptr<RequestOutcome> outcome = nullptr);
  void OpenProfile(std::string _nick);
  eng::Task LoadImg(int idx);

  // Number of messages held.
  size_t count() const { return msgNo.size(); }
  // The downloaded picture of a sender, or nullptr.
  eng::SpritePtr PictureOf(int64_t senderId) const;
  // The entry of message `_mgsNo`, preferring `hint`; -1 when it is gone.
  int IndexOf(int64_t _mgsNo, int hint) const;

 private:
  void TakeMessages(const nlohmann::json* data);
  void ShowCount();
  void RemoveAt(size_t i);
  void RefreshRows();
  void Toast(const std::string& id, LangArgs args = {});
  // Bumped by each message opened in the view, so a late picture of an earlier one is dropped.
  uint64_t viewSerial_ = 0;
};
