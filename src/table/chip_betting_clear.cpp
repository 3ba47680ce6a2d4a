/*
 * Clears the pot animator before the bet chips, skipping whichever has no instance.
 */
#include "table/chip_betting_clear.h"

#include "table/chip_betting.h"
#include "table/pot_animator.h"

void ChipsTableClear::AllClear() {
  if (PotAnimator* pots = PotAnimator::instance.get()) pots->AllClear();
  if (ChipBetting* chips = ChipBetting::instance.get()) chips->AllClear();
}
