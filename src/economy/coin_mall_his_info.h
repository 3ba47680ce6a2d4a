/*
 * Declares the row component that a recycling list fills by index, with its text references set by
 * the row template.
 */
#pragma once
// One row of the coin mall's exchange history.
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/widgets.h"

class CoinMall;

class RPHisInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<eng::Text> dateText;
  eng::Ref<eng::Text> coinRpText;
  eng::Ref<eng::Text> itemText;
  eng::Ref<eng::Text> statusText;
  eng::Ref<CoinMall> coinMall;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;

 private:
  // Searches the scene only while coinMall is empty.
  void FindOwner();
};
