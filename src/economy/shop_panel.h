#pragma once
// The shop's part of the lobby scene: the shop button with its bonus badge, and the shop panel
// with its three tabs, the coconut and chip product lists and their row templates.
namespace eng {
class GameObject;
}
class StoreManager;

void BuildShopPanel(eng::GameObject& canvas);
// The shop alone, for a scene whose own controls open it (the table's shop menu).
StoreManager* BuildShopWithoutButton(eng::GameObject& canvas);
