#pragma once
// An outline drawn around the text or picture of the object.
#include "engine/object.h"
#include "engine/transform.h"

namespace eng {

class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
};

}  // namespace eng
