#pragma once
// The profile pop-up with its picture chooser, and the lobby's own-profile button.
#include "engine/engine.h"

void BuildProfilePanel(eng::GameObject& canvas);
// The table's pop-up, opened from the seats: the same card without the own-profile button.
void BuildTableProfilePanel(eng::GameObject& canvas);
