#pragma once
// One visible row of the message box: a text message with read and delete buttons, or a
// friend request with accept and refuse buttons.
#include <cstdint>
#include <string>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/widgets.h"

class Message;

class MessageInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<Message> message;
  int64_t msgNo = 0;
  int64_t sendSessionId = 0;
  std::string regDate;
  eng::Ref<eng::Image> userImg;
  eng::Ref<eng::GameObject> newIcon;
  eng::Ref<eng::Text> userNick;
  eng::Ref<eng::Text> contacts;
  eng::Ref<eng::Button> seeBt;
  eng::Ref<eng::Button> delBt;
  eng::Ref<eng::Button> OBt;
  eng::Ref<eng::Button> XBt;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;
  void OnClickSeeBt(int _idx);
  void OnClickMsgDel(int _idx);
  void OnClickFrdReqBt(std::string _yn, int _idx);
  void OpenProfile();
};
