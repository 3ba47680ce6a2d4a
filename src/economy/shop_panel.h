#pragma once
// The shop's part of the lobby scene: the shop button with its bonus badge, and the shop panel
// with its three tabs, the coconut and chip product lists and their row templates.
namespace eng {
class GameObject;
}

void BuildShopPanel(eng::GameObject& canvas);
