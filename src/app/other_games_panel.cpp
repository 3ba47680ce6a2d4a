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

  Button(*root, "limbeBt", [self] { self->OnClickOtherGames("Limbe"); });
  Button(*root, "skelBt", [self] { self->OnClickOtherGames("Skel"); });
  Button(*root, "zembrinBt", [self] { self->OnClickZembrin(); });
  Button(*root, "otherGamesCloseBt", [page] {
    if (page) page->SetActive(false);
  });

  eng::GameObject* confirm = Child(*root, "checkConfirmPanel", false);
  g->checkConfirmPanel = confirm;
  g->confirmTitle = Label(*confirm, "confirmTitle");
  g->confirmScript = Label(*confirm, "confirmScript");
  g->yesBt = LabelledButton(*confirm, "yesBt", "yesBtText");
  eng::Ref<eng::GameObject> confirmRef(confirm);
  g->noBt = LabelledButton(*confirm, "noBt", "noBtText", [confirmRef] {
    if (confirmRef) confirmRef->SetActive(false);
  });
}

void OpenOtherGamesPanel(eng::Engine& e) {
  if (auto* g = FindInActiveScene<OtherGames>(e)) g->gameObject()->SetActive(true);
}
