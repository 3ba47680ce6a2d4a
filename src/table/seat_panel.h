#pragma once
// The seat widgets of the table screen and the seat view's object "SeatView".
#include "engine/engine.h"

class GameManager;
class PlayerData;

// The widgets of one seat object beyond its picture, bet bubble and sit mark, with the
// seat's taps (picture: profile; tiles: arrange; emoticon button: bound when shown).
void BuildSeatWidgets(eng::GameObject& seatGo, PlayerData& seat);
// The seat view's links and the picture frames of the VIP levels.
void BuildSeatViewPanel(eng::GameObject& canvas);
