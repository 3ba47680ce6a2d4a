#pragma once
// The form of the score registration: the local player's result of one hand.
#include <cstdint>

#include "net/www_form.h"

class PlayerData;
class UserData;

WWWForm ScoreRegForm(const UserData& user, int32_t stake, const PlayerData& me);
