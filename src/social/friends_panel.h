#pragma once
// The lobby's friend list panel and its opening button.
#include "engine/engine.h"

void RegisterFriendsTemplates(eng::Engine& e);
void BuildFriendsPanel(eng::GameObject& canvas);
