/*
 * Reads the language table with XPath queries: an id is wrapped into a query, the first match is
 * taken, and the child for the wanted language is flattened into plain text. A sheet node points
 * into its document, so the document must outlive it.
 */
#include "app/language_xml.h"

#include <exception>

namespace com::qx::game {

namespace {

// All text inside the node, its descendants' included, in document order.
void AppendInnerText(pugi::xml_node node, std::string& out) {
  // Nested markup loses its tags but keeps its words: "Win <b>5</b> chips" gives "Win 5 chips".
  for (pugi::xml_node ch : node.children()) {
    if (ch.type() == pugi::node_pcdata || ch.type() == pugi::node_cdata)
      out += ch.value();
    else if (ch.type() == pugi::node_element)
      AppendInnerText(ch, out);
  }
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string WithLineBreaks(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::unique_ptr<pugi::xml_document> LanguageXml::LoadXml(const std::string& text) {
  auto doc = std::make_unique<pugi::xml_document>();
  // load_buffer parses a copy of the text, so the caller's string may go away afterwards.
  if (!doc->load_buffer(text.data(), text.size())) return nullptr;
  return doc;
}

pugi::xml_node LanguageXml::LoadScene(const pugi::xml_document* document,
                                      const std::string& sceneId) {
  const std::string query = GetSceneQuery(sceneId);
  if (!document || query.empty()) return {};
  // pugixml throws on a query it cannot parse, for instance when an apostrophe in the id ends the
  // quoted value early.
  try {
    return document->select_node(query.c_str()).node();
  } catch (const std::exception&) {
    return {};  // an id that breaks the query finds nothing
  }
}

std::string LanguageXml::GetElementValue(pugi::xml_node node, const std::string& elementId,
                                         const std::string& name) {
  const std::string query = GetElementQuery(elementId);
  if (!node || query.empty() || name.empty()) return "";
  try {
    const pugi::xml_node element = node.select_node(query.c_str()).node();
    // An unknown element needs no test of its own, because the child of an empty node is again an
    // empty node.
    const pugi::xml_node child = element.child(name.c_str());
    if (!child) return "";
    std::string text;
    AppendInnerText(child, text);
    // Trimming comes first, so a backslash-n written at either end survives as a line break.
    return WithLineBreaks(Trim(text));
  } catch (const std::exception&) {
    return "";
  }
}

namespace {
// The id put between the two halves, as is (appends rather than operator+ with a literal
// first, which g++ 12 misreads at -O3).
std::string Query(const char* head, const std::string& id) {
  std::string q;
  if (id.empty()) return q;
  q.append(head).append(id).append("']");
  return q;
}
}  // namespace

std::string LanguageXml::GetSceneQuery(const std::string& id) {
  return Query("//scene[@id='", id);
}

// Without a leading "//" this matches only direct children of the sheet, so equal element ids in
// other sheets do not interfere.
std::string LanguageXml::GetElementQuery(const std::string& id) {
  return Query("element[@id='", id);
}

}  // namespace com::qx::game
