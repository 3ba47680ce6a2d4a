#pragma once
// The gift box of a scene: the opening button with its notice icon, and the box panel with
// its list, claim-all button and empty text.
#include "engine/engine.h"

void RegisterGiftBoxTemplates(eng::Engine& e);
void BuildGiftBoxPanel(eng::GameObject& canvas);
