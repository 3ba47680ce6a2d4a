#pragma once
// A request form: named fields in the order the caller adds them. Text fields only, unless
// a file field is added, which makes the POST a multipart form.
#include <concepts>
#include <string>
#include <vector>

#include "platform/http_transport.h"

class WWWForm {
 public:
  void AddField(std::string name, std::string value);
  // A number is sent as its decimal text.
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) void AddField(std::string name,
                                                                           T value) {
    AddField(std::move(name), std::to_string(value));
  }
  void AddBinaryData(std::string name, std::string bytes, std::string fileName,
                     std::string contentType);

  const std::vector<platform::FormField>& fields() const { return fields_; }
  bool hasFile() const;

 private:
  std::vector<platform::FormField> fields_;
};
