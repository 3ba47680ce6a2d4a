#pragma once
// Decodes the forms a client posts, as the API and image hosts read them:
// application/x-www-form-urlencoded and multipart/form-data, fields kept in order.
// Malformed input gives the fields read up to the fault; nothing throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct FormPart {
  std::string name;
  std::string value;        // the text, or the file's bytes
  bool isFile = false;      // a multipart part with a filename parameter
  std::string fileName;     // multipart only
  std::string contentType;  // multipart only; "" when the part names none
};

// The fields of a body of the given Content-Type; none for other types.
std::vector<FormPart> DecodeForm(std::string_view contentType, std::string_view body);

std::vector<FormPart> DecodeUrlEncodedForm(std::string_view body);
std::vector<FormPart> DecodeMultipartForm(std::string_view body, std::string_view boundary);

// The media type of a Content-Type value, lower case and without parameters.
std::string MediaType(std::string_view contentType);
// A parameter of a header value such as `form-data; name="a"`.
std::optional<std::string> FindHeaderParameter(std::string_view headerValue, std::string_view name);
// The same, "" when absent.
std::string HeaderParameter(std::string_view headerValue, std::string_view name);

}  // namespace standin
