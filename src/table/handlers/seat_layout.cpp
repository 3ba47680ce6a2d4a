/*
 * Carries the occupied seats over a change of seating. TakeSnapshot copies them out before the
 * seats are overwritten, and WriteEntry puts one entry into whichever seat the caller picks. The
 * other functions count players and switch on tile backs and the waiting note; nothing is
 * remembered between calls.
 */
#include "table/handlers/seat_layout.h"

#include "app/language_manager.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "table/game_manager.h"
#include "table/player_data.h"

namespace seatlayout {

std::vector<KeptSeat> TakeSnapshot(const GameManager& gm) {
  std::vector<KeptSeat> kept;
  for (int i = 0; i < static_cast<int>(gm.chairPlayers.size()); ++i) {
    const PlayerData* seat = gm.Seat(i);
    if (!seat || seat->sessionId <= 0) continue;
    // The values follow the field order of KeptSeat, so a field added or moved there must be
    // matched here. The display index is not kept, only the server seat in playerIndex.
    kept.push_back({seat->playerIndex, seat->playerType, seat->sessionId, seat->userNic,
                    seat->userImg ? seat->userImg->sprite : nullptr, seat->cashAmt, seat->vipLevel,
                    seat->isUser, seat->playerBetStatus, seat->playerStageBetAmt});
  }
  return kept;
}

void WriteEntry(PlayerData& seat, const KeptSeat& entry, bool withPicture) {
  seat.playerIndex = entry.playerIndex;
  seat.playerType = entry.playerType;
  seat.sessionId = entry.sessionId;
  seat.userNic = entry.userNic;
  // An entry taken from a seat without an image holds a null picture, and writing it clears the
  // sprite.
  if (withPicture && seat.userImg) seat.userImg->sprite = entry.picture;
  seat.cashAmt = entry.cashAmt;
  seat.vipLevel = entry.vipLevel;
  seat.isUser = entry.isUser;
  seat.playerBetStatus = entry.playerBetStatus;
  seat.playerStageBetAmt = entry.playerStageBetAmt;
}

int OccupiedSeats(const GameManager& gm) {
  int n = 0;
  for (int i = 0; i < static_cast<int>(gm.chairPlayers.size()); ++i)
    if (const PlayerData* seat = gm.Seat(i); seat && seat->sessionId > 0) ++n;
  return n;
}

void ShowTileBacks(PlayerData& seat, int count) {
  eng::GameObject* backs = seat.CardBackGo.get();
  if (!backs) return;
  backs->SetActive(true);
  // Backs past `count` are left as they were, so a lower count does not hide any.
  for (int k = 0; k < count; ++k)
    if (eng::GameObject* back = backs->GetChild(k)) back->SetActive(true);
}

namespace {
void ShowNote(eng::GameObject* note, const std::string& text) {
  if (!note) return;
  if (auto* label = note->GetComponentInChildren<eng::Text>(true)) label->text = text;
  note->SetActive(true);
}
}  // namespace

void ShowWaitingNote(GameManager& gm, int players) {
  LanguageManager* lang = LanguageManager::Instance();
  // The two notes are separate objects, and showing one does not hide the other.
  if (players >= 3)
    ShowNote(gm.waitNotiTxt.get(), lang->LocalLanguage("S03", "11"));
  else
    ShowNote(gm.waitNotiTxt4NonePlayer.get(), lang->LocalLanguage("S03", "10"));
}

}  // namespace seatlayout
