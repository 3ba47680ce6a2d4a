#pragma once
// The word filters of chat messages and nicknames. Each call reads its word list afresh:
// "Xml/chatFilter" for messages, "Xml/Nickfliter" for nicknames, one word a line.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"

class CommonFunction;

class TextFilter : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  // The words of the list last read, in file order.
  std::vector<std::string> badText;

  void Awake() override;

  // Every character outside digits, "A" to "z", and ! ? ^ : ( ) + , . becomes a space; a
  // space-separated token equal to a listed word becomes one asterisk per character.
  // Every token comes back followed by one space. "" when the work fails.
  std::string Messagefilter(const std::string& strText);
  // False when a listed word occurs anywhere in the nickname (case-sensitive); the
  // refusal is shown as the toast S02 "31".
  bool Nickfilter(const std::string& nickName);

  // Reads the chat list (true) or the nickname list into `badText`.
  void Parse(bool isMessage);

  // Whether the message filter keeps this character (a Unicode code point).
  static bool IsAllowedInMessage(char32_t c);
};
