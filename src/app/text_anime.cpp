/*
 * Prepares and plays animated text through two coroutines that meet in shared flags. TextAnimation
 * raises isPrepare; StartTextAnime waits for it, plays, waits for _isEndAnime and lowers both for
 * the next round. The flags belong to the component, not to a text, so one component handles one
 * text at a time.
 */
#include "app/text_anime.h"

#include <cctype>
#include <utility>

eng::Task TextAnime::TextAnimation(eng::Ref<eng::AnimatedText> text, int startIdx, int mainIdx,
                                   int endIdx, std::string txt, float /*viewTime*/, int loopCnt) {
  if (eng::AnimatedText* t = text.get()) {
    t->SetSectionPreset(eng::TextSection::Intro, startIdx);
    t->SetSectionPreset(eng::TextSection::Main, mainIdx, loopCnt);
    t->SetSectionPreset(eng::TextSection::Outro, endIdx);
    if (!txt.empty()) t->SetText(std::move(txt));
    // Comes after the presets and the text, so that the data is built from them.
    t->PrepareAnimationData();
    isPrepare = true;
  }
  co_await eng::NextFrame();
}

eng::Task TextAnime::StartTextAnime(eng::Ref<eng::AnimatedText> text) {
  // The component may be destroyed during a wait; each wait also ends then, and no member is
  // touched afterwards.
  eng::Ref<TextAnime> self(this);
  if (!text) co_return;  // nothing to play, and nothing will be prepared for it
  auto prepared = [self] { return !self || self->isPrepare; };
  co_await eng::WaitUntil(prepared);
  if (!self) co_return;
  if (eng::AnimatedText* t = text.get())
    t->PlayAnimation([self] {
      if (self) self->_isEndAnime = true;
    });
  else
    _isEndAnime = true;  // the text went away: nothing left to play
  // A text destroyed while it plays never calls back.
  auto ended = [self, text] { return !self || self->_isEndAnime || !text; };
  co_await eng::WaitUntil(ended);
  if (!self) co_return;
  _isEndAnime = false;
  isPrepare = false;
}

void TextAnime::TextAnimeColor(eng::AnimatedText* text, bool isStartColor, eng::Color startColor,
                               bool isEndColor, eng::Color endColor) {
  if (!text || text->animations().empty()) return;
  auto gradient = [](eng::Color c) { return eng::TextEffectColour{c, true, 0}; };
  text->animations().front().ForEachAction([&](eng::TextEffectAction& a) {
    if (isStartColor) a.startColour = gradient(startColor);
    if (isEndColor) a.endColour = gradient(endColor);
  });
  // Rebuilds the data with the new colours. isPrepare is left alone, so this doesn't release a
  // waiting StartTextAnime.
  text->PrepareAnimationData();
}

// "FF8000" gives red 1, green 128/255 (about 0.5), blue 0 and alpha 1. A leading "#" makes seven
// characters and yields transparent black.
eng::Color TextAnime::HexColor(const std::string& hexColor) {
  const eng::Color none{0, 0, 0, 0};
  if (hexColor.size() != 6 && hexColor.size() != 8) return none;
  // Checking every digit first keeps std::stoi from throwing or accepting a sign or a space.
  for (unsigned char c : hexColor)
    if (!std::isxdigit(c)) return none;
  auto channel = [&](size_t i) {
    return static_cast<float>(std::stoi(hexColor.substr(i, 2), nullptr, 16)) / 255.0f;
  };
  return {channel(0), channel(2), channel(4), hexColor.size() == 8 ? channel(6) : 1.0f};
}
