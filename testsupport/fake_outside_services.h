#pragma once
// Scriptable fakes of the outside sign-in, push and analytics services. Like the real ones
// they call back from a thread of their own (one ServiceThread shared by all of them), so
// the client must hand what they report to its main thread. Tests script the outcomes,
// drive the push events and read what the client asked for.
//
//   zbtest::FakeOutsideServices outside;            // installed until it goes
//   outside.facebook->SetLogIn(true, "fb-1");
//   outside.facebook->SetGraph("/me/ids_for_business", R"({"data":[...]})");
//   outside.push->SendMessage({{"gameCode", "C03"}, ...});
//   outside.WaitIdle();                             // every callback delivered
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/outside_services.h"

namespace zbtest {

// Runs posted callbacks one after another on a thread of its own.
class ServiceThread {
 public:
  ServiceThread();
  ~ServiceThread();  // runs what is queued, then joins
  void Post(std::function<void()> f);
  // Waits (real time) until nothing is queued or running.
  bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Whether the calling thread is this one.
  bool IsCurrent() const;

 private:
  void Run();
  mutable std::mutex mu_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

class FakeFacebook : public platform::FacebookService {
 public:
  explicit FakeFacebook(std::shared_ptr<ServiceThread> thread);

  // Script.
  void SetInitialized(bool on);
  // The next sign-ins succeed with that user id, or are cancelled.
  void SetLogIn(bool succeeds, std::string userId);
  // The graph's answer for a path; a path without one answers an error.
  void SetGraph(std::string path, std::string jsonText);
  void SetShareError(std::string error);
  // Facebook's own screens cover (false) or uncover (true) the game.
  void CoverGame(bool isGameShown);

  // Records.
  int logIns() const;
  int logOuts() const;
  std::vector<std::string> graphPaths() const;
  std::vector<std::string> sharedLinks() const;
  std::vector<std::string> permissions() const;
  bool activated() const;
  bool nativeShare() const;

  bool IsInitialized() const override;
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) override;
  void ActivateApp() override;
  void UseNativeShareDialog() override;
  void LogInWithReadPermissions(std::vector<std::string> permissions,
                                std::function<void(platform::FacebookLoginResult)> done) override;
  bool IsLoggedIn() const override;
  std::string AccessTokenUserId() const override;
  void GraphGet(const std::string& path,
                std::function<void(platform::FacebookGraphResult)> done) override;
  void FeedShare(const std::string& link, std::function<void(std::string)> done) override;
  void LogOut() override;

 private:
  std::shared_ptr<ServiceThread> thread_;
  mutable std::mutex mu_;
  bool initialized_ = false;
  bool loginSucceeds_ = true;
  std::string loginUserId_ = "fb-user-1";
  bool loggedIn_ = false;
  std::string userId_;
  std::map<std::string, std::string> graph_;
  std::string shareError_;
  std::function<void(bool)> onHide_;
  int logIns_ = 0, logOuts_ = 0;
  std::vector<std::string> graphPaths_, sharedLinks_, permissions_;
  bool activated_ = false, nativeShare_ = false;
};

class FakeGoogleSignIn : public platform::GoogleSignInService {
 public:
  explicit FakeGoogleSignIn(std::shared_ptr<ServiceThread> thread);
  void SetSignIn(platform::GoogleSignInResult::Status status, std::string idToken);
  std::string configuredClientId() const;
  int signIns() const;
  int signOuts() const;

  bool HasConfiguration() const override;
  void Configure(const std::string& webClientId, bool requestIdToken, bool useGameSignIn) override;
  void SignIn(std::function<void(platform::GoogleSignInResult)> done) override;
  void SignOut() override;

 private:
  std::shared_ptr<ServiceThread> thread_;
  mutable std::mutex mu_;
  bool configured_ = false;
  std::string clientId_;
  platform::GoogleSignInResult result_{platform::GoogleSignInResult::Status::Completed,
                                       "google-id-token"};
  int signIns_ = 0, signOuts_ = 0;
};

class FakeCloudIdentity : public platform::CloudIdentityService {
 public:
  explicit FakeCloudIdentity(std::shared_ptr<ServiceThread> thread);
  void SetSignIn(platform::IdentitySignInResult::Status status, std::string userId);
  std::vector<std::string> idTokens() const;
  int signOuts() const;

  void SignInWithGoogleIdToken(const std::string& idToken,
                               std::function<void(platform::IdentitySignInResult)> done) override;
  void SignOut() override;

 private:
  std::shared_ptr<ServiceThread> thread_;
  mutable std::mutex mu_;
  platform::IdentitySignInResult result_{platform::IdentitySignInResult::Status::Completed,
                                         "identity-user-1"};
  std::vector<std::string> idTokens_;
  int signOuts_ = 0;
};

class FakePush : public platform::PushService {
 public:
  explicit FakePush(std::shared_ptr<ServiceThread> thread);
  void SetAvailable(bool on);
  // Raise the service's events from its thread (dropped while no handlers are attached).
  void SendToken(std::string token);
  void SendMessage(std::map<std::string, std::string> data);
  bool handlersAttached() const;
  bool tokenRegistrationOnInit() const;

  void CheckDependencies(std::function<void(bool available)> done) override;
  void SetTokenRegistrationOnInitEnabled(bool on) override;
  void SetHandlers(std::function<void(std::string token)> onToken,
                   std::function<void(std::map<std::string, std::string> data)> onMessage) override;

 private:
  std::shared_ptr<ServiceThread> thread_;
  mutable std::mutex mu_;
  bool available_ = true;
  bool registrationOnInit_ = false;
  std::function<void(std::string)> onToken_;
  std::function<void(std::map<std::string, std::string>)> onMessage_;
};

class FakeAnalytics : public platform::AnalyticsService {
 public:
  bool collectionEnabled() const;
  std::vector<std::string> events() const;
  void SetCollectionEnabled(bool on) override;
  void LogEvent(const std::string& name) override;

 private:
  mutable std::mutex mu_;
  bool enabled_ = false;
  std::vector<std::string> events_;
};

// The camera, gallery and crop dialog. Tests script the paths the pickers answer, the
// pictures at those paths and the crop's result; results come from the service thread.
class FakePictures : public platform::PictureService {
 public:
  explicit FakePictures(std::shared_ptr<ServiceThread> thread);
  void SetCameraBusy(bool on);
  void SetCameraPath(std::string path);
  void SetGalleryPath(std::string path);
  void SetImage(std::string path, std::shared_ptr<eng::Texture> image);
  // The crop's result; nullptr: the player cancels.
  void SetCropResult(std::shared_ptr<eng::Texture> result);
  // Leaves the next crop dialog open, without an answer.
  void HoldCrop(bool on);

  struct Load {
    std::string path;
    int maxSize;
  };
  std::vector<int> cameraSizes() const;
  std::vector<std::pair<std::string, std::string>> galleryPicks() const;  // mime, title
  std::vector<Load> loads() const;
  std::vector<platform::CropSettings> crops() const;
  std::vector<std::shared_ptr<eng::Texture>> cropped() const;  // the images given to crop

  bool IsCameraBusy() const override;
  void TakePicture(int maxSize, std::function<void(std::string)> done) override;
  void PickImage(const std::string& mimeType, const std::string& title,
                 std::function<void(std::string)> done) override;
  std::shared_ptr<eng::Texture> LoadImageAtPath(const std::string& path, int maxSize) override;
  bool IsCropOpen() const override;
  void Crop(std::shared_ptr<eng::Texture> image, const platform::CropSettings& settings,
            std::function<void(std::shared_ptr<eng::Texture>)> done) override;

 private:
  std::shared_ptr<ServiceThread> thread_;
  mutable std::mutex mu_;
  bool cameraBusy_ = false, holdCrop_ = false, cropOpen_ = false;
  std::string cameraPath_, galleryPath_;
  std::map<std::string, std::shared_ptr<eng::Texture>> images_;
  std::shared_ptr<eng::Texture> cropResult_;
  std::vector<int> cameraSizes_;
  std::vector<std::pair<std::string, std::string>> galleryPicks_;
  std::vector<Load> loads_;
  std::vector<platform::CropSettings> crops_;
  std::vector<std::shared_ptr<eng::Texture>> cropped_;
};

// All six fakes on one service thread, installed as the client's outside services for the
// object's lifetime (the earlier services come back afterwards).
class FakeOutsideServices {
 public:
  FakeOutsideServices();
  ~FakeOutsideServices();
  FakeOutsideServices(const FakeOutsideServices&) = delete;
  FakeOutsideServices& operator=(const FakeOutsideServices&) = delete;

  // Waits (real time) until every callback posted so far has run.
  bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  std::shared_ptr<ServiceThread> thread = std::make_shared<ServiceThread>();
  std::shared_ptr<FakeFacebook> facebook = std::make_shared<FakeFacebook>(thread);
  std::shared_ptr<FakeGoogleSignIn> google = std::make_shared<FakeGoogleSignIn>(thread);
  std::shared_ptr<FakeCloudIdentity> identity = std::make_shared<FakeCloudIdentity>(thread);
  std::shared_ptr<FakePush> push = std::make_shared<FakePush>(thread);
  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
  std::shared_ptr<FakePictures> pictures = std::make_shared<FakePictures>(thread);

 private:
  platform::OutsideServices previous_;
};

}  // namespace zbtest
