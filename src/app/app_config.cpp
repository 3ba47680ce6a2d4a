/*
 * Keeps the single settings object, built on the first Get call.
 */
#include "app/app_config.h"

AppConfig& AppConfig::Get() {
  static AppConfig config;
  return config;
}
