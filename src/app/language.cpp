/*
 * Keeps the parsed table and the sheet selected in it. LoadXml comes first, LoadScene then selects
 * a sheet, and GetElement reads from that selection.
 */
#include "app/language.h"

#include "app/language_xml.h"

namespace com::qx::game {

namespace {
bool IsEnglish(const std::string& languageType) {
  if (languageType.size() != 3) return false;
  const char* eng = "eng";
  // Setting bit 0x20 makes ASCII capitals small: 'E' (0x45) becomes 'e' (0x65).
  for (size_t i = 0; i < 3; ++i)
    if ((languageType[i] | 0x20) != eng[i]) return false;
  return true;
}
}  // namespace

bool Language::LoadXml(const std::string& text) {
  if (m_xmlDoc) return false;
  std::unique_ptr<pugi::xml_document> doc = text.empty() ? nullptr : LanguageXml::LoadXml(text);
  if (!doc) {
    m_xmlScene = pugi::xml_node();
    return false;
  }
  m_xmlDoc = std::move(doc);
  ++generation_;
  return true;
}

bool Language::LoadScene(const std::string& sceneId) {
  if (!m_xmlDoc || sceneId.empty()) return false;
  // An unknown id also replaces the selection, by an empty node, so GetElement then answers ""
  // instead of a text from the sheet before.
  m_xmlScene = LanguageXml::LoadScene(m_xmlDoc.get(), sceneId);
  return static_cast<bool>(m_xmlScene);
}

std::string Language::GetElement(const std::string& elementId,
                                 const std::string& languageType) const {
  if (!m_xmlDoc || !m_xmlScene || elementId.empty()) return "";
  const char* name = IsEnglish(languageType) ? "english" : "nation";
  return LanguageXml::GetElementValue(m_xmlScene, elementId, name);
}

}  // namespace com::qx::game
