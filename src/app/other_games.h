#pragma once
// The lobby's page of the maker's other games: a confirm panel before leaving for a store
// page, and the store pages of Skelvane, Orlimbe and this game.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/widgets.h"

class OtherGames : public eng::Component {
 public:
  eng::Ref<eng::GameObject> checkConfirmPanel;
  eng::Ref<eng::Text> confirmTitle;
  eng::Ref<eng::Text> confirmScript;
  eng::Ref<eng::Button> yesBt;
  eng::Ref<eng::Button> noBt;

  // "Limbe" or "Skel": the confirm panel, whose yes button opens that game's store page.
  void OnClickOtherGames(const std::string& type);
  void OnClickSkelPoker();
  void OnClickLimbe();
  void OnClickZembrin();

 private:
  // On Android the store app by package id, on iOS the app store by store id, elsewhere
  // the store's web page by package id.
  void OpenStorePage(const std::string& packageId, const std::string& iosStoreId);
};
