#pragma once
// The table's invitation window and the control that opens it.
#include "engine/engine.h"

void RegisterInviteUserTemplates(eng::Engine& e);
void BuildInviteUserPanel(eng::GameObject& canvas);
