#pragma once
#include "engine/object.h"

// The table's tip bubble, rules viewer, particle register and small widgets, built under the
// canvas after the table controller.
void BuildGameGuidePanel(eng::GameObject& canvas);
void RegisterGameGuideTemplates(eng::Engine& e);
