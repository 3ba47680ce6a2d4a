// The table's two drop-down menus: the main menu bar and the shop menu.
#include "app/language_manager.h"
#include "engine/tween_values.h"
#include "net/network_manager.h"
#include "table/game_manager.h"

void GameManager::OnClickMenu() {
  if (!NetworkManager::Instance()->isInGameLoad) return;
  StartCoroutine(MenuOpen());
}

eng::Task GameManager::MenuOpen() {
  if (_isMenuAnime || !menuBar) co_return;
  _isMenuAnime = true;
  const bool opening = !_isMenuOpen;
  menuBar->SetActive(opening);
  const float x = menuBar->rect().localPosition.x + (opening ? kMenuSlide : -kMenuSlide);
  eng::Ref<GameManager> self(this);
  eng::tween::LocalMoveX(menuBar.get(), x, kMenuSeconds).OnComplete([self, opening] {
    if (!self) return;
    for (size_t i = 0; i < self->menuButton.size(); ++i) {
      eng::Button* b = self->menuButton[i].get();
      if (!b) continue;
      b->interactable = opening && (i != 1 || self->IsMySeated());
    }
    self->_isMenuOpen = opening;
  });
  co_await eng::WaitForSeconds(kMenuSeconds);
  _isMenuAnime = false;
}

void GameManager::OnClickShopMenu() {
  StartCoroutine(ShopMenuOpen());
}

eng::Task GameManager::ShopMenuOpen() {
  if (_isStoreMenuAnime || !storeMenuBar) co_return;
  _isStoreMenuAnime = true;
  LanguageManager* lang = LanguageManager::Instance();
  if (storeBtText) storeBtText->text = lang->LocalLanguage("S03", "26");
  if (chipBoxBtText) chipBoxBtText->text = lang->LocalLanguage("S03", "27");
  if (freeChipBtText) freeChipBtText->text = lang->LocalLanguage("S03", "28");
  // The bar's own state decides: the stand-up reply marks the menu open while it is shut, and
  // the flag alone would make the first tap after standing up close a closed menu.
  const bool opening = !storeMenuBar->activeSelf();
  storeMenuBar->SetActive(opening);
  if (eng::GameObject* parent = storeMenuBar->parent())
    if (eng::GameObject* shade = parent->Find("DeActive")) shade->SetActive(opening);
  eng::Ref<GameManager> self(this);
  eng::tween::ScaleTo(storeMenuBar.get(), opening ? 1.0f : 0.0f, kMenuSeconds)
      .OnComplete([self, opening] {
        if (!self) return;
        for (const auto& b : self->storeMenuButton) {
          if (!b) continue;
          if (eng::GameObject* holder = b->gameObject()->parent()) holder->SetActive(opening);
          b->interactable = opening;
        }
        self->_isStoreMenuOpen = opening;
      });
  co_await eng::WaitForSeconds(kMenuSeconds);
  _isStoreMenuAnime = false;
}
