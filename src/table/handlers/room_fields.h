#pragma once
// The room and turn fields that the room entry, the sit-down, the deals and the table rebuild
// read alike from their answers, the room's stake shown, and the local player's entry of a
// player list.
#include <nlohmann/json.hpp>

class GameManager;

namespace tablehandler {

// The room: number, seats, stake, secrecy, password, room pot and stage.
void ReadRoom(GameManager& gm, const nlohmann::json& p);
// Whose turn it is and when it began by the server's clock.
void ReadTurn(GameManager& gm, const nlohmann::json& p);
// The stake's label and the table picture of its stake.
void ShowStake(GameManager& gm);
// The local player's entry of a player list, or none.
const nlohmann::json* MyEntry(const nlohmann::json& players);

}  // namespace tablehandler
