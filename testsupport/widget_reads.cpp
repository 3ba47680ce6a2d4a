/*
 * Finds an object by name or path, takes one component from it and reads or operates that
 * component. Reads return an empty optional when the object or component is missing, so a test can
 * tell "not there" from a real value such as 0 or false. Actions return false in that case, and
 * otherwise pass on the widget's own answer. The audio functions read the engine's log instead of
 * a widget.
 */
#include "testsupport/widget_reads.h"

#include "engine/pointer.h"
#include "engine/scroll_rect.h"

namespace zbtest {

namespace {
template <class T>
T* component(const Harness& h, const std::string& nameOrPath) {
  auto* o = h.find(nameOrPath);
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

eng::Image* findImage(const Harness& h, const std::string& nameOrPath) {
  return component<eng::Image>(h, nameOrPath);
}

std::optional<std::string> imageSprite(const Harness& h, const std::string& nameOrPath) {
  auto* img = findImage(h, nameOrPath);
  if (!img) return std::nullopt;
  return img->spriteName();
}

std::optional<float> imageAlpha(const Harness& h, const std::string& nameOrPath) {
  auto* img = findImage(h, nameOrPath);
  if (!img) return std::nullopt;
  return img->color.a;
}

std::optional<float> imageFill(const Harness& h, const std::string& nameOrPath) {
  auto* img = findImage(h, nameOrPath);
  if (!img) return std::nullopt;
  return img->fillAmount();
}

// False covers a missing image as well as a disabled one; `findImage` tells them apart, since it
// does not check whether the component is enabled.
bool imageShown(const Harness& h, const std::string& nameOrPath) {
  auto* img = findImage(h, nameOrPath);
  return img && img->isActiveAndEnabled();
}

std::optional<float> sliderValue(const Harness& h, const std::string& nameOrPath) {
  auto* s = component<eng::Slider>(h, nameOrPath);
  if (!s) return std::nullopt;
  return s->value();
}

std::optional<bool> toggleIsOn(const Harness& h, const std::string& nameOrPath) {
  auto* t = component<eng::Toggle>(h, nameOrPath);
  if (!t) return std::nullopt;
  return t->isOn();
}

std::optional<std::string> inputText(const Harness& h, const std::string& nameOrPath) {
  auto* f = component<eng::InputField>(h, nameOrPath);
  if (!f) return std::nullopt;
  return f->text;
}

bool setSlider(Harness& h, const std::string& nameOrPath, float value) {
  auto* s = component<eng::Slider>(h, nameOrPath);
  return s && s->Drag(value);
}

// Keeps the object as well as its text, because the click is sent to the object.
bool clickLink(Harness& h, const std::string& nameOrPath, const std::string& linkId) {
  auto* o = h.find(nameOrPath);
  auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
  if (!t || !t->isActiveAndEnabled()) return false;
  // The click lands where the text places the link, so an id without a position ends in false and
  // no event is sent.
  const auto at = t->LinkPosition(linkId);
  if (!at) return false;
  return eng::SendPointerClick(o, eng::PointerEventData{*at});
}

bool scrollTo(Harness& h, const std::string& nameOrPath, eng::Vec2 normalized) {
  auto* s = component<eng::ScrollRect>(h, nameOrPath);
  return s && s->UserScroll(normalized);
}

const std::vector<eng::AudioLogEntry>& audioLog(Harness& h) {
  return eng::GetAudioLog(h.engine()).entries();
}

std::vector<std::string> playedClips(Harness& h) {
  std::vector<std::string> out;
  // Stops are dropped and repeats kept: play A, stop A, one-shot B, play A gives {A, B, A}.
  for (const auto& e : audioLog(h))
    if (e.kind != eng::AudioLogEntry::Kind::Stop) out.push_back(e.clip);
  return out;
}

}  // namespace zbtest
