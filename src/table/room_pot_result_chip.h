#pragma once
// The room-pot amount won ("1.52K") shown as rolling digits, the last character first.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "table/result_chip_text.h"
#include "table/room_pot_links.h"

class RoomPotResultChip : public eng::Component, public RoomPotResultText {
 public:
  static constexpr double kStep = 0.2;

  std::string plusNumbers;                  // template path: a digit strip
  std::string numbers;                      // template path: a symbol picture
  std::vector<eng::SpritePtr> plusSprites;  // "K", "M", "B", "."
  eng::Ref<eng::GameObject> grid;           // every child is a character
  bool isAnimStart = false;
  std::string text;

  // RoomPotResultText: rolls the amount, one character every 0.2 s from the right.
  eng::Task SetText(std::string tempText) override;

  const std::vector<RollingDigit>& characters() const { return characters_; }

 private:
  std::vector<RollingDigit> characters_;
};
