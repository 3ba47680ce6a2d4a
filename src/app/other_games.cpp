/*
 * Asks the player to confirm a visit to another game's store page and then opens it.
 * OnClickOtherGames fills the confirmation panel and binds the yes button to the chosen game; that
 * game's handler passes its configured ids to OpenStorePage, which picks the address by the
 * session's platform code.
 */
#include "app/other_games.h"

#include "app/app_config.h"
#include "app/language_manager.h"
#include "app/user_data.h"
#include "engine/engine.h"

namespace {
eng::Text* firstLabel(const eng::Ref<eng::Button>& b) {
  return b ? b->gameObject()->GetComponentInChildren<eng::Text>(true) : nullptr;
}
}  // namespace

void OtherGames::OnClickOtherGames(const std::string& type) {
  LanguageManager* lang = LanguageManager::Instance();
  const bool ios = UserData::Instance()->pltCode == "IOS";
  if (checkConfirmPanel) checkConfirmPanel->SetActive(true);
  if (confirmTitle) confirmTitle->text = lang->LocalLanguage("S02", "147");
  if (confirmScript) confirmScript->text = lang->LocalLanguage("S02", "148");
  if (eng::Text* yes = firstLabel(yesBt))
    yes->text = lang->LocalLanguage("S02", "149", {ios ? "App Store" : "Google Play"});
  if (eng::Text* no = firstLabel(noBt)) no->text = lang->LocalLanguage("S02", "150");
  if (!yesBt || (type != "Limbe" && type != "Skel")) return;  // the earlier action stays
  // Listeners add up, so without this a second choice would leave the first one bound and a single
  // click would open both pages.
  yesBt->onClick.RemoveAllListeners();
  // The listener can outlive this component, so it holds a Ref and checks it before the call.
  eng::Ref<OtherGames> self(this);
  if (type == "Limbe")
    yesBt->onClick.AddListener([self] {
      if (self) self->OnClickLimbe();
    });
  else
    yesBt->onClick.AddListener([self] {
      if (self) self->OnClickSkelPoker();
    });
}

void OtherGames::OnClickSkelPoker() {
  const AppConfig& c = AppConfig::Get();
  OpenStorePage(c.skelvanePackageId, c.skelvaneIosStoreId);
}

void OtherGames::OnClickLimbe() {
  const AppConfig& c = AppConfig::Get();
  OpenStorePage(c.orlimbePackageId, c.orlimbeIosStoreId);
}

// Uses the unprefixed package and store ids of the configuration; the confirmation panel above
// does not lead here.
void OtherGames::OnClickZembrin() {
  const AppConfig& c = AppConfig::Get();
  OpenStorePage(c.androidPackageId, c.iosStoreId);
}

void OtherGames::OpenStorePage(const std::string& packageId, const std::string& iosStoreId) {
  const AppConfig& c = AppConfig::Get();
  const std::string& platform = UserData::Instance()->pltCode;
  eng::DeviceServices& device = engine().device();
  if (platform == "AND") {
    device.OpenStorePage(c.androidStoreAddress + packageId);
  } else if (platform == "IOS") {
    // Without a store id there is no page to open.
    if (!iosStoreId.empty()) device.OpenStorePage(c.iosStoreAddress + iosStoreId);
  } else {
    // Any platform code other than \"AND\" or \"IOS\" lands here and opens the web store by
    // package id.
    device.OpenURL(c.webStoreAddress + packageId);
  }
}
