#pragma once
// The language table in memory: one document, loaded once, and the sheet last selected.
// Every lookup selects its sheet first, then reads one element of it.
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/object.h"

namespace com::qx::game {

class Language : public eng::Component {
 public:
  std::unique_ptr<pugi::xml_document> m_xmlDoc;
  pugi::xml_node m_xmlScene;

  // Keeps the first table: false when one is already loaded, or the text is empty or
  // not well-formed (the selected sheet is then cleared).
  bool LoadXml(const std::string& text);
  // False without a table or with an empty id (the selection stays); otherwise selects
  // the sheet and tells whether it exists.
  bool LoadScene(const std::string& sceneId);
  // The selected sheet's element in "eng" (any letter case) or else the national text.
  std::string GetElement(const std::string& elementId, const std::string& languageType) const;

  // Counts the tables loaded, so that answers kept elsewhere can tell a new table.
  uint64_t documentGeneration() const { return generation_; }

 private:
  uint64_t generation_ = 0;
};

}  // namespace com::qx::game
