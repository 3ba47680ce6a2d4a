#pragma once
// The room and turn fields that the room entry, the sit-down, the deals and the table rebuild
// read alike from their answers, the room's stake shown, and the local player's entry of a
// player list.
#include <string>

#include <nlohmann/json.hpp>

class GameManager;

namespace tablehandler {

// The room: number, seats, stake, secrecy, password, room pot and stage.
void ReadRoom(GameManager& gm, const nlohmann::json& p);
// Whose turn it is and when it began by the server's clock.
void ReadTurn(GameManager& gm, const nlohmann::json& p);
// The stake's label and the table picture of its stake.
void ShowStake(GameManager& gm);
// An amount in the short form of the table's labels ("1.5K").
std::string ShortAmount(double amount);
// The room pot's gauge fills towards the pot's start amount; its amount shows once it is
// reached. A pot without a start amount counts as full once it holds anything.
void ShowRoomPotGauge(GameManager& gm);
// The local player's entry of a player list, or none.
const nlohmann::json* MyEntry(const nlohmann::json& players);

}  // namespace tablehandler
