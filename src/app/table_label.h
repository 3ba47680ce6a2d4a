#pragma once
// A label whose text comes from the language table and follows the language switch: the
// caption of a button or a title that has no text of its own.
#include <string>

#include "app/localization.h"
#include "app/panel_parts.h"

namespace panel {

inline eng::Text* TableLabel(eng::GameObject& parent, const std::string& name,
                             const std::string& sheet, const std::string& element) {
  eng::Text* t = Label(parent, name);
  t->gameObject()->AddComponent<Localization>(sheet, element);
  return t;
}

}  // namespace panel
