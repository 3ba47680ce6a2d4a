#pragma once
// A call that moves money or changes records and ended without saying what became of it (no
// answer, no readable code) may or may not have been carried out: nothing may claim success
// and nothing may repeat it. The player is told, and the balance is read again so that the
// screen shows the truth.
#include <functional>
#include <string>

#include "engine/object.h"

// Shows the call's own failure text (element `failureElement` of sheet S02; "": the
// connection text) and reads the chip balance again; `showBalance` runs once it is in, unless
// `owner` has gone. Both run on `owner`'s and the services' objects; nothing waits for them.
void SayOutcomeUnknown(eng::Component& owner, const std::string& failureElement = "",
                       std::function<void()> showBalance = nullptr);
