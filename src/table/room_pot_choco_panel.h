#pragma once
#include "engine/object.h"

// The room-pot mission, the choco table and the reward chip of the table screen, laid out on
// the table controller's object.
void BuildRoomPotChocoPanel(eng::GameObject& canvas);
