#pragma once
// The rules viewer of the table: three pages, pictured in the player's language.
#include <array>
#include <string>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"

class CommonFunction;

// One page of the rules.
class RulesInfo : public eng::Component {
 public:
  eng::Ref<eng::Image> rulesImg;
  std::array<eng::SpritePtr, 3> rulesEngSprite;
  std::array<eng::SpritePtr, 3> rulesNatSprite;
  // Shows page `idx` in the national pictures for "nat", else in English.
  void RulesInfoInit(int idx, const std::string& languageType);
};

class Rules : public eng::Component {
 public:
  static constexpr int kPages = 3;
  eng::Ref<CommonFunction> common;
  eng::Ref<eng::GameObject> rulesGo;
  std::array<eng::Ref<eng::GameObject>, kPages> rulesObj;
  eng::Ref<eng::GameObject> rulesContentTf;
  std::string rulesContentPrefab;  // template path of one page (with a RulesInfo)

  void Awake() override;
  void OnClickActiveRules();
  void OnClickDeActiveRules();
};
