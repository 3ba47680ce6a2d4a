#pragma once
// A rectangle mask: the children of its object show only inside the object's rectangle.
#include "engine/object.h"

namespace eng {

class RectMask : public Component {};

}  // namespace eng
