/*
 * Fills one cell of the friends list and opens that friend's profile on a click. OnEnable looks up
 * the Friends component and the profile popup; ScrollCellIndex then needs friends to copy a row
 * into the cell, and OnClickFriend uses the session id it stored.
 */
#include "social/frd_info.h"

#include "app/loading_scene.h"
#include "app/sound_manager.h"
#include "lobby/lobby_manager.h"
#include "social/friends.h"
#include "social/profile_link.h"

void FrdInfo::OnEnable() {
  if (eng::GameObject* o = engine().Find("Friends")) friends = o->GetComponent<Friends>();
  userProfile = FindProfilePopup(engine()).component;
}

void FrdInfo::ScrollCellIndex(int _idx) {
  // Listeners go first, even before the index checks, so a reused cell does not open a friend
  // through an old handler or stack up two.
  if (button) button->onClick.RemoveAllListeners();
  const Friends* list = friends.get();
  if (!list || _idx < 0) return;
  const auto i = static_cast<size_t>(_idx);
  if (i >= list->frdSessionId.size() || i >= list->frdUserNic.size() || i >= list->gsCode.size() ||
      i >= list->roomNo.size())
    return;
  frdSessionId = list->frdSessionId[i];
  gsCode = list->gsCode[i];
  roomNo = list->roomNo[i];
  // A sprite already named after this session id is kept.
  if (frdUserImg && frdUserImg->spriteName() != std::to_string(frdSessionId)) {
    eng::SpritePtr picture = list->PictureOf(frdSessionId);
    frdUserImg->sprite = picture ? picture : _basicSprite;
  }
  if (frdUserNic) frdUserNic->text = list->frdUserNic[i];
  if (button && LoadingScene::Instance()->curSceneName == "Lobby") {
    eng::Ref<FrdInfo> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnClickFriend();
    });
  }
}

void FrdInfo::OnClickFriend() {
  if (eng::GameObject* o = engine().Find("LobbyManager"))
    if (auto* lobby = o->GetComponent<LobbyManager>())
      lobby->tmpImage = frdUserImg ? frdUserImg->sprite : nullptr;
  SoundManager::Instance()->CommonClickFX();
  auto* profile = dynamic_cast<ProfileLink*>(userProfile.get());
  if (profile) userProfile->StartCoroutine(profile->SeeUserProfile(frdSessionId, false, ""));
}
