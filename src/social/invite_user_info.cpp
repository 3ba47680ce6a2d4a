/*
 * Fills one recycled row of the invitation window from InviteUser's vectors.
 */
#include "social/invite_user_info.h"

#include "app/common_function.h"
#include "social/invite_user.h"

void InviteUserInfo::OnEnable() {
  if (eng::GameObject* o = engine().Find("InviteUser")) inviteUser = o->GetComponent<InviteUser>();
  // A row enabled after select-all was used starts with that choice.
  if (toggle && inviteUser) toggle->setIsOn(inviteUser->_isAllSelect);
}

void InviteUserInfo::ScrollCellIndex(int _idx) {
  // Stored before the checks, because InviteUser uses it to look up the push tokens.
  idx = _idx;
  const InviteUser* window = inviteUser.get();
  if (!window || _idx < 0) return;
  const auto i = static_cast<size_t>(_idx);
  if (i >= window->userNic.size() || i >= window->cashAmt.size()) return;
  if (userNicTxt) userNicTxt->text = window->userNic[i];
  if (userCashAmtTxt && window->common)
    userCashAmtTxt->text = window->common->NumberonPoint(window->cashAmt[i]);
}
