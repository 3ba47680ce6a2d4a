#pragma once
// The table's chips: bet chips, the result pots with their payout, the seats' rolling result
// amounts and the room pot's rolling amount, with the templates they are made from.
#include "engine/engine.h"
#include "engine/object.h"

inline constexpr const char* kChipTemplate = "Prefabs/InGame/Chip";
inline constexpr const char* kPotSlotTemplate = "Prefabs/InGame/PotSlot";
inline constexpr const char* kPotIconTemplate = "Prefabs/InGame/PotIcon";
inline constexpr const char* kPlusNumbersTemplate = "Prefabs/InGame/PlusNumbers";
inline constexpr const char* kMinusNumbersTemplate = "Prefabs/InGame/MinusNumbers";
inline constexpr const char* kSymbolTemplate = "Prefabs/InGame/ResultSymbol";

void RegisterChipTemplates(eng::Engine& e);
// Needs the table controller's object (and the room pot's amount, when built) in `canvas`.
void BuildChipsPanel(eng::GameObject& canvas);
