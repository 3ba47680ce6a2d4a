/*
 * Fills the recycled rows of the referral window's two lists. A row finds the FriendRC component
 * when it is enabled, then copies the entry at its index from that component's parallel vectors.
 * Pressing a player row hands his id back to FriendRC, which loads his steps for the second list.
 */
#include <functional>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "net/network_manager.h"
#include "social/friend_rc.h"
#include "social/friend_rc_rows.h"

namespace {

FriendRC* FindFriendRC(eng::Engine& e) {
  eng::GameObject* o = e.Find("FriendRC");
  return o ? o->GetComponent<FriendRC>() : nullptr;
}

}  // namespace

void FrdRCInfo::OnEnable() {
  friendRC = FindFriendRC(engine());
}

void FrdRCInfo::ScrollCellIndex(int _idx) {
  // A recycled row still carries the listener of its former entry, so it is dropped first, even
  // when the new index turns out to be invalid.
  if (button) button->onClick.RemoveAllListeners();
  const FriendRC* rc = friendRC.get();
  if (!rc || _idx < 0) return;
  const auto i = static_cast<size_t>(_idx);
  if (i >= rc->frdSessionId.size() || i >= rc->frdUserNic.size() || i >= rc->frdUserImg.size())
    return;
  frdSessionId = rc->frdSessionId[i];
  eng::Ref<FrdRCInfo> self(this);
  if (button)
    button->onClick.AddListener([self] {
      if (self) self->OnClickRow();
    });
  if (frdUserNic) frdUserNic->text = rc->frdUserNic[i];
  eng::Ref<eng::Image> picture = frdUserImg;
  std::function<void(eng::SpritePtr)> show = [picture](eng::SpritePtr sprite) {
    if (picture) picture->sprite = std::move(sprite);
  };
  StartCoroutine(NetworkManager::Instance()->RequestImgData(
      NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, rc->frdUserImg[i]),
      std::move(show), ""));
}

void FrdRCInfo::OnClickRow() {
  SoundManager::Instance()->CommonClickFX();
  // Runs on the window's component, so the request does not hang on a row that may be recycled
  // meanwhile.
  if (FriendRC* rc = friendRC.get()) rc->StartCoroutine(rc->frdRCMissionLsit(frdSessionId));
}

void NoteInfo::OnEnable() {
  friendRC = FindFriendRC(engine());
}

void NoteInfo::ScrollCellIndex(int _idx) {
  const FriendRC* rc = friendRC.get();
  if (!rc || _idx < 0) return;
  const auto i = static_cast<size_t>(_idx);
  if (i >= rc->misNo.size() || i >= rc->chocoAmt.size() || i >= rc->status.size()) return;
  LanguageManager* language = LanguageManager::Instance();
  if (winText) winText->text = language->LocalLanguage("S02", "98", {rc->misNo[i]});
  if (rpText && rc->common) rpText->text = rc->common->NumberonPoint(rc->chocoAmt[i], true);
  if (statusText) {
    // Only "N" means not reached: it gives text 100 in grey, while "Y" or another value gives text
    // 99 in yellow.
    const bool reached = rc->status[i] != "N";
    statusText->text = language->LocalLanguage("S02", reached ? "99" : "100");
    statusText->color = reached ? eng::Color{1, 0.92f, 0.016f, 1} : eng::Color{0.5f, 0.5f, 0.5f, 1};
    statusText->gameObject()->SetActive(true);
  }
}
