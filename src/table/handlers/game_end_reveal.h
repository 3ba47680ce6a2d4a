#pragma once
// The result's hands on the seats: cash after the hand, rank, choco reward, the tiles face up
// in their submitted order, and the pair values or the rank badge.
#include <nlohmann/json.hpp>

class GameManager;

// `players` is the result's `player` list; seats without an entry keep their hand.
void RevealHands(GameManager& gm, const nlohmann::json& players);
