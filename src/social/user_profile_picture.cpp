// The profile's picture choice: a built-in avatar, or a camera or gallery picture cropped to a
// square, uploaded through the service hub.
#include <memory>

#include "app/common_function.h"
#include "app/loading_scene.h"
#include "app/main_thread_handoff.h"
#include "app/scroll_message.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/image_codec.h"
#include "lobby/lobby_manager.h"
#include "net/network_manager.h"
#include "platform/outside_services.h"
#include "social/user_profile_popup.h"

namespace {

// Replaces the player's picture, either with a random sprite from basicSprites or with a camera or
// gallery file. The file route runs from the picture service's callback through PictureFromPath to
// the crop screen and on to Cropped, which makes the JPEG. Both routes end in ImageSetUpload on
// the service hub. The service's callbacks come back through handoff_, so OnEnable must have
// created it first.
constexpr int kBuiltInAvatars = 18;
constexpr int kCameraMaxSize = 1000;
constexpr int kCroppedSide = 256;

platform::PictureService* Pictures() {
  return platform::OutsideServices::Get().pictures.get();
}

}  // namespace

void UserProfile::OpenProfilePic() {
  // The default picture stays in the preview until the download delivers a sprite; a null sprite
  // leaves it there.
  if (myProfile) myProfile->sprite = defaultImage;
  if (profilePicBG) profilePicBG->SetActive(true);
  eng::Ref<eng::Image> preview = myProfile;
  auto show = [preview](eng::SpritePtr sprite) {
    if (preview && sprite) preview->sprite = std::move(sprite);
  };
  const UserData* user = UserData::Instance();
  StartCoroutine(NetworkManager::Instance()->RequestImgData(
      NetworkManager::ServerPathUrl(user->imageServerurl, user->userImgLink), show, ""));
}

void UserProfile::OnClickRandomProfile() {
  // Caps the choice at the sprites actually loaded: 5 sprites give a count of 5, 30 give 18. An
  // empty list returns before the spinner is switched on.
  const int count = std::min(kBuiltInAvatars, static_cast<int>(basicSprites.size()));
  if (count <= 0) return;
  // The upload's first request switches the spinner off again.
  LoadingScene::Instance()->Loading(true);
  const int k = engine().random().Range(0, count);
  eng::SpritePtr avatar = basicSprites[static_cast<size_t>(k)];
  // The new avatar is shown in the lobby and on the card at once, without waiting for the upload's
  // answer.
  if (LobbyManager* lobby = lobbyManager.get(); lobby && lobby->userFrontImg)
    lobby->userFrontImg->sprite = avatar;
  if (profileImg) profileImg->sprite = avatar;
  if (myProfile) myProfile->sprite = avatar;
  UserData::Instance()->userImg = avatar;
  // The upload runs as the hub's coroutine, not this card's, so it does not depend on the pop-up's
  // own coroutines.
  if (CommonFunction* hub = common.get())
    hub->StartCoroutine(hub->ImageSetUpload(avatar, true, true, ""));
}

void UserProfile::OnClickCamera() {
  platform::PictureService* pictures = Pictures();
  // A second tap while the camera is busy is ignored.
  if (!pictures || pictures->IsCameraBusy()) return;
  pictures->TakePicture(kCameraMaxSize, OnMainThread(handoff_, eng::Ref<UserProfile>(this),
                                                     [](UserProfile& self, std::string path) {
                                                       self.PictureFromPath(path, kCameraMaxSize);
                                                     }));
}

void UserProfile::OnClickOpenGalleryBt() {
  platform::PictureService* pictures = Pictures();
  if (!pictures) return;
  pictures->PickImage(
      "image/*", "",
      OnMainThread(handoff_, eng::Ref<UserProfile>(this),
                   [](UserProfile& self, std::string path) { self.PictureFromPath(path, 0); }));
}

void UserProfile::PictureFromPath(const std::string& path, int maxSize) {
  platform::PictureService* pictures = Pictures();
  if (!pictures || path.empty()) return;
  std::shared_ptr<eng::Texture> image = pictures->LoadImageAtPath(path, maxSize);
  if (!image) return;
  // Only one crop screen at a time: a picture that arrives while one is open is dropped.
  if (pictures->IsCropOpen()) return;
  platform::CropSettings square;
  // Ratio 1 and equal sides of 256 keep the result square, whatever shape the source has.
  square.aspectRatio = 1;
  square.autoZoom = true;
  square.keepReadable = true;
  square.width = square.height = kCroppedSide;
  pictures->Crop(std::move(image), square,
                 OnMainThread(handoff_, eng::Ref<UserProfile>(this),
                              [](UserProfile& self, std::shared_ptr<eng::Texture> result) {
                                self.Cropped(std::move(result));
                              }));
}

void UserProfile::Cropped(std::shared_ptr<eng::Texture> result) {
  if (!result) return;  // cancelled
  CommonFunction* hub = common.get();
  if (!hub) return;
  // Encode before the sprite is made: the std::move below empties result, so it could not be read
  // afterwards.
  const std::string jpeg = eng::EncodeJpeg(*result);
  if (jpeg.empty()) return;
  eng::SpritePtr picture = eng::SpriteFromTexture(std::move(result), "");
  hub->StartCoroutine(hub->ImageSetUpload(std::move(picture), false, false, jpeg));
  Toast("23");
}
