#pragma once
// The lobby's message box: its button with the notice icon, the list panel and the reading
// and writing view.
#include "engine/engine.h"

void RegisterMessageTemplates(eng::Engine& e);
void BuildMessagePanel(eng::GameObject& canvas);
