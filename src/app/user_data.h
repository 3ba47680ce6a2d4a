#pragma once
// The one record of the signed-in player's session. Fields are written directly by the
// screens and services that own each value.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/singleton.h"
#include "engine/sprite.h"

class UserData : public Singleton<UserData> {
 public:
  UserData();

  // Identity and tokens
  int64_t sessionId = 0;
  std::string userId;
  std::string userNic;
  eng::SpritePtr userImg;
  std::string userImgLink;
  std::string idType;
  std::string authCode;
  std::string refCode;
  std::string pushKey;

  // Balances and VIP
  double cashAmt = 0;
  double chocoAmt = 0;
  double coconut = 0;
  std::string coconutYn;
  std::string coconutLink;
  int32_t vipLevel = 0;
  double vipPoint = 0;
  std::string vipLevelName;
  double prevVipPoint = 0;
  double nextVipPoint = 0;

  // Codes and versions
  int16_t siteCode = 1;
  std::string gameCode = "C03";
  std::string gameCategory;
  std::string pltCode;
  std::string appVersion;
  std::string serverAppVersion;

  // Switches mirrored from the stored preferences
  std::string languageType;
  std::string musicYN = "Y";
  std::string fxYN = "Y";
  std::string friendYn;

  // Server addresses and limits
  std::string apiServerUrl;
  std::string imageServerurl;
  std::string infoServerUrl;
  std::string ladderAddr;
  int32_t ladderPort = 0;
  int32_t frdMaxCnt = 0;
  int32_t msgMaxCnt = 0;
  bool isLinkFB = false;
  bool isLinkGOO = false;

  // Flags and one-shot data of the session
  bool isServerError = false;
  bool isDuplicate = false;
  bool isFirstUser = false;
  bool isLastPlayHistory = false;
  nlohmann::json lastPlayRoomNo = "";
  // Slot 0 the national text, slot 1 the English text.
  std::optional<std::array<std::string, 2>> loginScrollMessage;
  int32_t ramAmt = 0;
  std::string ramEngMsg;
  std::string ramNatMsg;
  int32_t lobbyBalloonLevel = 0;
  double startCointAmt = 0;
  double getCoinAmt = 0;
  bool isFirstCalendar = false;
  bool isFirstWv = false;
  bool isGameGuideOpen = false;

  // Sets the session's fields back to their initial values; the base addresses, the sound
  // and language switches, the platform code and the run's flags stay.
  void ResetUserdata();
};
