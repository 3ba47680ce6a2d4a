/*
 * Registers a hand's handlers by passing the same table to the start, deal, bet and submission
 * registrars in turn.
 */
#include "table/handlers/hand_handlers.h"

#include "table/handlers/bets.h"
#include "table/handlers/hand_deals.h"
#include "table/handlers/hand_start.h"
#include "table/handlers/submissions.h"

void RegisterHandHandlers(NetHandlers& handlers) {
  RegisterHandStartHandlers(handlers);
  RegisterHandDealHandlers(handlers);
  RegisterBetHandlers(handlers);
  RegisterSubmissionHandlers(handlers);
}
