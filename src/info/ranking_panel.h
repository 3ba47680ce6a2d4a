#pragma once
// The weekly ranking's part of the lobby scene: the object "Ranking" with its button and its
// pop-up (title, term, the list of rows, the close button), and the row template.
namespace eng {
class GameObject;
}

void BuildRankingPanel(eng::GameObject& canvas);
