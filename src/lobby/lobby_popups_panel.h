#pragma once
// The lobby's hint bubbles and its coin pop-up.
#include "engine/engine.h"

void BuildLobbyPopupsPanel(eng::GameObject& canvas);
