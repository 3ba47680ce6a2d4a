/*
 * Ties a row's widgets to the index under which InviteUser keeps that friend's data.
 */
#pragma once
// One visible row of the table's invitation window.
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/widgets.h"

class InviteUser;

class InviteUserInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<InviteUser> inviteUser;
  eng::Ref<eng::Text> userNicTxt;
  eng::Ref<eng::Text> userCashAmtTxt;
  eng::Ref<eng::Toggle> toggle;
  // Stays -1 until the list assigns an index.
  int idx = -1;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;
};
