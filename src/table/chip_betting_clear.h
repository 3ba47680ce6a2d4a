#pragma once
// What the table's reset clears of the chips: the pot show and payout first, then the bet
// chips. It sits beside the bet chips and reaches both through their instances.
#include "engine/object.h"
#include "table/table_links.h"

class ChipsTableClear : public eng::Component, public TableChips {
 public:
  void AllClear() override;
};
