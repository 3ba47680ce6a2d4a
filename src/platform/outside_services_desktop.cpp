// Desktop versions of the outside services. None of them exists on this platform, so every
// sign-in ends as failed, no push token arrives and analytics events go nowhere.
#include "platform/outside_services.h"

namespace platform {
namespace {

// Becomes initialized as soon as Init is called, while log-in, graph requests and shares answer
// with an error text. The callbacks run inside the call, before it returns.
class DesktopFacebook : public FacebookService {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)>) override {
    // Set first, so that a callback asking IsInitialized() already gets true.
    initialized_ = true;
    if (onInitComplete) onInitComplete();
  }
  void ActivateApp() override {}
  void UseNativeShareDialog() override {}
  void LogInWithReadPermissions(std::vector<std::string>,
                                std::function<void(FacebookLoginResult)> done) override {
    // Not marked as cancelled, so the caller can tell this ending from a player who backed out.
    if (done) done({false, "Facebook is not available on this platform"});
  }
  bool IsLoggedIn() const override { return false; }
  std::string AccessTokenUserId() const override { return ""; }
  void GraphGet(const std::string&, std::function<void(FacebookGraphResult)> done) override {
    // The error is the first member; an empty one would read as success.
    if (done) done({"Facebook is not available on this platform", ""});
  }
  void FeedShare(const std::string&, std::function<void(std::string)> done) override {
    if (done) done("Facebook is not available on this platform");
  }
  void LogOut() override {}

 private:
  bool initialized_ = false;
};

// Configure just notes that it was called and drops its arguments; SignIn fails with or without
// it.
class DesktopGoogle : public GoogleSignInService {
 public:
  bool HasConfiguration() const override { return configured_; }
  void Configure(const std::string&, bool, bool) override { configured_ = true; }
  void SignIn(std::function<void(GoogleSignInResult)> done) override {
    if (done) done({GoogleSignInResult::Status::Failed, ""});
  }
  void SignOut() override {}

 private:
  bool configured_ = false;
};

// Fails at once whatever the token, with an empty user id.
class DesktopIdentity : public CloudIdentityService {
 public:
  void SignInWithGoogleIdToken(const std::string&,
                               std::function<void(IdentitySignInResult)> done) override {
    if (done) done({IdentitySignInResult::Status::Failed, ""});
  }
  void SignOut() override {}
};

// Answers that push is unavailable and keeps neither handler, so no token or message can be
// delivered later.
class DesktopPush : public PushService {
 public:
  void CheckDependencies(std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void SetTokenRegistrationOnInitEnabled(bool) override {}
  void SetHandlers(std::function<void(std::string)>,
                   std::function<void(std::map<std::string, std::string>)>) override {}
};

// Keeps no on/off state, as events are dropped either way.
class DesktopAnalytics : public AnalyticsService {
 public:
  void SetCollectionEnabled(bool) override {}
  void LogEvent(const std::string&) override {}
};

// No camera, gallery or crop dialog here: every pick ends without a picture.
class DesktopPictures : public PictureService {
 public:
  // TakePicture finishes before it returns, so there is no busy time to report.
  bool IsCameraBusy() const override { return false; }
  void TakePicture(int, std::function<void(std::string)> done) override {
    if (done) done("");
  }
  void PickImage(const std::string&, const std::string&,
                 std::function<void(std::string)> done) override {
    if (done) done("");
  }
  // Null is the interface's answer for a picture that cannot be loaded.
  std::shared_ptr<eng::Texture> LoadImageAtPath(const std::string&, int) override {
    return nullptr;
  }
  bool IsCropOpen() const override { return false; }
  void Crop(std::shared_ptr<eng::Texture>, const CropSettings&,
            std::function<void(std::shared_ptr<eng::Texture>)> done) override {
    // Null reads as a cancelled crop, and it is delivered before Crop returns, so IsCropOpen can
    // stay false.
    if (done) done(nullptr);
  }
};

}  // namespace

// Fills every member, so a caller finds a service that fails politely instead of a null pointer.
// Each call makes new objects, with nothing initialized or configured yet.
OutsideServices OutsideServices::Desktop() {
  OutsideServices s;
  s.facebook = std::make_shared<DesktopFacebook>();
  s.google = std::make_shared<DesktopGoogle>();
  s.identity = std::make_shared<DesktopIdentity>();
  s.push = std::make_shared<DesktopPush>();
  s.analytics = std::make_shared<DesktopAnalytics>();
  s.pictures = std::make_shared<DesktopPictures>();
  return s;
}

// Built on the first call and kept from then on. The reference is to the one shared set, so a
// service assigned through it is what later callers get.
OutsideServices& OutsideServices::Get() {
  static OutsideServices services = Desktop();
  return services;
}

}  // namespace platform
