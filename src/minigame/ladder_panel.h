#pragma once
// The ladder mini-game's objects in the lobby: the lobby's mini-game button and the panel.
#include "engine/engine.h"

void RegisterLadderTemplates(eng::Engine& e);
void BuildLadderPanel(eng::GameObject& canvas);
