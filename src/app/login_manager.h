#pragma once
// The log-in screen: signs the player in as a guest or through Facebook or Google, logs in to
// the API or registers a new account, fills the session record, keeps the device's log-in
// state in the stored preferences, checks the app version and changes to the lobby. A player
// who logged in before is logged in again by himself 1.5 seconds after the screen starts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"
#include "net/api_reply.h"

class CommonFunction;

class LoginManager : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  bool isAutoLogin = false;
  eng::Text* versionTxt = nullptr;
  // The three log-in buttons and their backdrop.
  eng::GameObject* guestLoginGo = nullptr;
  eng::GameObject* fbLoginGo = nullptr;
  eng::GameObject* googleLoginGo = nullptr;
  eng::GameObject* loginButtonBG = nullptr;
  // The automatic log-in notice.
  eng::GameObject* autoLoginGo = nullptr;
  // The terms block, its toggle and its text (with the terms link).
  eng::GameObject* provisionGo = nullptr;
  eng::Toggle* provisionChk = nullptr;
  eng::Text* termsTxt = nullptr;
  eng::GameObject* loginBtGroup = nullptr;
  eng::GameObject* ios13_loginBtGroup = nullptr;
  // The alert: a text with either the OK and cancel pair or the single button.
  eng::GameObject* alertGo = nullptr;
  eng::Text* alertTxt = nullptr;
  eng::GameObject* alertOCBtGo = nullptr;
  eng::Button* alertOkBt = nullptr;
  eng::Text* alertOkTxt = nullptr;
  eng::Button* alertCancelBt = nullptr;
  eng::Text* alertCancelTxt = nullptr;
  eng::GameObject* alertCheckBtGo = nullptr;
  eng::Button* alertCheckBt = nullptr;
  eng::Text* alertCheckTxt = nullptr;
  // The default avatars a new account gets one of.
  std::vector<eng::SpritePtr> basicSprites;

  void Awake() override;
  void Start() override;

  // The automatic log-in, with the kind of the last log-in.
  void OnClickLogin();
  // "GUE", "FAC" or "GOO".
  void OnClickLogin(const std::string& platform);
  void OnClickGuestLogin();
  void OnClickAgreeTerms();
  void ButtonClickFX();

  eng::Task Login(std::string idType, std::string tokenId, std::string anotherToken);
  eng::Task UserReg(std::string idType, std::string tokenId);
  eng::Task WaitTokenId(std::string socialType);
  eng::Task GameVersion();

  // The alert with the server's notice; its button quits the app.
  void ServerError();
  // Whether the app may go on with the server's version: an update is not forced, the app
  // is not older, or a version does not read as dot-separated whole numbers.
  bool GameVersionChk(const std::string& server, int32_t update) const;

  // A version text as its whole-number parts ("1.0.12" -> 1, 0, 12); nothing when a part is
  // not a whole number.
  static std::optional<std::vector<uint64_t>> versionConverter(const std::string& version);
  // -1, 0 or 1 as `app` is older than, the same as or newer than `server`, part by part from
  // the left, a missing part counting as 0; nothing when either does not read.
  static std::optional<int> versionCalculate(const std::string& app, const std::string& server);

 private:
  // How often a log-in answered -100 and a registration answered 500 may hand over to each
  // other: a log-in, its registration and one more log-in.
  static constexpr int kMaxHandOvers = 2;
  eng::Task LoginRound(std::string idType, std::string tokenId, std::string anotherToken,
                       int handOvers);
  eng::Task UserRegRound(std::string idType, std::string tokenId, int handOvers);

  void LoginButtonActive(bool on);
  void LoginBtGroupActive();
  void HideGuestWhenLinked(const char* socialKey);
  void UpdateAlert();
  void ShowAlertPair();
  // The server's notice, then the server-error alert.
  eng::Task ServerErrorAfterNotice();
  // Fills the session record from a log-in (`isLogin`) or registration answer's data.
  void FillUserData(const ApiReply& reply, bool isLogin, const std::string& idType);
  void StoreAccountId(const std::string& idType);
  void SignOutSocial();
  void StartSendToken();
  void Spinner(bool on);
  void ChangeScene(const std::string& name);
  int PickAvatar();
  eng::SpritePtr Avatar(int index) const;
};
