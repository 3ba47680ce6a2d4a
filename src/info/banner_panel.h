#pragma once
// The lobby's banner window with its notice button, and the banner template.
namespace eng {
class GameObject;
}

void BuildBannerNoticePanel(eng::GameObject& canvas);
