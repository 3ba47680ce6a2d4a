#pragma once
// Arguments of localised texts and the composite formatting that puts them into "{0}",
// "{1}" ... places. Numbers are written the way the texts expect them: integers in
// decimal, reals in their shortest round-trip form (5 -> "5", 1.5 -> "1.5").
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

class LangArg {
 public:
  LangArg(std::string text) : text_(std::move(text)) {}
  LangArg(const char* text) : text_(text ? text : "") {}
  LangArg(std::string_view text) : text_(text) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) LangArg(T value)
      : text_(std::to_string(value)) {}
  LangArg(double value);
  LangArg(float value);
  LangArg(bool) = delete;

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

using LangArgs = std::vector<LangArg>;

// "{n}" becomes args[n]; "{{" and "}}" become single braces. A place whose index has no
// argument, or any other brace, stays as written: formatting never fails.
std::string CompositeFormat(std::string_view format, const LangArgs& args);
