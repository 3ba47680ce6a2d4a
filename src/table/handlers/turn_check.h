#pragma once
// The turn hand-over: after a bet, a stage or a room entry has changed the table, the bet bar,
// the local player's turn flag and the turn timer follow whose turn it now is.
#include <cstdint>
#include <optional>

#include "engine/task.h"

// One step, then one more frame. Does nothing while a stage change is being applied (the stage
// handler starts it again when it ends).
eng::Task TurnCheck();
// Starts TurnCheck on the network manager without waiting for it.
void StartTurnCheck();

// A turn lasts this long on the server.
constexpr double kTurnSeconds = 8.5;
// The seconds left of a turn that began at `betStartTime` when the server sent `betCurTime`
// (both server milliseconds); none when no timer is to run.
std::optional<float> TurnTimeLeft(int64_t betStartTime, int64_t betCurTime);
