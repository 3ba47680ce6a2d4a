#pragma once
// The service hub every screen keeps as `common`: the other services, and the shared
// operations that belong to no one screen: amount formatting, the profile-picture upload,
// the chips refresh, the push token and push messages, and the outside sign-in services.
//
// The outside services call back from threads of their own. Everything they hand the hub is
// passed to the main thread first (MainThreadHandoff), so the hub's fields, the screens and
// the tasks below are only ever touched on the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/service_ref.h"
#include "app/singleton.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "net/net_links.h"

class UserData;
class LanguageManager;
class NetworkManager;
class LoadingScene;
class SoundManager;
class ScrollMessage;
class MainThreadHandoff;

namespace platform {
class CloudIdentityService;
class PushService;
}  // namespace platform

class CommonFunction : public Singleton<CommonFunction>, public SessionSignOut {
 public:
  // The services. The session record and the texts are taken when the hub is activated,
  // the others when first used.
  ServiceRef<NetworkManager> networkManager;
  ServiceRef<UserData> userData;
  ServiceRef<LanguageManager> languageManager;
  ServiceRef<LoadingScene> loadingScene;
  ServiceRef<SoundManager> soundManager;
  ServiceRef<ScrollMessage> scrollMessage;

  // A Facebook or Google sign-in is under way; the log-in screen waits on it.
  bool isSocialTask = false;
  // The cloud identity service, kept once the push and identity services report ready.
  std::shared_ptr<platform::CloudIdentityService> firebaseAuth;
  // The identity service's user id after a Google sign-in; "" when signed out.
  std::string fireBaseTokenId;
  // The Facebook user id for this app, and for another app of the same business.
  std::string fbMergeId;
  std::string fbStandId;
  // The device's push token, registered with the API after log-in.
  std::string userPushToken;
  // iOS major version; nothing sets it here.
  int32_t userIosVersion = 0;

  // The sign-in token of a kind: fbMergeId for "FAC", fireBaseTokenId otherwise.
  const std::string& SocialToken(const std::string& kind) const {
    return kind == "FAC" ? fbMergeId : fireBaseTokenId;
  }
  // A sign-in of that kind is still under way (no token yet).
  bool SigningIn(const std::string& kind) const {
    return isSocialTask && SocialToken(kind).empty();
  }

  // Also when the engine goes without running OnDestroy: no late callback may reach it.
  ~CommonFunction() override;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // An amount for display, without its sign. Short form: K, M, B or T with at most two
  // decimals ("1.5K"); full form (`_isDot`): whole number grouped with "." ("1.234.567").
  // Below 1000 both give the shortest exact text ("999", "0.5").
  std::string NumberonPoint(double number, bool _isDot = false) const;
  // The short form of a number written as text; text that is not a number counts as 0.
  std::string NumberonPoint(const std::string& number) const;
  // Local date and time as "yyyyMMddHHmmss".
  std::string TransTime() const;

  // Uploads a profile picture and registers it. A default picture (`isBasic`) is
  // `tempBasicSprite`, or for a Facebook account without `isRndProfile` its Facebook
  // picture; it becomes the session's picture. A photo (`bytes`, JPEG) is registered only.
  eng::Task ImageSetUpload(eng::SpritePtr tempBasicSprite, bool isRndProfile, bool isBasic,
                           std::string bytes);
  // Refreshes UserData::cashAmt; `refreshed`, when given, becomes true once it has.
  eng::Task GetUserCash(std::shared_ptr<bool> refreshed = nullptr);
  // Registers the push token with the API.
  eng::Task SendToken(std::string token);

  // The push service's token and data-message events, on the main thread.
  void OnTokenReceived(platform::PushService* sender, const std::string& token);
  void OnMessageReceived(platform::PushService* sender,
                         const std::map<std::string, std::string>& data);

  // Facebook sign-in; with `isLogin` it also reads the player's business ids.
  void FBSignIn(bool isLogin);
  // Shares the invitation link on Facebook, signing in first when need be.
  void FBShare();
  eng::Task FBShareWait();
  void FBLogOut() override;
  // Google sign-in, exchanged for the cloud identity service's user id.
  void FireBaseInit();
  void FireBaseSignIn();
  void FireBaseLogOut() override;
  // Ends a failed sign-in; on the log-in screen it reloads that screen with cleared ids.
  void SocialLoginFalse();

  // Start-up steps.
  void ScreenSetResolution(int width);
  std::string PlatformCheck() const;

  // The handlers given to Facebook when the hub initialises it, on the main thread.
  void OnInitComplete();
  // While Facebook's own screens cover the game, the game stands still.
  void OnHideGame(bool isGameShown);

 private:
  eng::Task FBSignInCor(bool isLogin);
  eng::Task FireBaseSignInCor();
  eng::Task PostShare(bool logOutAfter);
  void ToastKey(const std::string& elementId);
  void PushReady(bool available);

  std::shared_ptr<MainThreadHandoff> handoff_;
};
