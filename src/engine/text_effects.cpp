/*
 * Plays a text's three-part effect as a timer. Presets are copied into the sections of the text's
 * first animation, preparation counts the visible letters and adds up the total duration, and the
 * component's update then adds game time until that duration is reached and calls back once.
 * Changing the text or a section marks the preparation stale, and playing redoes it when needed.
 */
#include "engine/text_effects.h"

#include <utility>

#include "engine/engine.h"
#include "engine/rich_text.h"

namespace eng {

namespace {

TextEffectPreset preset(std::string name, std::vector<std::pair<std::string, float>> steps) {
  TextEffectPreset p{std::move(name), {}};
  for (auto& [step, seconds] : steps) {
    TextEffectAction a;
    a.name = std::move(step);
    a.duration = seconds;
    p.actions.push_back(std::move(a));
  }
  return p;
}

size_t codePoints(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and aren't counted, so a two-byte "é" adds
  // one.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

double total(const std::vector<TextEffectAction>& actions) {
  double d = 0;
  for (const auto& a : actions) d += a.duration;
  return d;
}

}  // namespace

const std::vector<TextEffectPreset>& TextEffectPresets(TextSection section) {
  static const std::vector<TextEffectPreset> intro = {
      preset("Fade In", {{"fade in", 0.5f}}),
      preset("Drop In", {{"drop", 0.4f}, {"settle", 0.2f}}),
      preset("Type Writer", {{"type", 0.8f}}),
  };
  static const std::vector<TextEffectPreset> main = {
      preset("Pulse", {{"grow", 0.3f}, {"shrink", 0.3f}}),
      preset("Wave", {{"wave", 0.6f}}),
      preset("Shake", {{"shake", 0.4f}}),
  };
  static const std::vector<TextEffectPreset> outro = {
      preset("Fade Out", {{"fade out", 0.5f}}),
      preset("Rise Out", {{"rise", 0.5f}}),
      preset("Shrink Out", {{"shrink", 0.4f}}),
  };
  switch (section) {
    case TextSection::Intro:
      return intro;
    case TextSection::Main:
      return main;
    case TextSection::Outro:
      break;
  }
  return outro;
}

void TextEffectAnimation::ForEachAction(const std::function<void(TextEffectAction&)>& fn) {
  for (auto* list : {&intro, &main, &outro})
    for (auto& a : *list) fn(a);
}

double TextEffectAnimation::Duration() const {
  // With Fade In (0.5), Pulse looped 3 times (0.6 each) and Shrink Out (0.4) this gives 0.5 + 1.8
  // + 0.4 = 2.7 seconds.
  return total(intro) + total(main) * (mainLoops < 1 ? 1 : mainLoops) + total(outro);
}

void AnimatedText::SetText(std::string t) {
  text_ = std::move(t);
  prepared_ = false;
}

bool AnimatedText::SetSectionPreset(TextSection section, int index, int loops) {
  const auto& presets = TextEffectPresets(section);
  if (index < 0 || static_cast<size_t>(index) >= presets.size()) return false;
  TextEffectAnimation& a = animations_.front();
  // The actions are copied below, so later edits to this text's animation leave the shared presets
  // unchanged.
  const auto& actions = presets[static_cast<size_t>(index)].actions;
  switch (section) {
    case TextSection::Intro:
      a.intro = actions;
      break;
    case TextSection::Main:
      a.main = actions;
      a.mainLoops = loops < 1 ? 1 : loops;
      break;
    case TextSection::Outro:
      a.outro = actions;
      break;
  }
  prepared_ = false;
  return true;
}

void AnimatedText::PrepareAnimationData() {
  if (animations_.empty()) animations_.resize(1);
  letters_ = codePoints(StripRichText(text_));
  // Kept as a stored value: edits made directly through animations() count only after this method
  // runs again.
  duration_ = animations_.front().Duration();
  prepared_ = true;
}

void AnimatedText::PlayAnimation(std::function<void()> onFinish) {
  if (!prepared_) PrepareAnimationData();
  // Playing again before the end restarts the clock and replaces the earlier callback, which is
  // then not called.
  onFinish_ = std::move(onFinish);
  elapsed_ = 0;
  playing_ = true;
}

void AnimatedText::Update() {
  if (!playing_) return;
  elapsed_ += engine().time().deltaTime();
  // Frame times add up a hair short of round durations.
  if (elapsed_ + 1e-9 < duration_) return;
  playing_ = false;
  // Moved out before the call, so the callback may itself start a new play without its new
  // callback being cleared.
  auto done = std::move(onFinish_);
  onFinish_ = nullptr;
  if (done) done();
}

}  // namespace eng
