#pragma once
// A small text-effects library: an animated text whose one animation has three sections,
// intro, main (repeated) and outro, each filled from the library's numbered presets, and
// played on game time with a callback at its end.
//
//   auto* t = obj->AddComponent<eng::AnimatedText>();
//   t->SetSectionPreset(eng::TextSection::Intro, 0);
//   t->SetSectionPreset(eng::TextSection::Main, 1, 3);
//   t->PrepareAnimationData();
//   t->PlayAnimation([] { ... });
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"

namespace eng {

// The colour an action starts or ends with: flat, or a gradient over the letters, and the
// entry of its colour progression in use.
struct TextEffectColour {
  Color value;
  bool gradient = false;
  int progression = 0;
};

struct TextEffectAction {
  std::string name;
  float duration = 0.5f;  // seconds of game time
  TextEffectColour startColour;
  TextEffectColour endColour;
};

struct TextEffectPreset {
  std::string name;
  std::vector<TextEffectAction> actions;
};

enum class TextSection { Intro, Main, Outro };

// The presets of a section, in index order.
const std::vector<TextEffectPreset>& TextEffectPresets(TextSection section);

// One animation of a text: the actions of its three sections.
struct TextEffectAnimation {
  std::vector<TextEffectAction> intro;
  std::vector<TextEffectAction> main;
  int mainLoops = 1;
  std::vector<TextEffectAction> outro;

  // Every action, intro first.
  void ForEachAction(const std::function<void(TextEffectAction&)>& fn);
  // Seconds from the first intro action to the end of the outro.
  double Duration() const;
};

class AnimatedText : public Component {
 public:
  AnimatedText() : animations_(1) {}

  const std::string& text() const { return text_; }
  // A new text needs its animation data prepared again.
  void SetText(std::string t);

  // Fills a section from preset `index` of that section (the main section repeated `loops`
  // times, at least once). False, and the section left as it was, for an unknown index.
  bool SetSectionPreset(TextSection section, int index, int loops = 1);

  // The text's animations; there is always at least one.
  std::vector<TextEffectAnimation>& animations() { return animations_; }

  // Lays the animation out over the letters of the text; playing needs it.
  void PrepareAnimationData();
  bool prepared() const { return prepared_; }

  // Plays the first animation from its start (preparing it when need be) and calls
  // `onFinish` once it has ended.
  void PlayAnimation(std::function<void()> onFinish);
  bool playing() const { return playing_; }
  // The letters the prepared animation covers.
  size_t letterCount() const { return letters_; }

 protected:
  void Update() override;

 private:
  std::string text_;
  std::vector<TextEffectAnimation> animations_;
  bool prepared_ = false;
  size_t letters_ = 0;
  double duration_ = 0;
  bool playing_ = false;
  double elapsed_ = 0;
  std::function<void()> onFinish_;
};

}  // namespace eng
