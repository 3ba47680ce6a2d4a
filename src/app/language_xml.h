#pragma once
// Queries on the language table: <scene id="S02"><element id="40"><english>..</english>
// <nation>..</nation></element></scene>. Stateless; every function answers "" or none on
// any failure instead of throwing.
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace com::qx::game {

class LanguageXml {
 public:
  // The parsed document, or none when the text is not well-formed XML.
  static std::unique_ptr<pugi::xml_document> LoadXml(const std::string& text);
  // The first sheet with that id anywhere in the document (an empty node when none).
  static pugi::xml_node LoadScene(const pugi::xml_document* document, const std::string& sceneId);
  // The trimmed text of the element's child `name` ("english" or "nation"), with every
  // backslash-n turned into a line break.
  static std::string GetElementValue(pugi::xml_node node, const std::string& elementId,
                                     const std::string& name);
  static std::string GetSceneQuery(const std::string& id);
  static std::string GetElementQuery(const std::string& id);
};

}  // namespace com::qx::game
