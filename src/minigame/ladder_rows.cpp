/*
 * Fills the rows of the history and ranking lists and plays the sound of a ladder crossing.
 * ScrollCellIndex gets the index of the entry a row now stands for and copies that entry from
 * LadderGame's parallel vectors into the row's widgets. The same row can be given another entry
 * later, so a call has to overwrite whatever the earlier entry left, including a picture that is
 * still loading.
 */
#include "minigame/ladder_rows.h"

#include "app/common_function.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "minigame/ladder_game.h"
#include "net/network_manager.h"

namespace {

// The templates build rows without a link to the game, so it is looked up by name. The result is
// null when the object or its component is missing.
LadderGame* FindLadderGame(eng::Engine& e) {
  eng::GameObject* o = e.Find("MiniGame");
  return o ? o->GetComponent<LadderGame>() : nullptr;
}

constexpr eng::Color kBlack{0, 0, 0, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

}  // namespace

void MGHistoryInfo::OnEnable() {
  ladderGame = FindLadderGame(engine());
}

void MGHistoryInfo::ScrollCellIndex(int idx) {
  // Rows made while the panel opens are shown before their own activation has run.
  if (!ladderGame) ladderGame = FindLadderGame(engine());
  const LadderGame* g = ladderGame.get();
  if (!g || idx < 0) return;
  const auto i = static_cast<size_t>(idx);
  // An index past either vector leaves the row as it was.
  if (i >= g->mgGameNo.size() || i >= g->mgWinGroup.size()) return;
  if (hisText) hisText->text = std::to_string(g->mgGameNo[i]);
  if (!winGroup) return;
  const bool left = g->mgWinGroup[i] == "L";
  winGroup->sprite = sprites[left ? 0 : 1];
  // The left side's picture is the right side's, mirrored.
  winGroup->gameObject()->rect().setLocalEulerAngles({0, left ? 180.0f : 0.0f, 0});
}

void MGRankingInfo::OnEnable() {
  ladderGame = FindLadderGame(engine());
}

void MGRankingInfo::ScrollCellIndex(int idx) {
  if (!ladderGame) ladderGame = FindLadderGame(engine());
  const LadderGame* g = ladderGame.get();
  if (!g || idx < 0) return;
  const auto i = static_cast<size_t>(idx);
  // All four vectors are read at i below, so each is checked before anything in the row changes.
  if (i >= g->mgRanking.size() || i >= g->mgUserNic.size() || i >= g->mgUserAmt.size() ||
      i >= g->mgUserImgLink.size())
    return;
  const int32_t rank = g->mgRanking[i];
  const bool podium = rank >= 1 && rank <= 3;
  if (rankIcon) {
    // Switched off as well as on, since the row may have shown a podium rank before. Rank 3 takes
    // slot 2 in black text; rank 4 hides the icon and turns the text white.
    rankIcon->gameObject()->SetActive(podium);
    if (podium) rankIcon->sprite = rnakSprite[static_cast<size_t>(rank - 1)];
  }
  if (rankText) rankText->color = podium ? kBlack : kWhite;

  StopCoroutine(pictureCor_);
  // The callback keeps this number and compares it with shown_. If the row moves on from 5 to 6, a
  // picture that still arrives for 5 is dropped.
  const uint64_t serial = ++shown_;
  // Set before any request, so the earlier entry's picture does not stay beside the new name while
  // loading, or when there is nothing to load.
  if (profile) profile->sprite = g->defaultImage;

  if (rankText) rankText->text = std::to_string(rank);
  if (nickText) nickText->text = g->mgUserNic[i];
  if (cashText) cashText->text = g->Short(g->mgUserAmt[i]);

  const std::string url =
      NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, g->mgUserImgLink[i]);
  if (url.empty()) return;
  eng::Ref<MGRankingInfo> self(this);
  pictureCor_ = StartCoroutine(NetworkManager::Instance()->RequestImgData(
      url,
      [self, serial](eng::SpritePtr picture) {
        if (self && self->shown_ == serial && self->profile && picture)
          self->profile->sprite = std::move(picture);
      },
      ""));
}

void CrossSound::OnEnable() {
  common = CommonFunction::Instance();
}

void CrossSound::LadderAnimeCrossSound() {
  SoundManager::Instance()->StartClip("Lobby/MiniGame/fx_cross", false, 1);
}
