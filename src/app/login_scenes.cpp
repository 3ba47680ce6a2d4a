/*
 * Builds the object trees of the splash and log-in screens under a given canvas. Small helpers
 * create a named child and give it a text, an image or a button, and the two builders put these
 * together. The log-in builder makes the widgets first, then adds the component that runs the
 * screen and hands it pointers to them. The language components and the click bindings come last,
 * because they need both the finished widgets and that component.
 */
#include "app/login_scenes.h"

#include "app/localization.h"
#include "app/login_manager.h"
#include "app/splash_manager.h"
#include "app/text_hyper_link.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/widgets.h"

namespace {

eng::GameObject* Child(eng::GameObject& parent, const char* name) {
  return parent.engine().CreateObject(name, &parent);
}

eng::Text* TextChild(eng::GameObject& parent, const char* name, const char* text = "") {
  auto* t = Child(parent, name)->AddComponent<eng::Text>();
  t->text = text;
  return t;
}

// Returns the button's object, not its Button component, so callers can switch the whole thing on
// and off; ButtonOf fetches the component where one is needed. The label is a child of the button
// and is handed out through `labelOut` when the caller passes one.
eng::GameObject* ButtonChild(eng::GameObject& parent, const char* name, const char* labelName,
                             const char* label, eng::Text** labelOut = nullptr) {
  auto* b = Child(parent, name);
  b->AddComponent<eng::Image>();
  b->AddComponent<eng::Button>();
  eng::Text* t = TextChild(*b, labelName, label);
  if (labelOut) *labelOut = t;
  return b;
}

eng::Button* ButtonOf(eng::GameObject* o) {
  return o->GetComponent<eng::Button>();
}

// The screen's fixed texts follow the player's language. Added after the screen's own
// component, whose first frame sets the language from the stored preference.
void Localise(eng::Text* label, const char* sceneCode, const char* sceneElementId) {
  label->gameObject()->AddComponent<Localization>(sceneCode, sceneElementId);
}

}  // namespace

void BuildSplashPanel(eng::GameObject& canvas) {
  auto* root = Child(canvas, "SplashManager");
  auto* img = Child(*root, "splashImg")->AddComponent<eng::Image>();
  img->color.a = 0;  // fades in
  // The task starts on the first frame, by when the picture is in place.
  root->AddComponent<SplashManager>()->splashImg = img;
}

void BuildLoginPanel(eng::GameObject& canvas) {
  auto* root = Child(canvas, "LoginManager");
  Child(*root, "loginBg")->AddComponent<eng::Image>();
  eng::Text* versionTxt = TextChild(*root, "versionTxt");

  // The backdrop is created before the button group and is its sibling, not its parent, so hiding
  // one leaves the other as it is.
  auto* buttonBg = Child(*root, "loginButtonBG");
  buttonBg->AddComponent<eng::Image>();
  auto* group = Child(*root, "loginBtGroup");
  eng::Text *guestTxt = nullptr, *fbTxt = nullptr, *googleTxt = nullptr;
  auto* guest = ButtonChild(*group, "guestLoginGo", "guestLoginTxt", "", &guestTxt);
  auto* fb = ButtonChild(*group, "fbLoginGo", "fbLoginTxt", "", &fbTxt);
  auto* google = ButtonChild(*group, "googleLoginGo", "googleLoginTxt", "", &googleTxt);
  // This group gets no buttons here and starts inactive; it gives the ios13_loginBtGroup field an
  // object to point to.
  auto* ios13Group = Child(*root, "ios13_loginBtGroup");
  ios13Group->SetActive(false);

  auto* autoLogin = Child(*root, "autoLoginGo");
  eng::Text* autoLoginTxt = TextChild(*autoLogin, "autoLoginTxt");
  autoLogin->SetActive(false);

  auto* provision = Child(*root, "provisionGo");
  auto* chk = Child(*provision, "provisionChk");
  chk->AddComponent<eng::Image>();
  auto* toggle = chk->AddComponent<eng::Toggle>();
  toggle->SetIsOnWithoutNotify(true);  // agreed until the player says otherwise
  eng::Text* terms = TextChild(*provision, "termsTxt");

  auto* alert = Child(*root, "alertGo");
  alert->AddComponent<eng::Image>();
  eng::Text* alertTxt = TextChild(*alert, "alertTxt");
  // The pair, the single button and the alert around them all start inactive. Showing an alert
  // therefore takes two steps: activate the alert itself and one of the two button blocks.
  auto* pair = Child(*alert, "alertOCBtGo");
  eng::Text *okTxt = nullptr, *cancelTxt = nullptr, *checkTxt = nullptr;
  auto* ok = ButtonChild(*pair, "alertOkBt", "alertOkTxt", "", &okTxt);
  auto* cancel = ButtonChild(*pair, "alertCancelBt", "alertCancelTxt", "", &cancelTxt);
  pair->SetActive(false);
  auto* single = Child(*alert, "alertCheckBtGo");
  auto* check = ButtonChild(*single, "alertCheckBt", "alertCheckTxt", "", &checkTxt);
  single->SetActive(false);
  alert->SetActive(false);

  // The fields are filled after AddComponent returns, so anything the component did during that
  // call would still find them null. They are plain pointers to objects under the same root and
  // carry no ownership.
  auto* login = root->AddComponent<LoginManager>();
  login->versionTxt = versionTxt;
  login->guestLoginGo = guest;
  login->fbLoginGo = fb;
  login->googleLoginGo = google;
  login->loginButtonBG = buttonBg;
  login->autoLoginGo = autoLogin;
  login->provisionGo = provision;
  login->provisionChk = toggle;
  login->termsTxt = terms;
  login->loginBtGroup = group;
  login->ios13_loginBtGroup = ios13Group;
  login->alertGo = alert;
  login->alertTxt = alertTxt;
  login->alertOCBtGo = pair;
  login->alertOkBt = ButtonOf(ok);
  login->alertOkTxt = okTxt;
  login->alertCancelBt = ButtonOf(cancel);
  login->alertCancelTxt = cancelTxt;
  login->alertCheckBtGo = single;
  login->alertCheckBt = ButtonOf(check);
  login->alertCheckTxt = checkTxt;
  // These five labels were created empty and take their words from the codes given here. The
  // alert's texts are left out, since they change with each message and are reached through the
  // component's fields.
  Localise(guestTxt, "S01", "06");
  Localise(fbTxt, "S01", "07");
  Localise(googleTxt, "S01", "08");
  Localise(autoLoginTxt, "S01", "09");
  Localise(terms, "S01", "10");

  // The scene's own bindings.
  ButtonOf(guest)->onClick.AddBinding([login] {
    login->ButtonClickFX();
    login->OnClickGuestLogin();
  });
  ButtonOf(fb)->onClick.AddBinding([login] {
    login->ButtonClickFX();
    login->OnClickLogin("FAC");
  });
  ButtonOf(google)->onClick.AddBinding([login] {
    login->ButtonClickFX();
    login->OnClickLogin("GOO");
  });
  // The toggle's new value is dropped, as OnClickAgreeTerms takes no argument; the state has to be
  // read from provisionChk.
  toggle->onValueChanged.AddBinding([login](bool) { login->OnClickAgreeTerms(); });
  terms->gameObject()->AddComponent<TextHyperLink>()->loginManager = login;
}
