#pragma once
// Prepares and plays an animated text of the text-effects library: intro, main and outro
// sections from the library's presets, and gradient colours for the first animation.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/text_effects.h"
#include "engine/transform.h"

class TextAnime : public eng::Component {
 public:
  // An animation has been prepared, and the played animation has ended.
  bool isPrepare = false;
  bool _isEndAnime = false;

  // Sets the three sections of `text` from the presets numbered startIdx, mainIdx (repeated
  // loopCnt times) and endIdx, puts `txt` in unless it is "", and prepares the animation.
  // `viewTime` is not used.
  eng::Task TextAnimation(eng::Ref<eng::AnimatedText> text, int startIdx, int mainIdx, int endIdx,
                          std::string txt, float viewTime, int loopCnt);
  // Waits for a prepared animation, plays it and waits for its end.
  eng::Task StartTextAnime(eng::Ref<eng::AnimatedText> text);
  // Gradient start and end colours for every action of the text's first animation.
  void TextAnimeColor(eng::AnimatedText* text, bool isStartColor, eng::Color startColor,
                      bool isEndColor, eng::Color endColor);

  // "#" + `hexColor` read as an HTML colour: RRGGBBAA or RRGGBB; anything else is
  // transparent black.
  static eng::Color HexColor(const std::string& hexColor);
};
