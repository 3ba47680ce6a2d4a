// The profile's picture choice: the built-in avatar (also given when the session has none),
// and camera or gallery pictures cropped to a square and uploaded.
#include <algorithm>
#include <memory>

#include "../lobby/lobby_fixture.h"
#include "engine/image_codec.h"
#include "social/user_profile_popup.h"
#include "testsupport/fake_outside_services.h"

namespace {

// Follows a chosen picture from the tap to the upload. Built-in avatars are set at once and only
// registered with the server afterwards. Camera and gallery pictures pass through the outside
// service in stages: pick, load, crop. Deliver moves them on by letting that service finish its
// work and then stepping the main thread. The tests read which stages were reached from the fake
// service's records, and the uploads from the scripted HTTP answers.
std::shared_ptr<eng::Texture> Picture(int side) {
  auto t = std::make_shared<eng::Texture>();
  t->width = t->height = side;
  t->rgba.assign(static_cast<size_t>(side * side * 4), 90);
  return t;
}

class PictureTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    h.engine().prefs().SetInt("FIRST", 1);
    user->userImgLink = startLink;
    http->Script("/p/me.jpg", zbtest::Body(eng::EncodeJpeg(*Picture(4)), "image/jpeg"));
    http->Script("/imageUserReg",
                 zbtest::Json(R"({"code":0,"data":{"userImg":"/p/new.jpg","imgSize":10}})"));
    http->Script("/user/userImgReg", zbtest::Json(R"({"code":0})"));
    http->Script("/imageBasicReg", zbtest::Json(R"({"code":0,"data":{"userImg":"/p/b.jpg"}})"));
    EnterLobby();
    profile = h.engine().Find("ProfileInfo")->GetComponent<UserProfile>();
  }

  // Lets the outside service answer and the main thread take the answer, `rounds` times.
  void Deliver(int rounds = 2) {
    // One round carries one outside answer to the main thread. A picture that is picked, loaded
    // and cropped therefore needs three rounds, and one that fails to load needs two.
    for (int i = 0; i < rounds; ++i) {
      outside.WaitIdle();
      h.step(1);
    }
  }

  // A member rather than a constant, so that a derived fixture can choose another link before this
  // SetUp uses it.
  std::string startLink = "/p/me.jpg";
  zbtest::FakeOutsideServices outside;
  UserProfile* profile = nullptr;
};

TEST_F(PictureTest, TheChooserShowsTheSessionsPicture) {
  profile->OpenProfilePic();
  EXPECT_EQ(profile->myProfile->sprite, profile->defaultImage);
  EXPECT_TRUE(profile->profilePicBG->activeSelf());
  ASSERT_TRUE(h.stepUntil([&] { return profile->myProfile->sprite != profile->defaultImage; }, 30));
  EXPECT_FALSE(http->requestsTo("/p/me.jpg").empty());
}

TEST_F(PictureTest, ABuiltInAvatarBecomesThePictureEverywhereAndIsUploaded) {
  profile->OnClickRandomProfile();
  // Read without a step in between: the avatar is in place as soon as the handler returns, and
  // only the upload takes steps.
  eng::SpritePtr avatar = user->userImg;
  ASSERT_NE(avatar, nullptr);
  // The search covers the first 18 sprites only, and its end iterator means not found.
  EXPECT_NE(std::find(profile->basicSprites.begin(), profile->basicSprites.begin() + 18, avatar),
            profile->basicSprites.begin() + 18);
  EXPECT_EQ(lobby->userFrontImg->sprite, avatar);
  EXPECT_EQ(profile->profileImg->sprite, avatar);
  EXPECT_EQ(profile->myProfile->sprite, avatar);
  h.step(6);
  EXPECT_EQ(http->requestsTo("/imageBasicReg").size(), 1u);
  EXPECT_TRUE(http->requestsTo("/imageUserReg").empty());
}

class NoPictureTest : public PictureTest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which copies the link into the session and enters the
    // lobby.
    startLink = "";
    PictureTest::SetUp();
  }
};

TEST_F(NoPictureTest, ASessionWithoutPictureGetsAnAvatarWhenThePopUpStarts) {
  h.step(6);
  EXPECT_EQ(http->requestsTo("/imageBasicReg").size(), 1u);
  ASSERT_NE(user->userImg, nullptr);
  EXPECT_EQ(user->userImg->name.rfind("basic_profile_", 0), 0u);
}

TEST_F(PictureTest, ACameraPictureIsCroppedSquareAndUploadedAsThePlayersPhoto) {
  // While the camera is busy the tap is dropped before a picture is asked for, so no size is
  // recorded.
  outside.pictures->SetCameraBusy(true);
  profile->OnClickCamera();
  EXPECT_TRUE(outside.pictures->cameraSizes().empty());

  outside.pictures->SetCameraBusy(false);
  outside.pictures->SetCameraPath("/dcim/1.jpg");
  outside.pictures->SetImage("/dcim/1.jpg", Picture(900));
  outside.pictures->SetCropResult(Picture(256));
  profile->OnClickCamera();
  Deliver(3);
  // The same limit of 1000 goes to the camera and to the load that follows. The crop then brings
  // the 900 pixel square down to 256 x 256.
  EXPECT_EQ(outside.pictures->cameraSizes(), std::vector<int>{1000});
  ASSERT_EQ(outside.pictures->loads().size(), 1u);
  EXPECT_EQ(outside.pictures->loads()[0].maxSize, 1000);
  ASSERT_EQ(outside.pictures->crops().size(), 1u);
  const platform::CropSettings crop = outside.pictures->crops()[0];
  EXPECT_EQ(crop.aspectRatio, 1);
  EXPECT_TRUE(crop.autoZoom);
  EXPECT_TRUE(crop.keepReadable);
  EXPECT_EQ(crop.width, 256);
  EXPECT_EQ(crop.height, 256);
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("23")});
  h.step(6);
  const auto uploads = http->requestsTo("/imageUserReg");
  ASSERT_EQ(uploads.size(), 1u);
  const auto& form = uploads[0].request.form;
  // The picture must travel as file content: a value over 100 bytes rules out that only its short
  // path was sent.
  EXPECT_TRUE(std::any_of(form.begin(), form.end(), [](const platform::FormField& f) {
    return f.name == "userImg" && f.isFile && f.value.size() > 100;
  }));
  EXPECT_EQ(http->requestsTo("/user/userImgReg").size(), 1u);
}

TEST_F(PictureTest, GalleryPicksThatEndWithoutAPictureDoNothing) {
  // No path, a path that cannot be loaded, a cancelled crop, a crop dialog already open.
  profile->OnClickOpenGalleryBt();
  Deliver();
  ASSERT_EQ(outside.pictures->galleryPicks().size(), 1u);
  EXPECT_EQ(outside.pictures->galleryPicks()[0],
            (std::pair<std::string, std::string>{"image/*", ""}));
  EXPECT_TRUE(outside.pictures->loads().empty());

  outside.pictures->SetGalleryPath("/gallery/broken.png");
  profile->OnClickOpenGalleryBt();
  Deliver();
  ASSERT_EQ(outside.pictures->loads().size(), 1u);
  // Gallery pictures are loaded with a size of 0, where the camera path passes 1000.
  EXPECT_EQ(outside.pictures->loads()[0].maxSize, 0);
  EXPECT_TRUE(outside.pictures->crops().empty());

  // The path now loads, and the null crop result plays a cancelled dialog. The dialog did open, so
  // one crop is recorded.
  outside.pictures->SetImage("/gallery/broken.png", Picture(300));
  outside.pictures->SetCropResult(nullptr);
  profile->OnClickOpenGalleryBt();
  Deliver(3);
  EXPECT_EQ(outside.pictures->crops().size(), 1u);

  outside.pictures->HoldCrop(true);
  profile->OnClickOpenGalleryBt();
  Deliver(3);
  // The held crop is still open, so this pick must not start another: one cancelled and one held
  // crop make 2, not 3.
  profile->OnClickOpenGalleryBt();
  Deliver(3);
  EXPECT_EQ(outside.pictures->crops().size(), 2u);

  h.step(6);
  EXPECT_TRUE(http->requestsTo("/imageUserReg").empty());
  EXPECT_TRUE(Shown("toast").empty());
}

}  // namespace
