#pragma once
// The lobby's notice ticker bar and its text template.
namespace eng {
class GameObject;
}

void BuildNoticeTickerPanel(eng::GameObject& canvas);
