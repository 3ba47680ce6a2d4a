/*
 * Creates the ranking's objects and wires them into the fields that Ranking and RankInfo work
 * with. BuildRankingPanel registers BuildRankRow as the row template, then makes the button, the
 * pop-up and the list, which refers to the template by name.
 */
#include "info/ranking_panel.h"

#include <string>

#include "app/panel_parts.h"
#include "engine/recycling_list.h"
#include "info/ranking_info.h"
#include "info/ranking_popup.h"

using panel::Child;
using panel::Label;

namespace {

constexpr const char* kRankRow = "Prefabs/Lobby/RankInfo";

void BuildRankRow(eng::GameObject& root) {
  root.rect().sizeDelta = {900, 100};
  auto* row = root.AddComponent<RankInfo>();
  // The visible parts hang below this child, not the root, so RankInfo can hide an unused row
  // while its own object stays active.
  eng::GameObject* content = Child(root, "rankContent");
  row->rowContent = content;
  row->rnkNumTxt = Label(*content, "rnkNumTxt");
  row->rnkImg = panel::Picture(*content, "rnkImg");
  // Slot 0 gets medal_01 for rank 1, matching the rank - 1 index in RankInfo.
  for (size_t i = 0; i < row->rnkImgArray.size(); ++i)
    row->rnkImgArray[i] = eng::MakeSprite("Image/Ranking/medal_0" + std::to_string(i + 1), 64, 64);
  row->rnkUserImg = panel::Picture(*content, "rnkUserImg");
  row->rnkUserNicTxt = panel::PlainLabel(*content, "rnkUserNicTxt");
  row->rnkUserNicBt = row->rnkUserNicTxt->gameObject()->AddComponent<eng::Button>();
  row->rnkUserAmtTxt = Label(*content, "rnkUserAmtTxt");
}

}  // namespace

void BuildRankingPanel(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  // Building the panel again reuses the template registered the first time.
  if (!e.prefabs().Has(kRankRow)) e.prefabs().Register(kRankRow, BuildRankRow);

  eng::GameObject* root = Child(canvas, "Ranking");
  auto* ranking = root->AddComponent<Ranking>();
  eng::Ref<Ranking> self(ranking);
  ranking->defaultImage = eng::MakeSprite("Image/Ranking/defaultImage", 128, 128);
  panel::Button(*root, "rankingBt", [self] {
    if (self) self->OnClickRanking();
  });

  eng::GameObject* popUp = Child(*root, "rankingGo", false);
  ranking->rankingGo = popUp;
  ranking->rankEventTitle = Label(*popUp, "rankEventTitle");
  ranking->rankEventTerm = panel::PlainLabel(*popUp, "rankEventTerm");
  eng::GameObject* view = Child(*popUp, "rnkScrollObj");
  view->rect().sizeDelta = {900, 600};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->content = Child(*view, "Content");
  list->SetRowTemplate(kRankRow);
  ranking->rnkScrollObj = list;
  // Closing only hides the pop-up; the rows stay in Ranking, so OnClickRanking can show them again
  // without a request.
  eng::Ref<eng::GameObject> popUpRef(popUp);
  panel::Button(*popUp, "rankingCloseBt", [popUpRef] {
    if (popUpRef) popUpRef->SetActive(false);
  });
}
