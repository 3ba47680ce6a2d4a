#pragma once
// The arrangement countdown's panel on the table: its title, the seconds left and the sound
// that plays when it opens.
#include "engine/object.h"

// Fills the table controller's countdown panel (`fmGo`) in `canvas`.
void BuildCountdownPanel(eng::GameObject& canvas);
