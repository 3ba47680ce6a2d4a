/*
 * Collects a request form as a list of fields in call order, where a repeated name adds another
 * field instead of replacing the first.
 */
#include "net/www_form.h"

#include <algorithm>

void WWWForm::AddField(std::string name, std::string value) {
  platform::FormField f;
  f.name = std::move(name);
  f.value = std::move(value);
  fields_.push_back(std::move(f));
}

void WWWForm::AddBinaryData(std::string name, std::string bytes, std::string fileName,
                            std::string contentType) {
  platform::FormField f;
  f.name = std::move(name);
  f.value = std::move(bytes);
  f.isFile = true;
  f.fileName = std::move(fileName);
  f.contentType = std::move(contentType);
  fields_.push_back(std::move(f));
}

// False for an empty form; a file with no bytes still counts, because just the flag is read.
bool WWWForm::hasFile() const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [](const platform::FormField& f) { return f.isFile; });
}
