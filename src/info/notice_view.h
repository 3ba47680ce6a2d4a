#pragma once
// The lobby's notice ticker: one line of server notices in the player's language, each
// scrolling from right to left in turn, repeating without end. The notices load once when
// the lobby starts; a copy of the ticker in another scene does nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"

class ApiReply;
class CommonFunction;

class NoticeView : public ::eng::Component {
 public:
  static constexpr const char* kTextTemplate = "Prefabs/Lobby/NoticeText";
  // Where each notice starts, and the x its right end must pass before the next one starts.
  static constexpr float kStartX = 180;
  static constexpr float kEndX = -200;

  ::eng::Ref<CommonFunction> Common;
  ::eng::Ref<::eng::GameObject> noticeView;
  ::eng::Ref<::eng::GameObject> noticeParent;
  std::string noticeTextPrefab = kTextTemplate;
  // Units moved per frame, whatever the frame's length.
  float moveSpeed = 4;

  // One text object per entry of eng and nat.
  std::vector<::eng::Ref<::eng::GameObject>> noticeTextList;
  std::vector<std::string> eng;
  std::vector<std::string> nat;
  ::eng::TaskHandle loopCor;

  void OnEnable() override;
  void Start() override;

  ::eng::Task NoticeViewCor();
  // Scrolls the notice after `prev` (-1 to begin) across the bar, then starts the next.
  ::eng::Task Loop(int32_t prev);

 private:
  void TakeNotices(const ApiReply& reply);
};
