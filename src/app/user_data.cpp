/*
 * Fills the version and base addresses from AppConfig at construction, and clears the player's
 * values on reset.
 */
#include "app/user_data.h"

#include "app/app_config.h"

UserData::UserData() {
  const AppConfig& c = AppConfig::Get();
  appVersion = c.appVersion;
  apiServerUrl = c.apiServerUrl;
  imageServerurl = c.imageServerurl;
  infoServerUrl = c.infoServerUrl;
}

// Fields are listed by hand, so a new field keeps its old value across a reset unless it is added
// here.
void UserData::ResetUserdata() {
  sessionId = 0;
  userId.clear();
  userNic.clear();
  userImg.reset();
  userImgLink.clear();
  idType.clear();
  authCode.clear();
  refCode.clear();

  cashAmt = 0;
  chocoAmt = 0;
  coconut = 0;
  coconutYn.clear();
  coconutLink.clear();
  vipLevel = 0;
  vipPoint = 0;
  vipLevelName.clear();
  prevVipPoint = 0;
  nextVipPoint = 0;

  siteCode = 1;
  gameCode = "C03";
  gameCategory.clear();
  // The version's initial value comes from the configuration, not from the class, so it is read
  // again.
  appVersion = AppConfig::Get().appVersion;
  serverAppVersion.clear();

  friendYn.clear();

  ladderAddr.clear();
  ladderPort = 0;
  frdMaxCnt = 0;
  msgMaxCnt = 0;
  isLinkFB = false;
  isLinkGOO = false;

  ramAmt = 0;
  ramEngMsg.clear();
  ramNatMsg.clear();
  startCointAmt = 0;
  getCoinAmt = 0;
  isFirstWv = false;
}
