/*
 * Fills one list row from the parallel lists of Ranking. The same row object can serve one index
 * after another, so ScrollCellIndex first drops the old click listener and then rewrites or hides
 * what the previous index left.
 */
#include "info/ranking_info.h"

#include <string>

#include "app/sound_manager.h"
#include "engine/engine.h"
#include "info/ranking_popup.h"

void RankInfo::OnEnable() {
  if (eng::GameObject* o = engine().Find("Ranking")) ranking = o->GetComponent<Ranking>();
}

void RankInfo::ScrollCellIndex(int _idx) {
  if (rnkUserNicBt) rnkUserNicBt->onClick.RemoveAllListeners();
  Ranking* owner = ranking.get();
  const bool held = owner && _idx >= 0 && static_cast<size_t>(_idx) < owner->RowCount();
  if (rowContent) rowContent->SetActive(held);
  if (!held) return;
  const auto i = static_cast<size_t>(_idx);

  const std::string pictureName = std::to_string(owner->rankSessionId[i]);
  // A picture already showing under this name is kept; otherwise defaultImage stands in until a
  // later refresh finds the download.
  if (rnkUserImg && rnkUserImg->spriteName() != pictureName) {
    eng::SpritePtr picture = owner->DownloadedPicture(pictureName);
    rnkUserImg->sprite = picture ? picture : owner->defaultImage;
  }

  const std::string nick = owner->rankUserNic[i];
  if (rnkUserNicTxt) rnkUserNicTxt->text = nick;
  if (rnkUserAmtTxt) rnkUserAmtTxt->text = owner->Short(owner->rankWinAmt[i]);

  const int32_t rank = owner->rankNum[i];
  const bool medal = rank >= 1 && rank <= 3;
  if (rnkImg) {
    rnkImg->gameObject()->SetActive(medal);
    if (medal) rnkImg->sprite = rnkImgArray[static_cast<size_t>(rank - 1)];
  }
  if (rnkNumTxt) {
    rnkNumTxt->gameObject()->SetActive(!medal);
    rnkNumTxt->text = rank == 0 ? "-" : std::to_string(rank);
  }

  if (rnkUserNicBt) {
    // The tap comes after this call has returned, so the listener keeps its own copy of nick and a
    // Ref to the list.
    eng::Ref<Ranking> list(owner);
    rnkUserNicBt->onClick.AddListener([list, nick] {
      SoundManager::Instance()->CommonClickFX();
      if (list) list->OpenProfile(nick);
    });
  }
}
