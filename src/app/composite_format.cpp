/*
 * Fills the places of a text in one pass from left to right: doubled braces are tried first, then
 * a complete numbered place, and anything else is copied as it is. Inserted arguments go straight
 * to the output and are not scanned for places.
 */
#include "app/composite_format.h"

#include "app/number_text.h"

LangArg::LangArg(double value) : text_(GeneralNumberText(value)) {}
LangArg::LangArg(float value) : text_(GeneralNumberText(value)) {}

std::string CompositeFormat(std::string_view format, const LangArgs& args) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      bool overflow = false;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
        index = index * 10 + static_cast<size_t>(format[j] - '0');
        // The flag stays set, so a long run of digits whose index wraps round to a small number is
        // still refused.
        overflow = overflow || index > args.size();
        ++j;
      }
      if (j > i + 1 && j < format.size() && format[j] == '}' && !overflow && index < args.size()) {
        out += args[index].text();
        i = j + 1;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}
