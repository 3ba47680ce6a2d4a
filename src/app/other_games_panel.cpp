/*
 * Builds the hidden page of other games with its confirm panel, and shows it on request. The
 * builder creates the objects, binds the buttons to the page's OtherGames component and fills that
 * component's references. The opener later looks the component up in the active scene, so the page
 * must have been built there first.
 */
#include "app/other_games_panel.h"

#include "app/other_games.h"
#include "app/panel_parts.h"
#include "app/scene_find.h"

using panel::Button;
using panel::Child;
using panel::Label;
using panel::LabelledButton;

namespace {
constexpr const char* kPage = "OtherGames";
}

void BuildOtherGamesPanel(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, kPage, false);
  auto* g = root->AddComponent<OtherGames>();
  eng::Ref<OtherGames> self(g);
  eng::Ref<eng::GameObject> page(root);

  // The page's title and the games' captions come from the language table.
  panel::Caption(*root, "otherGamesTitle", "S02", "147");
  auto caption = [](eng::Button* b, const std::string& name, const char* element) {
    panel::Caption(*b->gameObject(), name, "S02", element);
  };
  caption(Button(*root, "limbeBt", [self] { self->OnClickOtherGames("Limbe"); }), "limbeText",
          "135");
  caption(Button(*root, "skelBt", [self] { self->OnClickOtherGames("Skel"); }), "skelText", "136");
  caption(Button(*root, "zembrinBt", [self] { self->OnClickZembrin(); }), "zembrinText", "215");
  Button(*root, "otherGamesCloseBt", [page] {
    if (page) page->SetActive(false);
  });

  eng::GameObject* confirm = Child(*root, "checkConfirmPanel", false);
  g->checkConfirmPanel = confirm;
  g->confirmTitle = Label(*confirm, "confirmTitle");
  g->confirmScript = Label(*confirm, "confirmScript");
  // The yes button gets no binding here, since its target depends on the game chosen; noBt hides
  // the confirm panel and leaves the page open.
  g->yesBt = LabelledButton(*confirm, "yesBt", "yesBtText");
  eng::Ref<eng::GameObject> confirmRef(confirm);
  g->noBt = LabelledButton(*confirm, "noBt", "noBtText", [confirmRef] {
    if (confirmRef) confirmRef->SetActive(false);
  });
}

void OpenOtherGamesPanel(eng::Engine& e) {
  // The lookup includes inactive objects, so the page is found while hidden; without a page
  // nothing happens.
  if (auto* g = FindInActiveScene<OtherGames>(e)) g->gameObject()->SetActive(true);
}
