#include "engine/widgets.h"

#include "engine/engine.h"

namespace eng {

bool Selectable::Tap() {
  if (!isActiveAndEnabled() || !interactable) return false;
  OnTap();
  return true;
}

void Toggle::setIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

namespace {
// Cuts to at most `limit` characters, counting a UTF-8 sequence as one character.
std::string limitCharacters(const std::string& s, int limit) {
  if (limit <= 0) return s;
  size_t count = 0, i = 0;
  while (i < s.size()) {
    if (count == static_cast<size_t>(limit)) return s.substr(0, i);
    const unsigned char c = static_cast<unsigned char>(s[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++count;
  }
  return s;
}
}  // namespace

bool InputField::Type(const std::string& value) {
  if (!isActiveAndEnabled() || !interactable) return false;
  text = limitCharacters(value, characterLimit);
  onValueChanged.Invoke(text);
  onEndEdit.Invoke(text);
  return true;
}

}  // namespace eng
