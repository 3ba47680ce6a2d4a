#pragma once
// The lobby's referral window with its lists, dialogs and the flying coin.
#include "engine/engine.h"

void RegisterFriendRCTemplates(eng::Engine& e);
void BuildFriendRCPanel(eng::GameObject& canvas);
