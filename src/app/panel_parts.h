#pragma once
// Small builders for the objects of a screen: named children, labels, pictures and buttons
// with their scene bindings.
#include <functional>
#include <string>

#include "app/localization.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/widgets.h"

namespace panel {

inline eng::GameObject* Child(eng::GameObject& parent, const std::string& name,
                              bool active = true) {
  eng::GameObject* o = parent.engine().CreateObject(name, &parent);
  if (!active) o->SetActive(false);
  return o;
}

inline eng::Text* Label(eng::GameObject& parent, const std::string& name, std::string text = "") {
  auto* t = Child(parent, name)->AddComponent<eng::Text>();
  t->text = std::move(text);
  return t;
}

// A fixed label of the language table, in the player's language.
inline eng::Text* Caption(eng::GameObject& parent, const std::string& name, const char* sheet,
                          const char* element) {
  eng::Text* t = Label(parent, name);
  t->gameObject()->AddComponent<Localization>(sheet, element);
  return t;
}

// A label for text from players or servers (nicknames, messages, server titles): rich text
// off, so that it shows exactly what it is given. Where such text has to sit inside the
// client's own markup, keep a rich label and put the text through eng::EscapeRichText.
inline eng::Text* PlainLabel(eng::GameObject& parent, const std::string& name) {
  eng::Text* t = Label(parent, name);
  t->richText = false;
  return t;
}

inline eng::Image* Picture(eng::GameObject& parent, const std::string& name) {
  return Child(parent, name)->AddComponent<eng::Image>();
}

// A button with a picture; `onClick` is its binding (none when empty).
inline eng::Button* Button(eng::GameObject& parent, const std::string& name,
                           std::function<void()> onClick = {}) {
  eng::GameObject* o = Child(parent, name);
  o->AddComponent<eng::Image>();
  auto* b = o->AddComponent<eng::Button>();
  if (onClick) b->onClick.AddBinding(std::move(onClick));
  return b;
}

// A button whose label is a child text of the given name.
inline eng::Button* LabelledButton(eng::GameObject& parent, const std::string& name,
                                   const std::string& labelName, std::function<void()> onClick = {},
                                   std::string text = "") {
  eng::Button* b = Button(parent, name, std::move(onClick));
  Label(*b->gameObject(), labelName, std::move(text));
  return b;
}

}  // namespace panel
