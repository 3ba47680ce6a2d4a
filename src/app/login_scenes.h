#pragma once
// The panels of the splash and log-in scenes, built under the scene's canvas. Objects that
// are a component's fields carry the field's name ("guestLoginGo", "alertOkBt", ...).
namespace eng {
class GameObject;
}

void BuildSplashPanel(eng::GameObject& canvas);
void BuildLoginPanel(eng::GameObject& canvas);
