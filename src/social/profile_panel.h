#pragma once
// The profile pop-up with its picture chooser, and the lobby's own-profile button.
#include "engine/engine.h"

void BuildProfilePanel(eng::GameObject& canvas);
