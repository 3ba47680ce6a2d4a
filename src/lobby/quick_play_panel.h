#pragma once
// The quick-play picker's part of the lobby scene: the "QuickPlay" object of the canvas with
// its five columns, the chosen stake and table size, and the row template.
namespace eng {
class GameObject;
}

// Builds the picker into the canvas's "QuickPlay" object (made when the canvas has none).
// Its table-size rows are the canvas's "player5" and "player7" labels when it has them.
void BuildQuickPlayPanel(eng::GameObject& canvas);
