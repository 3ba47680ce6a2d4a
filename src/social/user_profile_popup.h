#pragma once
// The profile pop-up, on the scene object "ProfileInfo": one player's card with his picture,
// nickname, balances, friends, VIP grade and level, and what the local player may do with him
// (friend request, friend removal, message). The own card also offers the nickname change and
// a new picture: a built-in avatar, or a camera or gallery picture cropped to a square. At the
// table the card offers neither of those nor the message button.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/composite_format.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/widgets.h"
#include "social/profile_link.h"

class CommonFunction;
class LobbyManager;
class Message;
class TextFilter;
class MainThreadHandoff;

namespace eng {
struct Texture;
}

class UserProfile : public eng::Component, public ProfileLink {
 public:
  eng::Ref<CommonFunction> common;
  // Set in the screen template; none at the table.
  eng::Ref<LobbyManager> lobbyManager;
  eng::Ref<Message> message;
  eng::Ref<TextFilter> textFilter;

  // The shown player, from the profile answer.
  int64_t sessionId = 0;
  std::string userNic;
  std::string userImgLink;
  double cashAmt = 0;
  double coconut = 0;
  double chocoAmt = 0;
  int32_t frdCount = 0;
  // "" own card, "Y" friend, "N" not a friend, "A" friend request pending.
  std::string friendYn;
  std::string vipLevelName;
  int32_t gameLevel = 0;
  // "Y": the nickname may be changed.
  std::string nicChangeYn;
  // Kept with the card, not shown.
  std::string appFriendYn;
  int32_t vipLevel = 0;
  double gameNextLevelValue = 0;
  std::string gsCode;
  std::string roomNo;

  eng::Ref<eng::GameObject> profileGo;
  eng::Ref<eng::Image> profileImg;
  eng::Ref<eng::Text> nickTxt;
  eng::Ref<eng::Text> cashTxt;
  eng::Ref<eng::Text> coconutTxt;
  eng::Ref<eng::Text> coinTxt;
  eng::Ref<eng::Text> frdCntTxt;
  eng::Ref<eng::Text> vipGradeTxt;
  eng::Ref<eng::Text> gameLvTxt;
  eng::Ref<eng::GameObject> gameLvGo;
  eng::Ref<eng::GameObject> frdMessageGo;
  eng::Ref<eng::Text> frdSendText;
  // The friend-state button's image; its button is on the same object.
  eng::Ref<eng::Image> frdStateBt;
  // 0 add friend, 1 friend, 2 pending.
  std::vector<eng::SpritePtr> frdStateIcon;
  eng::Ref<eng::Image> frdBg;
  std::vector<eng::Ref<eng::Image>> stateBg;
  // 0 own card, 1 another player's.
  std::vector<eng::SpritePtr> stateBgSprite;
  eng::Ref<eng::Button> nickChangeBt;
  eng::Ref<eng::InputField> nickChangeInput;
  eng::Ref<eng::Button> profilePicBt;
  eng::Ref<eng::InputField> findNickInput;
  eng::Ref<eng::GameObject> profilePicBG;
  eng::Ref<eng::Image> myProfile;
  std::vector<eng::SpritePtr> basicSprites;
  eng::SpritePtr defaultImage;

  // The running download of the card picture.
  eng::TaskHandle imageLoad;

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // By session id: (id, false, ""); by nickname: (own session id, true, nickname).
  eng::Task SeeUserProfile(int64_t _searchSId, bool _isNickFind, std::string _findNick) override;
  void OnClickMyProfile();
  void OnClickFriendFind();
  void OnClickFrdApp();
  void ResetProfile();
  void OpenProfilePic();
  void OnClickRandomProfile();
  void OnClickCamera();
  void OnClickOpenGalleryBt();
  void OnClickNicChange();
  // The nickname rule: 2 to 10 letters, digits or underscores.
  static bool Validation(const eng::InputField& input);

  eng::Task FrdApp();
  eng::Task FrdDel();
  eng::Task NicChange(std::string nick);

  // Whether the pop-up is showing a card.
  bool IsShown() const { return profileGo && profileGo->activeSelf(); }

 private:
  void TakeProfile(const nlohmann::json& p, bool isOwnById, bool isOtherById);
  eng::Task Display();
  void ShowOwnOrOtherCard(bool inTable);
  eng::Button* StateButton() const;
  void SetStateIcon(size_t index);
  bool InTable() const;
  void Toast(const std::string& id, LangArgs args = {});
  // The camera's or the gallery's picture at `path`, cropped and uploaded.
  void PictureFromPath(const std::string& path, int maxSize);
  void Cropped(std::shared_ptr<eng::Texture> result);

  std::shared_ptr<MainThreadHandoff> handoff_;
  // Bumped by each card shown and each close, so a late picture of an earlier card is dropped.
  uint64_t cardSerial_ = 0;
};
