/*
 * Decides whether a tap or typed text reaches a control, and works out the size and links of a
 * text. TryTap and TryType both ask Admit first and act only on Taken. The Text methods work from
 * the raw text anew on each call, and link ranges index the visible characters, not the markup.
 */
#include "engine/widgets.h"

#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/tap_blocker.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return isActiveAndEnabled() && interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

// The control's own state is tested first, so a disabled button under an overlay is Refused, not
// Blocked.
TapResult Selectable::Admit() const {
  if (!IsInteractable()) return TapResult::Refused;
  if (IsBlockedByOverlay(*gameObject())) return TapResult::Blocked;
  return TapResult::Taken;
}

TapResult Selectable::TryTap() {
  const TapResult r = Admit();
  if (r == TapResult::Taken) OnTap();
  return r;
}

std::string Text::visibleText() const {
  return richText ? StripRichText(text) : text;
}

float Text::preferredWidth() const {
  return MeasureText(visibleText(), fontSize).x;
}

float Text::preferredHeight() const {
  return MeasureText(visibleText(), fontSize).y;
}

std::vector<TextLink> Text::links() const {
  if (!richText) return {};
  return ParseRichText(text).links;
}

std::string Text::FindIntersectingLink(Vec2 point) const {
  if (!richText) return "";
  const RichTextLayout layout = ParseRichText(text);
  const long at = CharacterAt(layout.visible, fontSize, point);
  if (at < 0) return "";
  // `last` is exclusive: a link of 5 to 9 covers characters 5 to 8.
  for (const auto& l : layout.links)
    if (static_cast<size_t>(at) >= l.first && static_cast<size_t>(at) < l.last) return l.id;
  return "";
}

std::optional<Vec2> Text::LinkPosition(const std::string& id) const {
  if (!richText) return std::nullopt;
  const RichTextLayout layout = ParseRichText(text);
  for (const auto& l : layout.links) {
    if (l.id != id || l.first == l.last) continue;
    const CharBox b = LocateCharacter(layout.visible, fontSize, l.first);
    if (!b.valid) return std::nullopt;
    return Vec2{b.topLeft.x + b.size.x / 2, b.topLeft.y + b.size.y / 2};
  }
  return std::nullopt;
}

void Toggle::setIsOn(bool on) {
  if (isOn_ == on) return;
  // Stored before the event, so a listener that sets the same value again returns at once instead
  // of looping.
  isOn_ = on;
  onValueChanged.Invoke(on);
}

namespace {
// Cuts to at most `limit` characters, counting a UTF-8 sequence as one character.
std::string limitCharacters(const std::string& s, int limit) {
  if (limit <= 0) return s;
  size_t count = 0, i = 0;
  while (i < s.size()) {
    // Tested before a character is stepped over, so the cut falls between characters: "aéb" with
    // limit 2 keeps 3 bytes.
    if (count == static_cast<size_t>(limit)) return s.substr(0, i);
    const unsigned char c = static_cast<unsigned char>(s[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++count;
  }
  return s;
}
}  // namespace

TapResult InputField::TryType(const std::string& value) {
  const TapResult r = Admit();
  if (r != TapResult::Taken) return r;
  // The events carry the shortened text, and both fire even when it equals the old one.
  text = limitCharacters(value, characterLimit);
  onValueChanged.Invoke(text);
  onEndEdit.Invoke(text);
  return r;
}

}  // namespace eng
