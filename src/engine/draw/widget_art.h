#pragma once
// The looks of controls that have no picture of their own: buttons (normal, pressed,
// disabled), toggles (a check box, or a switch when wide), sliders and input fields.
#include <string>

#include "engine/draw/painter.h"

namespace eng::draw {

enum class ControlState { Normal, Pressed, Disabled };

Painter PaintButton(int width, int height, Rgba base, ControlState state);
Painter PaintToggle(int width, int height, bool on, ControlState state);
Painter PaintSlider(int width, int height, float normalized, ControlState state);
Painter PaintInputBox(int width, int height, bool focused, ControlState state);

// The base colour of a button from its name: confirming ones green, cancelling ones red,
// closing ones grey, the rest blue.
Rgba ButtonColour(const std::string& name);

}  // namespace eng::draw
