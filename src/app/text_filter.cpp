/*
 * Checks text against a word list that Parse loads into badText at the start of each filter call,
 * replacing what the previous call left. Messagefilter rewrites the message and masks whole tokens
 * only, while Nickfilter changes nothing and refuses a name that contains a word anywhere. The
 * UTF-8 helpers make a multi-byte character count as one.
 */
#include "app/text_filter.h"

#include <exception>

#include "app/common_function.h"
#include "app/toast_service.h"

namespace {

// '\r' is included, so lists with Windows line ends give clean words.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Length in bytes of the UTF-8 character starting at s[i]; a broken sequence counts as one
// byte, so every byte of the text belongs to exactly one character.
size_t CharLength(const std::string& s, size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  size_t n = 1;
  // Bytes that can't lead a sequence keep length 1. C3 A9 gives 2, but C3 as the last byte gives 1
  // through the size check below.
  if (lead >= 0xC2 && lead <= 0xDF)
    n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    n = 4;
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

size_t CharCount(const std::string& s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); i += CharLength(s, i)) ++count;
  return count;
}

}  // namespace

void TextFilter::Awake() {
  common = CommonFunction::Instance();
}

bool TextFilter::IsAllowedInMessage(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'z') || c == U'!' || c == U'?' ||
         c == U'^' || c == U':' || c == U'(' || c == U')' || c == U'+' || c == U',' || c == U'.';
}

void TextFilter::Parse(bool isMessage) {
  // Cleared before loading, so a missing list leaves no words of the other filter behind.
  badText.clear();
  const std::optional<std::string> list =
      engine().resources().Load(isMessage ? "Xml/chatFilter" : "Xml/Nickfliter");
  if (!list) return;
  size_t start = 0;
  // With no final newline, `end` becomes the size and `start` passes it, which ends the loop after
  // the last line.
  while (start <= list->size()) {
    size_t end = list->find('\n', start);
    if (end == std::string::npos) end = list->size();
    size_t b = start, e = end;
    while (b < e && IsBlank((*list)[b])) ++b;
    while (e > b && IsBlank((*list)[e - 1])) --e;
    // Blank lines must be dropped: an empty word matches at every position, and the replacing loop
    // in Nickfilter would not run out of matches.
    if (e > b) badText.push_back(list->substr(b, e - b));
    start = end + 1;
  }
}

std::string TextFilter::Messagefilter(const std::string& strText) {
  Parse(true);
  if (strText.empty()) return strText;
  try {
    // Only ASCII characters are kept, so the cleaned text has one byte per character.
    std::string cleaned;
    for (size_t i = 0; i < strText.size();) {
      const size_t n = CharLength(strText, i);
      const char c = strText[i];
      cleaned += n == 1 && IsAllowedInMessage(static_cast<unsigned char>(c)) ? c : ' ';
      i += n;
    }
    std::vector<std::string> tokens;
    size_t start = 0;
    for (;;) {
      const size_t sp = cleaned.find(' ', start);
      // Neighbouring spaces give empty tokens, which preserve the spacing. With "bad" listed, "hi
      // bad" splits into "hi", "" and "bad" and returns as "hi  *** ".
      tokens.push_back(cleaned.substr(start, sp == std::string::npos ? sp : sp - start));
      if (sp == std::string::npos) break;
      start = sp + 1;
    }
    for (const std::string& word : badText)
      for (std::string& token : tokens)
        if (token == word) token.assign(CharCount(word), '*');
    std::string out;
    for (const std::string& token : tokens) out.append(token).append(1, ' ');
    return out;
  } catch (const std::exception&) {
    return "";
  }
}

bool TextFilter::Nickfilter(const std::string& nickName) {
  Parse(false);
  for (const std::string& word : badText) {
    std::string replaced = nickName;
    // The search resumes behind the four asterisks just written, whatever the word's length: "bad"
    // in "xbady" is found at 1, gives "x****y", and the search goes on at 5.
    for (size_t p = replaced.find(word); p != std::string::npos; p = replaced.find(word, p + 4))
      replaced.replace(p, word.size(), "****");
    if (replaced.find("****") != std::string::npos) {
      // The name is refused even when no toast service is registered.
      if (ToastService* toast = ToastService::Current())
        StartCoroutine(toast->ScrollMsg("S02", "31", {}));
      return false;
    }
  }
  return true;
}
