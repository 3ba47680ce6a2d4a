#pragma once
// The economy panels at the table: the scene's modal box, the shop, the safe box and the free
// chips, the same panels as the lobby's without the lobby's own buttons. The table's shop menu
// opens them, so that a player short of chips can buy some or take them out of the safe box
// and play on.
namespace eng {
class GameObject;
}

// Builds them under the canvas, after the table controller, and binds the shop menu's three
// entries: shop, chip box (the safe box), free chips.
void BuildTableEconomyPanel(eng::GameObject& canvas);
