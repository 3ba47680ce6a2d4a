#pragma once
// Layout groups place the active children of their object in a row or a column at the
// end of every frame (the Layout phase), from their rectangle sizes. A disabled group
// leaves the children where they are.
#include "engine/engine.h"
#include "engine/object.h"

namespace eng {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  void Place();

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}
  void Awake() override;

 private:
  bool horizontal_;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};

// Runs the layout groups of one engine in its Layout phase.
class LayoutRunner {
 public:
  static constexpr Phase kPhase = Phase::Layout;
  explicit LayoutRunner(Engine& e) : engine_(e) {}
  void Frame();

 private:
  Engine& engine_;
};

}  // namespace eng
