// The log-in screen's start, its buttons and its alerts.
#include "app/login_manager.h"

#include "app/app_config.h"
#include "app/common_function.h"
#include "app/default_avatars.h"
#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/login_prefs.h"
#include "app/sound_manager.h"
#include "app/trace.h"
#include "app/user_data.h"
#include "engine/rich_text.h"
#include "net/network_manager.h"

namespace {

// Tolerates a null object, so a screen template may leave out parts; SetText does the same for
// labels.
void Show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void SetText(eng::Text* t, const std::string& s) {
  if (t) t->text = s;
}

// Needs a living LanguageManager, since the instance is used without a test.
std::string Text(const char* sheet, const char* element) {
  return LanguageManager::Instance()->LocalLanguage(sheet, element);
}

// Only this button's run-time action stays.
void Rebind(eng::Button* b, std::function<void()> action) {
  if (!b) return;
  // The alert's buttons are shared by several alerts; without this, a press would also run the
  // action of the alert shown before.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(action));
}

}  // namespace

void LoginManager::Awake() {
  common = CommonFunction::Instance();
  // Sprites that are already set are kept; the defaults fill in only for an empty list.
  if (basicSprites.empty()) basicSprites = MakeDefaultAvatars();
}

// Chooses between two openings. If FIRST_REG is stored, the buttons are hidden and the last log-in
// is repeated by itself after 1.5 seconds; otherwise the buttons and the terms are offered and the
// sound settings start at "Y".
void LoginManager::Start() {
  UserData* user = UserData::Instance();
  eng::Prefs& prefs = engine().prefs();
  SetText(versionTxt, "v " + user->appVersion);

  if (prefs.HasKey(LoginPrefs::FIRST_REG)) {
    user->isFirstUser = false;
    isAutoLogin = true;
    Show(autoLoginGo, true);
    LoginButtonActive(false);
    Show(provisionGo, false);
    Invoke([this] { OnClickLogin(); }, 1.5);
  } else {
    prefs.SetString(LoginPrefs::MUSIC, "Y");
    prefs.SetString(LoginPrefs::FX, "Y");
    user->isFirstUser = !prefs.HasKey(LoginPrefs::GUEST_ID);
    isAutoLogin = false;
    Show(autoLoginGo, false);
    LoginButtonActive(true);
    LoginBtGroupActive();
    // Run once by hand so that the buttons match the toggle before the player touches it.
    OnClickAgreeTerms();
    HideGuestWhenLinked(LoginPrefs::FAC_ID);
    HideGuestWhenLinked(LoginPrefs::GOO_ID);
  }

  if (prefs.HasKey(LoginPrefs::LANGUAGE)) {
    // Any stored value other than "eng" counts as national, so the record holds one of two values.
    user->languageType = prefs.GetString(LoginPrefs::LANGUAGE) == "eng" ? "eng" : "nat";
  } else {
    prefs.SetString(LoginPrefs::LANGUAGE, "eng");
    user->languageType = "eng";
  }
  // This must stay behind LoginButtonActive(true), which would show the guest button again.
  if (prefs.GetInt(LoginPrefs::IS_LOGIN) == 1) Show(guestLoginGo, false);
}

void LoginManager::LoginButtonActive(bool on) {
  Show(loginButtonBG, on);
  Show(guestLoginGo, on);
  Show(fbLoginGo, on);
  Show(googleLoginGo, on);
}

void LoginManager::LoginBtGroupActive() {
  // Version 13 gives the iOS 13 group, while 12, or a missing hub, gives the ordinary one; exactly
  // one of the two is shown.
  const bool ios13 = common && common->userIosVersion > 12;
  Show(ios13_loginBtGroup, ios13);
  Show(loginBtGroup, !ios13);
}

// Equal ids mean that the guest account and the social account are the same one, as StoreAccountId
// saves refCode under both keys. Both keys must exist, or two absent values could pass for a
// match.
void LoginManager::HideGuestWhenLinked(const char* socialKey) {
  const eng::Prefs& prefs = engine().prefs();
  if (prefs.HasKey(socialKey) && prefs.HasKey(LoginPrefs::GUEST_ID) &&
      prefs.GetString(socialKey) == prefs.GetString(LoginPrefs::GUEST_ID))
    Show(guestLoginGo, false);
}

void LoginManager::OnClickAgreeTerms() {
  // A missing toggle counts as not agreed and leaves the buttons disabled.
  const bool agreed = provisionChk && provisionChk->isOn();
  for (eng::GameObject* go : {guestLoginGo, fbLoginGo, googleLoginGo})
    if (auto* b = go ? go->GetComponent<eng::Button>() : nullptr) b->interactable = agreed;
}

void LoginManager::ButtonClickFX() {
  if (common) common->soundManager->CommonClickFX();
}

// Repeats the last kind of log-in, for the automatic start. With no stored kind, or an unknown
// one, nothing runs and the spinner is not turned on.
void LoginManager::OnClickLogin() {
  const eng::Prefs& prefs = engine().prefs();
  if (!prefs.HasKey(LoginPrefs::LAST_LOGIN)) return;
  const std::string kind = prefs.GetString(LoginPrefs::LAST_LOGIN);
  if (kind == "GUE" || kind == "FAC" || kind == "GOO") OnClickLogin(kind);
}

void LoginManager::OnClickLogin(const std::string& platform) {
  if (!common) return;
  Spinner(true);
  const eng::Prefs& prefs = engine().prefs();
  if (platform == "GUE") {
    const bool hasGuest = prefs.HasKey(LoginPrefs::GUEST_ID);
    if (common->userData->isFirstUser && !hasGuest)
      StartCoroutine(UserReg("GUE", ""));
    else if (hasGuest)
      StartCoroutine(Login("GUE", prefs.GetString(LoginPrefs::GUEST_ID), ""));
    else
      Spinner(false);  // no guest account to log in with: nothing runs
  } else if (platform == "FAC") {
    // The sign-in starts before the wait so that WaitTokenId has something to wait for; a token
    // already held is used again.
    if (common->fbMergeId.empty()) common->FBSignIn(true);
    StartCoroutine(WaitTokenId("FAC"));
  } else if (platform == "GOO") {
    if (common->fireBaseTokenId.empty()) common->FireBaseSignIn();
    StartCoroutine(WaitTokenId("GOO"));
  }
}

// A known guest logs in directly. Without a stored id the player is asked first, since confirming
// creates a new account.
void LoginManager::OnClickGuestLogin() {
  if (engine().prefs().HasKey(LoginPrefs::GUEST_ID)) {
    OnClickLogin("GUE");
    return;
  }
  SetText(alertTxt, Text("S01", "01"));
  SetText(alertOkTxt, Text("S02", "11"));
  SetText(alertCancelTxt, Text("S02", "12"));
  Rebind(alertOkBt, [this] {
    ButtonClickFX();
    OnClickLogin("GUE");
  });
  Rebind(alertCancelBt, [this] {
    ButtonClickFX();
    Show(alertGo, false);
  });
  ShowAlertPair();
}

void LoginManager::ShowAlertPair() {
  Show(alertOCBtGo, true);
  Show(alertGo, true);
  trace::Emit("alert", alertTxt ? alertTxt->text : "");
}

// Shows the server's message with a single button that quits the app. It also turns the spinner
// off, so the failing paths of the log-in flow can end here.
void LoginManager::ServerError() {
  // The info host's maintenance text shares the alert with the language table's texts.
  SetText(alertTxt, eng::EscapeRichText(common ? common->networkManager->serverErrorMsg : ""));
  SetText(alertCheckTxt, Text("S02", "11"));
  Rebind(alertCheckBt, [this] {
    ButtonClickFX();
    engine().device().Quit();
  });
  Show(alertOCBtGo, false);
  Show(alertCheckBtGo, true);
  Show(alertGo, true);
  Spinner(false);
  // The raw text holds the escapes added above, so the visible form is traced.
  trace::Emit("alert", alertTxt ? alertTxt->visibleText() : "");
}

// Offers the store page or quitting. OK leaves the alert open, so a player who comes back without
// updating still faces it; without a configured store id, OK only plays the click.
void LoginManager::UpdateAlert() {
  SetText(alertTxt, Text("S01", "03"));
  SetText(alertOkTxt, Text("S01", "04"));
  SetText(alertCancelTxt, Text("S01", "05"));
  Rebind(alertOkBt, [this] {
    ButtonClickFX();
    const AppConfig& config = AppConfig::Get();
    const std::string plt = common ? common->userData->pltCode : "";
    if (plt == "AND" && !config.androidPackageId.empty())
      engine().device().OpenStorePage(config.androidStoreAddress + config.androidPackageId);
    else if (plt == "IOS" && !config.iosStoreId.empty())
      engine().device().OpenStorePage(config.iosStoreAddress + config.iosStoreId);
  });
  Rebind(alertCancelBt, [this] {
    ButtonClickFX();
    engine().device().Quit();
  });
  ShowAlertPair();
}

void LoginManager::Spinner(bool on) {
  if (common) common->loadingScene->Loading(on);
}

void LoginManager::ChangeScene(const std::string& name) {
  if (common) common->loadingScene->SceneChange(name);
}

int LoginManager::PickAvatar() {
  return engine().random().Range(0, kDefaultAvatarCount);
}

// An index outside the list falls back to the first picture: with 3 sprites, 5 gives the one at 0.
// An empty list gives null.
eng::SpritePtr LoginManager::Avatar(int index) const {
  if (basicSprites.empty()) return nullptr;
  if (index < 0 || static_cast<size_t>(index) >= basicSprites.size()) return basicSprites.front();
  return basicSprites[static_cast<size_t>(index)];
}
