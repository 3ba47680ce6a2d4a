#pragma once
// Deployment settings of the client: host addresses, application ids and store ids.
// Filled once at start (the runner reads them from its settings file) before any service
// reads them; they do not change while the app runs.
#include <string>

struct AppConfig {
  std::string appVersion = "1.0.12";
  // Base addresses, without a trailing "/" (request paths begin with "/").
  std::string apiServerUrl = "https://api.invalid";
  std::string imageServerurl = "https://image.invalid";
  std::string infoServerUrl = "https://info.invalid";
  std::string payHost = "https://pay.invalid";
  std::string webSite = "https://www.invalid";
  std::string supportFormUrl = "https://support.invalid";
  // Outside services.
  std::string facebookAppId;
  std::string googleWebClientId;
  std::string pushSendUrl = "https://push.invalid/send";
  // The rewarded-advert unit of the free-chips panel.
  std::string rewardedAdUnitId;
  // Store pages.
  std::string androidPackageId = "com.Velmora.Zembrin";
  std::string iosStoreId;
  // Store page addresses, followed by a package id (Android store app, store web page) or
  // by a store id (iOS app store).
  std::string androidStoreAddress = "market://details?id=";
  std::string iosStoreAddress = "https://apps.apple.com/app/id";
  std::string webStoreAddress = "https://play.google.com/store/apps/details?id=";
  // The maker's other games.
  std::string skelvanePackageId = "com.Velmora.Skelvane";
  std::string skelvaneIosStoreId;
  std::string orlimbePackageId = "com.Velmora.Orlimbe";
  std::string orlimbeIosStoreId;
  // Platform code override ("" = decided at start).
  std::string platformCode;
  // Width of the display the client sets up at start; the height follows at 16:9.
  int screenWidth = 1280;

  static AppConfig& Get();
};
