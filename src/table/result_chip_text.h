#pragma once
// A seat's result amount shown as rolling digits with a plus or minus sign ("+1.5K"): each
// digit is a vertical strip that scrolls to its digit, "K", "M", "B" and "." are pictures.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "table/result_links.h"

// A strip shows digit d when its anchored y is 35 * d - 125.
inline float DigitStripY(int digit) {
  return 35.0f * static_cast<float>(digit) - 125.0f;
}
// The digit of a character, -1 for anything else.
int DigitOf(char c);
// The symbol picture entry of a character: 0 "K", 1 "M", 2 "B", 3 "."; -1 for anything else.
int SymbolOf(char c);

// The characters of a rolling row and where each digit strip is going.
struct RollingDigit {
  eng::Ref<eng::GameObject> go;
  int digit = -1;  // -1: a symbol, or a strip without a digit; it does not move
};

class ResultChipText : public eng::Component, public ResultChipShow {
 public:
  static constexpr double kRollRate = 6;
  static constexpr double kZeroRollRate = 4;
  static constexpr double kEndAfter = 1;
  static constexpr double kHoldAfterEnd = 2;
  static constexpr double kZeroEndAfter = 2.5;

  eng::Ref<eng::GameObject> plusText;
  eng::Ref<eng::GameObject> minusText;
  std::string plusNumbers;                   // template path: a digit strip in the plus colour
  std::string minusNumbers;                  // template path: a digit strip in the minus colour
  std::string numbers;                       // template path: a symbol picture
  std::vector<eng::SpritePtr> plusSprites;   // "K", "M", "B", "."
  std::vector<eng::SpritePtr> minusSprites;  // "K", "M", "B", "."
  eng::Ref<eng::GameObject> grid;            // its first two children are the sign objects
  bool isAnimStart = false;
  std::string text;

  // ResultChipShow: rolls the seat's amount ("+1.5K", "-200" or "0").
  eng::Task SetText(std::string tempText, bool isPlus) override;
  void Update() override;
  void OnDisable() override;

  const std::vector<RollingDigit>& characters() const { return characters_; }

 private:
  eng::GameObject* AddStrip(bool isPlus, int digit);
  eng::GameObject* AddSymbol(bool isPlus, int entry);
  void ClearCharacters();

  std::vector<RollingDigit> characters_;
  bool zeroRoll_ = false;
  double zeroRollTime_ = 0;
};
