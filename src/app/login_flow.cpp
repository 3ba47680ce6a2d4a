// The log-in screen's calls: log-in, registration, the wait for a social sign-in and the
// version check, and what their answers put into the session record and the preferences.
#include <memory>

#include "app/common_function.h"
#include "app/loading_scene.h"
#include "app/login_manager.h"
#include "app/login_prefs.h"
#include "app/scroll_message.h"
#include "app/user_data.h"
#include "net/network_manager.h"

namespace {

const char* const kSuspendedText = "This account has been suspended[Contact CS Team]";

// A success the screen can go on with: the data names the account's session and code. One
// without them must not overwrite the stored ids, the guest's only way back to its account.
bool CarriesAccount(const ApiReply& reply) {
  // The type is tested first, so a reply whose data is missing or not an object fails here before
  // its fields are read.
  const nlohmann::json& d = reply.data();
  return d.is_object() && jsonread::Int64(d, "sessionId") != 0 &&
         !jsonread::String(d, "refCode").empty();
}

}  // namespace

// Waits for the hub to finish the social sign-in, then starts the log-in as a coroutine of its
// own. The condition reads the hub afresh on each check, so the wait also ends when the hub is
// gone.
eng::Task LoginManager::WaitTokenId(std::string socialType) {
  const bool fb = socialType == "FAC";
  auto signingIn = [this, socialType] { return common && common->SigningIn(socialType); };
  co_await eng::WaitWhile(signingIn);
  // An empty token: the sign-in failed, and the hub has already turned the spinner off.
  const std::string id = common ? common->SocialToken(socialType) : "";
  if (id.empty()) co_return;
  // A non-empty id proves that the hub still exists, so it can be read here without another test.
  StartCoroutine(Login(socialType, id, fb ? common->fbStandId : ""));
}

eng::Task LoginManager::Login(std::string idType, std::string tokenId, std::string anotherToken) {
  return LoginRound(std::move(idType), std::move(tokenId), std::move(anotherToken), 0);
}

eng::Task LoginManager::UserReg(std::string idType, std::string tokenId) {
  return UserRegRound(std::move(idType), std::move(tokenId), 0);
}

// Sends the log-in request and acts on the reply code: -100 hands over to registration, -200 and
// -300 mean a suspended account, any other non-zero code returns to the log-in scene, and 0 fills
// the session record and goes on to the version check. handOvers counts the switches between
// log-in and registration so far.
eng::Task LoginManager::LoginRound(std::string idType, std::string tokenId,
                                   std::string anotherToken, int handOvers) {
  if (!common) co_return;
  CommonFunction* hub = common.get();
  UserData* user = hub->userData.get();
  NetworkManager* net = hub->networkManager.get();
  eng::Prefs& prefs = engine().prefs();
  const int avatar = PickAvatar();

  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("userId", tokenId);
  // Stored before the request because the -100 branch reads it back to learn which kind of account
  // to register.
  prefs.SetString(LoginPrefs::LAST_LOGIN, idType);
  if (!anotherToken.empty()) form.AddField("anUserId", anotherToken);
  form.AddField("gameCode", user->gameCode);
  form.AddField("idType", idType);
  form.AddField("pltCode", user->pltCode);
  form.AddField("version", user->appVersion);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await net->RequestPost(user->apiServerUrl + "/user/newLogin", std::move(form), nullptr, true,
                            outcome);
  // Every way out from here must either turn the spinner off, as ServerError does, or change the
  // scene.
  Spinner(true);
  // This call's own ending, not the flag that every call shares: no answer, or none that the
  // screen could go on with, ends at the server-error alert rather than under the spinner.
  if (!outcome->answered()) {
    co_await ServerErrorAfterNotice();
    co_return;
  }
  const ApiReply reply = outcome->reply;
  const int32_t code = reply.code();
  if (code == -100) {
    // With no social token at all there is nothing to register with, so the stored preferences are
    // wiped and the scene starts again as for a new player.
    if (hub->fbMergeId.empty() && hub->fireBaseTokenId.empty()) {
      prefs.DeleteAll();
      ChangeScene("Login");
      co_return;
    }
    // A server that answers -100 here and 500 to the registration would keep the two
    // handing over to each other: one round, then the server-error alert. So does a guest,
    // which has nothing to register with a social token.
    const std::string last = prefs.GetString(LoginPrefs::LAST_LOGIN);
    if ((last != "FAC" && last != "GOO") || handOvers >= kMaxHandOvers) {
      co_await ServerErrorAfterNotice();
      co_return;
    }
    // The count goes up on each switch and is passed along. Starting at 0, a log-in reaches the
    // registration with 1, and that round compares it with the same limit before it switches back.
    co_await UserRegRound(last, last == "FAC" ? hub->fbMergeId : hub->fireBaseTokenId,
                          handOvers + 1);
    co_return;
  }
  if (code == -200 || code == -300) {
    eng::Ref<ScrollMessage> toast(hub->scrollMessage.get());
    if (toast) StartCoroutine(toast->ScrollMsg(std::string(kSuspendedText)));
    auto showing = [toast] { return toast && toast->isScroll; };
    // The scene change waits until the message has scrolled past; without a message widget the
    // wait ends at once.
    co_await eng::WaitWhile(showing);
    Spinner(false);
    SignOutSocial();
    prefs.DeleteAll();
    ChangeScene("Login");
    co_return;
  }
  if (code != 0) {
    // Unlike a suspension, this keeps the stored preferences, so the account ids survive.
    SignOutSocial();
    ChangeScene("Login");
    co_return;
  }
  if (!CarriesAccount(reply)) {
    co_await ServerErrorAfterNotice();
    co_return;
  }

  // This must come before StoreAccountId, which reads refCode from the user record, and before
  // GameVersion, which sends the new sessionId and authCode.
  FillUserData(reply, true, idType);
  // Its presence is what makes LoginManager::Start log in by itself next time.
  if (!prefs.HasKey(LoginPrefs::FIRST_REG)) prefs.SetString(LoginPrefs::FIRST_REG, "Y");
  StoreAccountId(idType);
  prefs.SetString(LoginPrefs::LAST_LOGIN, idType);
  // The player's stored sound choices win; without one the record keeps its present value.
  user->musicYN = prefs.GetString(LoginPrefs::MUSIC, user->musicYN);
  user->fxYN = prefs.GetString(LoginPrefs::FX, user->fxYN);

  // An account without a picture gets the avatar picked at the start of this round; otherwise the
  // stored picture is fetched.
  if (user->userImgLink.empty()) {
    co_await hub->ImageSetUpload(Avatar(avatar), idType != "FAC", true, "");
  } else {
    // The callback may run after the user record is gone, so it holds a checked reference and not
    // the raw pointer.
    eng::Ref<UserData> userRef(user);
    auto keep = [userRef](eng::SpritePtr s) {
      if (userRef) userRef->userImg = std::move(s);
    };
    co_await net->RequestImgData(
        NetworkManager::ServerPathUrl(user->imageServerurl, user->userImgLink), keep, "");
  }
  StartSendToken();

  const nlohmann::json& room = reply.GetObject("data.lastGameRoom");
  // A room in the reply means that the player left a game behind; its server's code, address and
  // port are kept for a return.
  if (!room.empty()) {
    net->curGsCode = jsonread::String(room, "gsCode");
    net->curGsAddr = jsonread::String(room, "gsAddr");
    net->curGsPort = jsonread::Int(room, "gsPort");
    const nlohmann::json* roomNo = jsonread::Find(room, "roomNo");
    // The number stays in its JSON form; a missing one becomes an empty JSON string, not null.
    user->lastPlayRoomNo = roomNo ? *roomNo : nlohmann::json("");
  } else {
    user->isLastPlayHistory = false;
  }
  StartCoroutine(GameVersion());
  Spinner(false);
}

// Registers an account and, on success, goes on like a log-in. It mirrors LoginRound, with two
// differences: the reply's picture link is not taken over, so an avatar is uploaded every time,
// and both sound settings are reset to "Y".
eng::Task LoginManager::UserRegRound(std::string idType, std::string tokenId, int handOvers) {
  if (!common) co_return;
  CommonFunction* hub = common.get();
  UserData* user = hub->userData.get();
  NetworkManager* net = hub->networkManager.get();
  eng::Prefs& prefs = engine().prefs();
  const int avatar = PickAvatar();

  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("userId", tokenId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("idType", idType);
  form.AddField("pltCode", user->pltCode);
  form.AddField("version", user->appVersion);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await net->RequestPost(user->apiServerUrl + "/user/newUserReg", std::move(form), nullptr, true,
                            outcome);
  Spinner(true);
  if (!outcome->answered()) {
    co_await ServerErrorAfterNotice();
    co_return;
  }
  const ApiReply reply = outcome->reply;
  const int32_t code = reply.code();
  // A guest that gets 500 falls through to the server-error alert, as does a social account whose
  // hand-overs are used up.
  if (code == 500 && handOvers < kMaxHandOvers) {
    // The account exists already: a social account logs in instead.
    if (idType == "FAC") {
      co_await LoginRound("FAC", hub->fbMergeId, hub->fbStandId, handOvers + 1);
      co_return;
    }
    if (idType == "GOO") {
      co_await LoginRound("GOO", hub->fireBaseTokenId, "", handOvers + 1);
      co_return;
    }
  }
  if (code != 0 || !CarriesAccount(reply)) {
    // Nothing on this screen could go on from here.
    co_await ServerErrorAfterNotice();
    co_return;
  }

  FillUserData(reply, false, idType);
  StoreAccountId(idType);
  prefs.SetString(LoginPrefs::FIRST_REG, "Y");
  prefs.SetString(LoginPrefs::LAST_LOGIN, idType);
  prefs.SetString(LoginPrefs::MUSIC, "Y");
  prefs.SetString(LoginPrefs::FX, "Y");
  co_await hub->ImageSetUpload(Avatar(avatar), idType != "FAC", true, "");
  StartSendToken();
  StartCoroutine(GameVersion());
  Spinner(false);
}

// Asks for the current app version and enters the lobby, or shows the update alert when
// GameVersionChk refuses. It needs a filled session record, so both rounds start it last.
eng::Task LoginManager::GameVersion() {
  if (!common) co_return;
  CommonFunction* hub = common.get();
  UserData* user = hub->userData.get();
  NetworkManager* net = hub->networkManager.get();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("version", user->appVersion);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await net->RequestPost(user->apiServerUrl + "/game/gameVersion", std::move(form), nullptr,
                            true, outcome);
  if (!outcome->answered() || outcome->reply.code() != 0) {
    co_await ServerErrorAfterNotice();
    co_return;
  }
  const ApiReply& reply = outcome->reply;
  const std::string plt = user->pltCode;
  // Other platforms skip the check: they record the Android version and go straight to the lobby.
  if (plt == "AND" || plt == "IOS") {
    const std::string server =
        reply.GetString(plt == "AND" ? "data.andVersion" : "data.iosVersion");
    user->serverAppVersion = server;
    if (GameVersionChk(server, reply.GetInt("data.update")))
      ChangeScene("Lobby");
    else
      UpdateAlert();
  } else {
    user->serverAppVersion = reply.GetString("data.andVersion");
    ChangeScene("Lobby");
  }
}

// The notice call has to finish first, because ServerError reads serverErrorMsg just once, when it
// fills the alert.
eng::Task LoginManager::ServerErrorAfterNotice() {
  if (!common) co_return;
  co_await common->networkManager->ServerNotiCor();
  ServerError();
}

// Copies the reply's data into the shared user record. Callers check the reply with CarriesAccount
// first, since the fields are overwritten without a test.
void LoginManager::FillUserData(const ApiReply& reply, bool isLogin, const std::string& idType) {
  UserData* user = common->userData.get();
  const nlohmann::json& d = reply.data();
  user->sessionId = jsonread::Int64(d, "sessionId");
  user->userNic = jsonread::String(d, "userNic");
  if (isLogin) user->userImgLink = jsonread::String(d, "userImg");
  user->cashAmt = jsonread::Double(d, "cashAmt");
  user->chocoAmt = jsonread::Double(d, "chocoAmt");
  user->refCode = jsonread::String(d, "refCode");
  user->friendYn = jsonread::String(d, "friendYn");
  user->idType = jsonread::String(d, "idType");
  user->ladderAddr = jsonread::String(d, "ladderAddr");
  user->ladderPort = jsonread::Int(d, "ladderPort");
  user->authCode = jsonread::String(d, "authCode");
  user->gameCategory = jsonread::String(d, "gameCategory");
  user->pushKey = jsonread::String(d, "pushKey");
  user->frdMaxCnt = jsonread::Int(d, "maxFrdCount");
  user->msgMaxCnt = jsonread::Int(d, "maxMsgCount");
  user->ramAmt = jsonread::Int(d, "ramAmt");
  user->ramEngMsg = jsonread::String(d, "ramEngMsg");
  user->ramNatMsg = jsonread::String(d, "ramNatMsg");
  user->lobbyBalloonLevel = jsonread::Int(d, "lobbyBalloonLevel");

  // Each item overwrites the pair, so the last one wins: of two messages only the second is kept,
  // and an empty list leaves two empty strings.
  std::array<std::string, 2> scroll{"", ""};
  for (const nlohmann::json& item : jsonread::Array(d, "scrollMessage")) {
    scroll[0] = jsonread::String(item, "nat");
    scroll[1] = jsonread::String(item, "eng");
  }
  user->loginScrollMessage = scroll;

  // A guest's registration skips this. The flags are only ever raised here, so a link missing from
  // the list does not clear one set earlier.
  if (isLogin || idType == "FAC" || idType == "GOO") {
    for (const nlohmann::json& kind : jsonread::Array(d, "idTypeGroup")) {
      if (!kind.is_string()) continue;
      if (kind == "FAC") user->isLinkFB = true;
      if (kind == "GOO") user->isLinkGOO = true;
    }
  }
}

// Saves the account's refCode under the key of its kind. The social kinds also set IS_LOGIN, which
// hides the guest button at the next start; an unknown kind stores nothing.
void LoginManager::StoreAccountId(const std::string& idType) {
  eng::Prefs& prefs = engine().prefs();
  const std::string& refCode = common->userData->refCode;
  if (idType == "GUE") {
    prefs.SetString(LoginPrefs::GUEST_ID, refCode);
  } else if (idType == "FAC") {
    prefs.SetInt(LoginPrefs::IS_LOGIN, 1);
    prefs.SetString(LoginPrefs::FAC_ID, refCode);
  } else if (idType == "GOO") {
    prefs.SetInt(LoginPrefs::IS_LOGIN, 1);
    prefs.SetString(LoginPrefs::GOO_ID, refCode);
  }
}

// Signs out only where a token is held, so a guest's log-in triggers neither call.
void LoginManager::SignOutSocial() {
  if (!common) return;
  if (!common->fireBaseTokenId.empty()) common->FireBaseLogOut();
  if (!common->fbMergeId.empty()) common->FBLogOut();
}

void LoginManager::StartSendToken() {
  CommonFunction* hub = common.get();
  if (!hub || hub->userPushToken.empty()) return;
  // On the hub, so that the registration outlives this screen.
  hub->StartCoroutine(hub->SendToken(hub->userPushToken));
}
