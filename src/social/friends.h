#pragma once
// The lobby's friend list: the player's friends with picture and nickname, and their count
// against the friend limit. A row opens the friend's profile.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/widgets.h"
#include "lobby/lobby_loaders.h"

class CommonFunction;

class Friends : public eng::Component, public LobbyFriendList {
 public:
  eng::Ref<CommonFunction> common;
  eng::Ref<eng::Text> frdTitle;
  eng::Ref<eng::Text> frdCountText;
  eng::Ref<eng::Text> EmptyContentTxt;
  eng::Ref<eng::GameObject> friendPanel;
  eng::Ref<eng::RecyclingList> scrollRectToFrd;
  eng::Ref<eng::InputField> nickInput;

  std::vector<int64_t> frdSessionId;
  std::vector<std::string> frdUserImg;
  std::vector<std::string> frdUserNic;
  std::vector<std::string> gsCode;
  std::vector<std::string> roomNo;
  // Downloaded pictures, each named by its friend's session id, in the order they arrived.
  std::vector<eng::SpritePtr> frdUserSprite;
  bool _isFriendLoad = false;

  void OnEnable() override;

  // Reloads the list and the pictures; `_isWait` fetches the pictures one after another under
  // the busy overlay and ends when the last has come. A reload while one runs is dropped.
  eng::Task ZembrinFrdList(bool _isWait) override;
  void OpenFrd();

  // The downloaded picture of a friend, or nullptr.
  eng::SpritePtr PictureOf(int64_t sessionId) const;

 private:
  eng::Task LoadFriends(bool _isWait);
  void TakeFriends(const nlohmann::json* data);
  eng::Task Pictures(bool _isWait);
  // Shows the rows afresh and nudges the content so that the list lays itself out again.
  void RefreshRows();
};
