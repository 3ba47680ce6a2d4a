#pragma once
// The VIP centre's part of the lobby scene: the object "VIPCenter" with the lobby's VIP
// button and the hidden panel (a paging view of level cards, previous and next buttons and
// a close button), and the card template. Objects are named after the fields they fill.
namespace eng {
class GameObject;
}

void BuildVipCenterPanel(eng::GameObject& canvas);
