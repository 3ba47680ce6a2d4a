#pragma once
// The lobby's settings: the account tab (account code, linking to and switching social
// accounts, the promotion code, log-out), the options tab (language, music, effects, friend
// requests) and the help tab (support form, terms, FAQ).
#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"

class CommonFunction;
class ConfirmBox;
class MainCanvasMananger;
class UICanvasManager;

class Settings : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  eng::Ref<ConfirmBox> confirmBox;
  eng::Ref<eng::Text> myUserIDTxt;
  // Captions of the link and switch rows.
  eng::Ref<eng::Text> linkSocialTxt;
  eng::Ref<eng::Text> differentSocialTxt;
  eng::Ref<eng::Button> linkFBBt;
  eng::Ref<eng::Button> linkGooBt;
  eng::Ref<eng::Button> differentFBBt;
  eng::Ref<eng::Button> differentGooBt;
  // Account, options and help.
  std::array<eng::Ref<eng::GameObject>, 3> taps;
  // Option labels and values.
  eng::Ref<eng::Text> languageText;
  eng::Ref<eng::Text> musicText;
  eng::Ref<eng::Text> fXText;
  eng::Ref<eng::Text> friendRequestText;
  eng::Ref<eng::Text> lanOptTxt;
  eng::Ref<eng::Text> musicOptTxt;
  eng::Ref<eng::Text> fxOptTxt;
  eng::Ref<eng::Text> frdReqOptTxt;
  // Help labels.
  eng::Ref<eng::Text> contactAdminText;
  eng::Ref<eng::Text> termsofServiceText;
  // The promotion block and its result pop-up.
  eng::Ref<eng::GameObject> settingPromotionGo;
  eng::Ref<eng::Text> promotionTitle;
  eng::Ref<eng::InputField> promotionInput;
  eng::Ref<eng::Text> promoConfText;
  eng::Ref<eng::GameObject> promotionGo;
  eng::Ref<eng::Text> promotionTxt;
  eng::Ref<eng::Image> promotionChipImg;
  // The log-out button's label.
  eng::Ref<eng::Text> logoutBT;
  // The lobby's label renderers, found in the scene when first needed.
  eng::Ref<MainCanvasMananger> MainCanvas;
  eng::Ref<UICanvasManager> UICanvas;

  void OnEnable() override;
  void Start() override;

  // Rewrites the lobby's labels in the current language.
  void LanguageUpdate();
  void OpenSetting();
  // 0 account, 1 options, 2 help.
  void OnCilckTap(int num);
  // "MUS", "FX", "LAN" or "FRD".
  void OnClickArrow(const std::string& type);
  void OnClickCopyId();
  // 0 support form, 1 terms, 2 FAQ.
  void OnClickLink(int linkNum);
  void SocialLogOut();
  // "FAC" or "GOO".
  void OnClickLinkSocial(const std::string& platform);
  void OnClickDifSocial(const std::string& platform);
  void OnClickPromotion();
  // Back to the log-in scene, which logs in with `platform` and the token held.
  void ReLogin(const std::string& platform);

  eng::Task FriendYnCor(std::string friendYn);
  eng::Task waitLogout();
  eng::Task WaitSocialActive(std::string socialType, bool isDif);
  eng::Task LinkSocialCheckCor(std::string platform, std::string tokenId);
  eng::Task LinkSocialCor(std::string platform, std::string tokenId);
  eng::Task PromotionRegCor(std::string promCode);

  // The settings of the active scene, on an active object or not; nullptr when none.
  static Settings* Find(eng::Engine& e);

 private:
  void ShowOptionValues();
  void LabelOptionsTab();
  void MarkLinked(const std::string& platform);
  std::string Local(const std::string& elementId) const;
};
