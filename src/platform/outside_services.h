#pragma once
// The outside sign-in, push and analytics services the client calls. Their callbacks may
// come from threads of their own; callers hand what they start on screens to the main thread.
// On this platform none of them is available: the desktop implementations say so, and the
// client takes its failure paths.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace platform {

struct FacebookLoginResult {
  bool cancelled = false;
  std::string error;
};

struct FacebookGraphResult {
  std::string error;     // empty on success
  std::string jsonText;  // the graph's answer
};

class FacebookService {
 public:
  virtual ~FacebookService() = default;
  virtual bool IsInitialized() const = 0;
  // `onHide(isGameShown)` is called when Facebook's own screens cover or uncover the game.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) = 0;
  virtual void ActivateApp() = 0;
  virtual void UseNativeShareDialog() = 0;
  virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                        std::function<void(FacebookLoginResult)> done) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::string AccessTokenUserId() const = 0;
  virtual void GraphGet(const std::string& path, std::function<void(FacebookGraphResult)> done) = 0;
  // A feed share of a link; `done(errorText)` with "" on success.
  virtual void FeedShare(const std::string& link, std::function<void(std::string)> done) = 0;
  virtual void LogOut() = 0;
};

struct GoogleSignInResult {
  enum class Status { Completed, Cancelled, Failed } status = Status::Failed;
  std::string idToken;
};

class GoogleSignInService {
 public:
  virtual ~GoogleSignInService() = default;
  virtual bool HasConfiguration() const = 0;
  virtual void Configure(const std::string& webClientId, bool requestIdToken,
                         bool useGameSignIn) = 0;
  virtual void SignIn(std::function<void(GoogleSignInResult)> done) = 0;
  virtual void SignOut() = 0;
};

struct IdentitySignInResult {
  enum class Status { Completed, Cancelled, Failed } status = Status::Failed;
  std::string userId;
};

class CloudIdentityService {
 public:
  virtual ~CloudIdentityService() = default;
  virtual void SignInWithGoogleIdToken(const std::string& idToken,
                                       std::function<void(IdentitySignInResult)> done) = 0;
  virtual void SignOut() = 0;
};

class PushService {
 public:
  virtual ~PushService() = default;
  virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
  virtual void SetTokenRegistrationOnInitEnabled(bool on) = 0;
  virtual void SetHandlers(
      std::function<void(std::string token)> onToken,
      std::function<void(std::map<std::string, std::string> data)> onMessage) = 0;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void SetCollectionEnabled(bool on) = 0;
  virtual void LogEvent(const std::string& name) = 0;
};

// How the crop dialog frames and returns its picture.
struct CropSettings {
  float aspectRatio = 1;  // width / height of the selection, fixed
  bool autoZoom = true;
  bool keepReadable = true;  // the result's pixels stay readable
  int width = 256;           // the result is resized to this size
  int height = 256;
};

// The device's camera and gallery pickers and its crop dialog.
class PictureService {
 public:
  virtual ~PictureService() = default;
  virtual bool IsCameraBusy() const = 0;
  // A photo no larger than `maxSize` on a side; `done(path)`, "" when none was taken.
  virtual void TakePicture(int maxSize, std::function<void(std::string path)> done) = 0;
  // One picture of the gallery of that MIME type; `done(path)`, "" when none was picked.
  virtual void PickImage(const std::string& mimeType, const std::string& title,
                         std::function<void(std::string path)> done) = 0;
  // The picture at a path the pickers gave, no larger than `maxSize` on a side (0: full
  // size); nullptr when it cannot be loaded.
  virtual std::shared_ptr<eng::Texture> LoadImageAtPath(const std::string& path, int maxSize) = 0;
  virtual bool IsCropOpen() const = 0;
  // Opens the crop dialog on `image`; `done` gets the cropped picture, nullptr when cancelled.
  virtual void Crop(std::shared_ptr<eng::Texture> image, const CropSettings& settings,
                    std::function<void(std::shared_ptr<eng::Texture>)> done) = 0;
};

// The services the client uses; the runner installs the desktop ones, tests install fakes.
struct OutsideServices {
  std::shared_ptr<FacebookService> facebook;
  std::shared_ptr<GoogleSignInService> google;
  std::shared_ptr<CloudIdentityService> identity;
  std::shared_ptr<PushService> push;
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<PictureService> pictures;

  static OutsideServices& Get();
  // Desktop services: none is available here.
  static OutsideServices Desktop();
};

}  // namespace platform
