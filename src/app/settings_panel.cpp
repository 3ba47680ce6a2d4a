/*
 * Creates the settings objects and stores the labels, buttons and containers in the fields of one
 * Settings component, which the click handlers then call. BuildSettingsPanel makes the component
 * first, then a hidden panel with three tabs, and hands each tab to its own builder; the promotion
 * pop-up comes last. OpenSettingsPanel works on the finished tree: it looks the component and the
 * panel up again, shows the panel and leaves the rest to Settings.
 */
#include "app/settings_panel.h"

#include <string>

#include "app/confirm_box.h"
#include "app/language_manager.h"
#include "app/localization.h"
#include "app/panel_parts.h"
#include "app/settings.h"
#include "app/user_data.h"

using panel::Button;
using panel::Child;
using panel::Label;
using panel::LabelledButton;

namespace {

// Both the builder and OpenSettingsPanel use this name; if they differed, the opener would find no
// panel to show.
constexpr const char* kPanel = "settingPanel";

// A caption for a button that has no label of its own.
void caption(eng::Button* b, const std::string& name, const char* element) {
  panel::Caption(*b->gameObject(), name, "S02", element);
}

void buildAccountTab(eng::GameObject& tab, Settings* s) {
  eng::Ref<Settings> self(s);
  s->myUserIDTxt = Label(tab, "myUserIDTxt");
  caption(Button(tab, "copyIdBt", [self] { self->OnClickCopyId(); }), "copyIdText", "87");

  s->linkSocialTxt = Label(tab, "linkSocialTxt");
  // The link and "different" pairs send the same codes, "FAC" and "GOO", to different methods, and
  // share the captions 213 and 214.
  s->linkFBBt = Button(tab, "linkFBBt", [self] { self->OnClickLinkSocial("FAC"); });
  s->linkGooBt = Button(tab, "linkGooBt", [self] { self->OnClickLinkSocial("GOO"); });
  s->differentSocialTxt = Label(tab, "differentSocialTxt");
  s->differentFBBt = Button(tab, "differentFBBt", [self] { self->OnClickDifSocial("FAC"); });
  s->differentGooBt = Button(tab, "differentGooBt", [self] { self->OnClickDifSocial("GOO"); });
  caption(s->linkFBBt.get(), "linkFBText", "213");
  caption(s->linkGooBt.get(), "linkGooText", "214");
  caption(s->differentFBBt.get(), "differentFBText", "213");
  caption(s->differentGooBt.get(), "differentGooText", "214");

  eng::GameObject* promo = Child(tab, "settingPromotionGo");
  s->settingPromotionGo = promo;
  s->promotionTitle = Label(*promo, "promotionTitle");
  // PromotionRegCor empties this field once the server has answered.
  s->promotionInput = Child(*promo, "promotionInput")->AddComponent<eng::InputField>();
  eng::Button* confirm =
      LabelledButton(*promo, "promotionBt", "promoConfText", [self] { self->OnClickPromotion(); });
  // LabelledButton returns the button, so its label has to be fetched from the children.
  s->promoConfText = confirm->gameObject()->GetComponentInChildren<eng::Text>(true);

  // The log-out button carries its own label.
  eng::Button* logout = Button(tab, "logoutBT", [self] { self->SocialLogOut(); });
  // The field holds the text placed on the button's own object, not the button.
  s->logoutBT = logout->gameObject()->AddComponent<eng::Text>();
}

// `label` and `value` are references to fields of Settings, so the row fills them directly. The
// arrow is returned so that a caller can bind a second action to it, as the language row does.
eng::Button* buildOptionRow(eng::GameObject& tab, Settings* s, const std::string& row,
                            const std::string& type, eng::Ref<eng::Text>& label,
                            const std::string& labelName, eng::Ref<eng::Text>& value,
                            const std::string& valueName) {
  eng::Ref<Settings> self(s);
  eng::GameObject* r = Child(tab, row);
  label = Label(*r, labelName);
  // `type` is captured by copy because the parameter refers to a temporary string that is gone by
  // the time of a click. It also names the button: "LAN" gives "LANArrowBt".
  eng::Button* arrow = Button(*r, type + "ArrowBt", [self, type] { self->OnClickArrow(type); });
  value = Label(*r, valueName);
  return arrow;
}

void buildOptionsTab(eng::GameObject& tab, Settings* s) {
  // The language switch also tells the fixed labels, which follow the service's switch.
  buildOptionRow(tab, s, "languageRow", "LAN", s->languageText, "languageText", s->lanOptTxt,
                 "lanOptTxt")
      ->onClick.AddBinding([] {
        // languageType is read when the click comes, not when the panel is built.
        LanguageManager::Instance()->OnClickLocalization(UserData::Instance()->languageType);
      });
  buildOptionRow(tab, s, "musicRow", "MUS", s->musicText, "musicText", s->musicOptTxt,
                 "musicOptTxt");
  buildOptionRow(tab, s, "fxRow", "FX", s->fXText, "fXText", s->fxOptTxt, "fxOptTxt");
  buildOptionRow(tab, s, "friendRequestRow", "FRD", s->friendRequestText, "friendRequestText",
                 s->frdReqOptTxt, "frdReqOptTxt");
}

void buildHelpTab(eng::GameObject& tab, Settings* s) {
  eng::Ref<Settings> self(s);
  // The outer lambda may capture by reference because it runs only inside this function; the click
  // handler outlives it and therefore copies `self` and `linkNum`.
  auto link = [&](const char* name, const char* labelName, int linkNum, const char* text) {
    eng::Button* b = LabelledButton(
        tab, name, labelName, [self, linkNum] { self->OnClickLink(linkNum); }, text);
    return b->gameObject()->GetComponentInChildren<eng::Text>(true);
  };
  s->contactAdminText = link("contactAdminBt", "contactAdminText", 0, "");
  s->termsofServiceText = link("termsofServiceBt", "termsofServiceText", 1, "");
  // This label has no field in Settings; a Localization component supplies its text instead.
  link("faqBt", "faqText", 2, "")->gameObject()->AddComponent<Localization>("S02", "186");
}

void buildPromotionPopUp(eng::GameObject& panel, Settings* s) {
  eng::GameObject* popUp = Child(panel, "promotionGo", false);
  s->promotionGo = popUp;
  s->promotionTxt = Label(*popUp, "promotionTxt");
  s->promotionChipImg = panel::Picture(*popUp, "promotionChipImg");
  // Stays off until PromotionRegCor receives reply code 0.
  s->promotionChipImg->gameObject()->SetActive(false);
  eng::Ref<eng::GameObject> popUpRef(popUp);
  // The handler checks its reference, so a click after the pop-up is gone does nothing.
  Button(*popUp, "promotionCloseBt", [popUpRef] {
    if (popUpRef) popUpRef->SetActive(false);
  });
}

}  // namespace

void BuildSettingsPanel(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "Settings");
  auto* s = root->AddComponent<Settings>();
  // Looked up once, here: a ConfirmBox must already be under the canvas to be found.
  s->confirmBox = canvas.GetComponentInChildren<ConfirmBox>(true);
  eng::Ref<Settings> self(s);

  eng::GameObject* panelObj = Child(*root, kPanel, false);
  const char* tabButtons[] = {"accountTapBt", "optionTapBt", "helpTapBt"};
  const char* tabCaptions[] = {"210", "211", "212"};
  // The name, caption and tab arrays run in step: index 1 makes "optionTapBt" with caption 211,
  // and its click passes 1, the place of "optionTap" in `taps`.
  for (int i = 0; i < 3; ++i)
    caption(Button(*panelObj, tabButtons[i], [self, i] { self->OnCilckTap(i); }),
            std::string(tabButtons[i]) + "Text", tabCaptions[i]);
  panel::Caption(*panelObj, "settingTitle", "S02", "134");
  const char* tabNames[] = {"accountTap", "optionTap", "helpTap"};
  // Only tab 0 starts visible. The tabs must exist before the builders below dereference them.
  for (int i = 0; i < 3; ++i) s->taps[i] = Child(*panelObj, tabNames[i], i == 0);
  buildAccountTab(*s->taps[0], s);
  buildOptionsTab(*s->taps[1], s);
  buildHelpTab(*s->taps[2], s);
  buildPromotionPopUp(*panelObj, s);

  eng::Ref<eng::GameObject> panelRef(panelObj);
  Button(*panelObj, "settingCloseBt", [panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
}

void OpenSettingsPanel(eng::Engine& e) {
  Settings* s = Settings::Find(e);
  if (!s) return;
  // OpenSetting runs even when no panel of that name is found.
  if (eng::GameObject* p = s->gameObject()->Find(kPanel)) p->SetActive(true);
  s->OpenSetting();
}
