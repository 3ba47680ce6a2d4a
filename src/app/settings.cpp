// The settings panel's tabs, options, links and language labels.
#include "app/settings.h"

#include "app/app_config.h"
#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/login_prefs.h"
#include "app/main_canvas_mananger.h"
#include "app/scene_find.h"
#include "app/sound_manager.h"
#include "app/ui_canvas_manager.h"
#include "app/user_data.h"
#include "net/network_manager.h"

namespace {
// A label that is unset or gone is skipped, so callers need no check of their own.
void setText(const eng::Ref<eng::Text>& t, std::string s) {
  if (t) t->text = std::move(s);
}
// Anything but "Y" counts as off, an empty value included, in line with the tests in OnClickArrow.
const char* onOff(const std::string& yn) {
  return yn == "Y" ? "ON" : "OFF";
}
}  // namespace

// Inactive objects are searched too, so the panel is found while it is closed.
Settings* Settings::Find(eng::Engine& e) {
  return FindInActiveScene<Settings>(e);
}

std::string Settings::Local(const std::string& elementId) const {
  return LanguageManager::Instance()->LocalLanguage("S02", elementId);
}

void Settings::OnEnable() {
  common = CommonFunction::Instance();
}

void Settings::Start() {
  UserData* user = UserData::Instance();
  setText(myUserIDTxt, "USER ID : " + user->refCode);
  ShowOptionValues();
  // A link button can be pressed only while its platform is not yet linked; MarkLinked keeps this
  // in step when a link is made later.
  if (linkFBBt) linkFBBt->interactable = !user->isLinkFB;
  if (linkGooBt) linkGooBt->interactable = !user->isLinkGOO;
  setText(linkSocialTxt, Local("48"));
  setText(differentSocialTxt, Local("49"));
  // Promotion codes are offered only to the version the server names as current.
  if (settingPromotionGo) settingPromotionGo->SetActive(user->serverAppVersion == user->appVersion);
  LanguageUpdate();
}

// Any languageType other than "eng" is shown as IND; the switch in OnClickArrow stores "nat" for
// it.
void Settings::ShowOptionValues() {
  const UserData* user = UserData::Instance();
  setText(musicOptTxt, onOff(user->musicYN));
  setText(fxOptTxt, onOff(user->fxYN));
  setText(frdReqOptTxt, onOff(user->friendYn));
  setText(lanOptTxt, user->languageType == "eng" ? "ENG" : "IND");
}

// Each canvas is searched for only while its reference is empty, then kept. Either may be missing,
// and the other is still updated.
void Settings::LanguageUpdate() {
  if (!MainCanvas) MainCanvas = engine().FindObjectOfType<MainCanvasMananger>();
  if (!UICanvas) UICanvas = engine().FindObjectOfType<UICanvasManager>();
  if (MainCanvas) MainCanvas->LanguageUpdate();
  if (UICanvas) UICanvas->LanguageUpdate();
}

void Settings::OpenSetting() {
  OnCilckTap(0);
}

void Settings::LabelOptionsTab() {
  setText(languageText, Local("15"));
  setText(musicText, Local("13"));
  setText(fXText, Local("14"));
  setText(friendRequestText, Local("16"));
}

// Shows one tab and rewrites its labels on each opening, which is how the account and help tabs
// pick up a language changed on the options tab. The range check has to come before the loop: with
// three tabs, a num of 3 would otherwise hide them all.
void Settings::OnCilckTap(int num) {
  if (num < 0 || num >= static_cast<int>(taps.size())) return;
  for (size_t i = 0; i < taps.size(); ++i)
    if (taps[i]) taps[i]->SetActive(static_cast<int>(i) == num);
  switch (num) {
    case 0:
      setText(linkSocialTxt, Local("48"));
      setText(differentSocialTxt, Local("49"));
      setText(promotionTitle, Local("63"));
      setText(promoConfText, Local("11"));
      if (promotionInput) promotionInput->placeholder = Local("52");
      setText(logoutBT, Local("121"));
      break;
    case 1:
      LabelOptionsTab();
      break;
    default:
      setText(contactAdminText, Local("18"));
      setText(termsofServiceText, Local("19"));
      break;
  }
}

// Each press flips one option. Music, effects and language are written to the session and the
// stored preferences at once, while the friend-request option goes to the server; an unknown type
// does nothing.
void Settings::OnClickArrow(const std::string& type) {
  UserData* user = UserData::Instance();
  eng::Prefs& prefs = engine().prefs();
  if (type == "MUS") {
    SoundManager* sound = SoundManager::Instance();
    if (user->musicYN != "Y") {
      setText(musicOptTxt, "ON");
      prefs.SetString(LoginPrefs::MUSIC, "Y");
      // Set before the clip is started, the mirror of the off branch, where the clip is stopped
      // first and the value changed after.
      user->musicYN = "Y";
      sound->StartClip("Lobby/bg_Lobby", true, 1);
    } else {
      setText(musicOptTxt, "OFF");
      prefs.SetString(LoginPrefs::MUSIC, "N");
      sound->StopClip("M");  // while the channel still counts as switched on
      user->musicYN = "N";
    }
  } else if (type == "FX") {
    // A playing effect is left to finish.
    const bool on = user->fxYN != "Y";
    setText(fxOptTxt, on ? "ON" : "OFF");
    user->fxYN = on ? "Y" : "N";
    prefs.SetString(LoginPrefs::FX, user->fxYN);
  } else if (type == "LAN") {
    // From "eng" a press shows IND and stores "nat"; the next press goes back to "eng". The
    // language is changed before the labels are rewritten, so the lookups come after the change.
    const bool toNational = user->languageType == "eng";
    setText(lanOptTxt, toNational ? "IND" : "ENG");
    user->languageType = toNational ? "nat" : "eng";
    prefs.SetString(LoginPrefs::LANGUAGE, user->languageType);
    LanguageUpdate();
    LabelOptionsTab();
  } else if (type == "FRD") {
    // Only the label changes here; friendYn itself is written by FriendYnCor from the server's
    // reply.
    const bool wasOn = user->friendYn == "Y";
    setText(frdReqOptTxt, wasOn ? "OFF" : "ON");
    StartCoroutine(FriendYnCor(wasOn ? "N" : "Y"));
  }
}

void Settings::OnClickCopyId() {
  engine().device().SetClipboard(UserData::Instance()->refCode);
}

void Settings::OnClickLink(int linkNum) {
  const AppConfig& config = AppConfig::Get();
  switch (linkNum) {
    case 0:
      engine().device().OpenURL(config.supportFormUrl);
      break;
    case 1:
      engine().device().OpenURL(config.webSite + "/member/member_eula.html");
      break;
    case 2:
      engine().device().OpenURL(config.webSite + "/faq.jsp");
      break;
    default:
      break;
  }
}

// The argument is taken by value because the coroutine goes on after the caller's temporary string
// has gone.
eng::Task Settings::FriendYnCor(std::string friendYn) {
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("friendYn", friendYn);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/user/friendYn",
                                                   std::move(form), nullptr, true, outcome);
  // Refused: the session keeps its value while the label shows the new one.
  if (!outcome->answered() || outcome->reply.code() != 0) co_return;
  // The session takes the value the server returns, not the one sent; a reply without a string at
  // this path leaves it unchanged.
  if (const nlohmann::json* v = jsonread::Find(outcome->reply.json(), "data.friendYn");
      v && v->is_string())
    UserData::Instance()->friendYn = v->get<std::string>();
}
