/*
 * Fills one recycled row of the stake list from the NetworkManager's parallel channel lists and
 * handles a tap on it. ScrollCellIndex remembers which stake the row now shows, and
 * OnClickEnterChannel uses that index later, so the two depend on the same _stakeIdx. Both need
 * the lobby manager that OnEnable looks up and do nothing useful without it.
 */
#include "lobby/stake_info.h"

#include "app/composite_format.h"
#include "app/scroll_message.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "lobby/lobby_manager.h"
#include "net/network_manager.h"

int StakeInfo::CoinOfRow(int row) {
  if (row < 2) return 0;
  return row < 4 ? 1 : 2;
}

void StakeInfo::OnEnable() {
  if (eng::GameObject* o = engine().Find("LobbyManager"))
    lobbyManager = o->GetComponent<LobbyManager>();
}

void StakeInfo::ScrollCellIndex(int _idx) {
  _stakeIdx = _idx;
  const NetworkManager* nm = NetworkManager::Instance();
  LobbyManager* lobby = lobbyManager.get();
  // The index is already stored here, but a row outside the list leaves the widgets as they were.
  if (!lobby || _idx < 0 || static_cast<size_t>(_idx) >= nm->channelStake.size()) return;
  const auto i = static_cast<size_t>(_idx);
  const double minCash = nm->channelMinCashAmt[i];
  const double maxCash = nm->channelMaxCashamt[i];
  if (stakeText) stakeText->text = lobby->Short(nm->channelStake[i]);
  // A maximum of 0 or less means no upper limit, so only the minimum is shown.
  if (minMaxTxt)
    minMaxTxt->text = maxCash > 0 ? CompositeFormat("Min. {0} ~ Max. {1}",
                                                    {lobby->Short(minCash), lobby->Short(maxCash)})
                                  : "Min. " + lobby->Short(minCash);
  // Only too much cash disables the button; a player below the minimum can still tap and gets the
  // message from OnClickEnterChannel.
  if (button) button->interactable = maxCash <= 0 || UserData::Instance()->cashAmt <= maxCash;
  if (coinIcon) coinIcon->sprite = coinSprites[static_cast<size_t>(CoinOfRow(_idx))];
  if (rpTag) rpTag->SetActive(nm->channelRPBonus[i]);
}

void StakeInfo::OnClickEnterChannel() {
  SoundManager::Instance()->CommonClickFX();
  LobbyManager* lobby = lobbyManager.get();
  const NetworkManager* nm = NetworkManager::Instance();
  if (!lobby || _stakeIdx < 0 || static_cast<size_t>(_stakeIdx) >= nm->channelMinCashAmt.size())
    return;
  if (UserData::Instance()->cashAmt < nm->channelMinCashAmt[static_cast<size_t>(_stakeIdx)]) {
    lobby->StartCoroutine(ScrollMessage::Instance()->ScrollMsg("S02", "58", {}));
    return;
  }
  lobby->ChooseStake(_stakeIdx);
}
