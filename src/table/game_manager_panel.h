#pragma once
// The table screen of the "InGame" scene: the controller object "GameManager" with both seat
// layouts, the table buttons and menus, the exit confirmation and the table's panels.
#include "engine/engine.h"

void BuildGameManagerPanel(eng::GameObject& canvas);
