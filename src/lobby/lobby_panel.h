#pragma once
// The lobby controller's part of the lobby scene: the top bar, the stake list, the table-size
// panel, the invitation pop-up and the duplicate-log-in dialog.
#include "engine/engine.h"

void RegisterLobbyTemplates(eng::Engine& e);
void BuildLobbyManagerPanel(eng::GameObject& canvas);
