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
  // Store pages.
  std::string androidPackageId = "com.zembrin.domino";
  std::string iosStoreId;
  // Platform code override ("" = decided at start).
  std::string platformCode;

  static AppConfig& Get();
};
