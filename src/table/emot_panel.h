#pragma once
// The table's emoticon picker with its 48 emoticon templates.
#include "engine/engine.h"

void RegisterEmotTemplates(eng::Engine& e);
void BuildEmotPanel(eng::GameObject& canvas);
