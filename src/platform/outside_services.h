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

// The services the client uses; the runner installs the desktop ones, tests install fakes.
struct OutsideServices {
  std::shared_ptr<FacebookService> facebook;
  std::shared_ptr<GoogleSignInService> google;
  std::shared_ptr<CloudIdentityService> identity;
  std::shared_ptr<PushService> push;
  std::shared_ptr<AnalyticsService> analytics;

  static OutsideServices& Get();
  // Desktop services: none is available here.
  static OutsideServices Desktop();
};

}  // namespace platform
