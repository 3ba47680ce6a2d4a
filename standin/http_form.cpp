/*
 * Decodes the body of a posted form into parts, in the order they were sent. DecodeForm picks the
 * decoder from the content type; the URL-encoded one splits at & and decodes each piece, while the
 * multipart one walks from delimiter to delimiter and reads each part's headers through the same
 * parameter reader that finds the boundary. Malformed input raises no error: the parts complete so
 * far are returned.
 */
#include "standin/http_form.h"

#include <cctype>

namespace standin {
namespace {

char LowerChar(char c) {
  // tolower needs a value in the range of unsigned char; a byte above 127 could be negative as a
  // char.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerChar(c);
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A % without two hex digits after it stays as it is: "50%" is unchanged, while "a%4A+b" becomes
// "aJ b", as 4 * 16 + 10 is 74.
std::string PercentDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 &&
               HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The next "CRLF--boundary" that ends a part: one followed by "--", or by optional blanks
// and CRLF. Content may hold the boundary followed by anything else.
size_t FindDelimiter(std::string_view body, std::string_view delimiter, size_t from) {
  // A false match moves the search on by one character only, so a real delimiter that overlaps it
  // is still found.
  for (size_t at = body.find(delimiter, from); at != std::string_view::npos;
       at = body.find(delimiter, at + 1)) {
    size_t after = at + delimiter.size();
    if (body.substr(after, 2) == "--") return at;
    while (after < body.size() && (body[after] == ' ' || body[after] == '\t')) ++after;
    if (body.substr(after, 2) == "\r\n") return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::string MediaType(std::string_view contentType) {
  return Lower(Trim(contentType.substr(0, contentType.find(';'))));
}

// Starts at the first ';', so the leading value itself is not taken for a parameter. A parameter
// present without a value gives an empty text, a missing one nullopt, and the first of equal names
// wins.
std::optional<std::string> FindHeaderParameter(std::string_view value, std::string_view name) {
  size_t i = value.find(';');
  while (i != std::string_view::npos && i < value.size()) {
    ++i;  // past ';'
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    size_t keyStart = i;
    while (i < value.size() && value[i] != '=' && value[i] != ';') ++i;
    std::string key = Lower(Trim(value.substr(keyStart, i - keyStart)));
    std::string text;
    if (i < value.size() && value[i] == '=') {
      ++i;
      while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
      if (i < value.size() && value[i] == '"') {
        for (++i; i < value.size() && value[i] != '"'; ++i) {
          // A backslash makes the next character plain text, so an escaped quote doesn't end the
          // value.
          if (value[i] == '\\' && i + 1 < value.size()) ++i;
          text += value[i];
        }
        if (i < value.size()) ++i;  // past the closing quote
        while (i < value.size() && value[i] != ';') ++i;
      } else {
        size_t start = i;
        while (i < value.size() && value[i] != ';') ++i;
        text = std::string(Trim(value.substr(start, i - start)));
      }
    }
    if (key == Lower(name)) return text;
  }
  return std::nullopt;
}

std::string HeaderParameter(std::string_view value, std::string_view name) {
  return FindHeaderParameter(value, name).value_or("");
}

std::vector<FormPart> DecodeUrlEncodedForm(std::string_view body) {
  std::vector<FormPart> out;
  size_t start = 0;
  // After the last pair start is size + 1, which ends the loop; "a=1&&b" gives a = "1" and b with
  // an empty value, the empty piece between being skipped.
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(start, end - start);
    if (!pair.empty()) {
      // Split before decoding, so an encoded %3D or %26 stays part of the name or value.
      size_t eq = pair.find('=');
      FormPart f;
      f.name = PercentDecode(pair.substr(0, eq));
      if (eq != std::string_view::npos) f.value = PercentDecode(pair.substr(eq + 1));
      out.push_back(std::move(f));
    }
    start = end + 1;
  }
  return out;
}

std::vector<FormPart> DecodeMultipartForm(std::string_view body, std::string_view boundary) {
  std::vector<FormPart> out;
  if (boundary.empty()) return out;
  const std::string delimiter = "--" + std::string(boundary);
  const std::string nextDelimiter = "\r\n" + delimiter;
  // The first delimiter may open the body, so it is looked for without a CRLF; later ones need the
  // CRLF, which belongs to the delimiter and not to the content.
  size_t pos = body.find(delimiter);
  while (pos != std::string_view::npos) {
    pos += delimiter.size();
    if (body.substr(pos, 2) == "--") break;  // the closing delimiter
    while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t')) ++pos;
    if (body.substr(pos, 2) != "\r\n") break;
    pos += 2;
    size_t headersEnd = body.find("\r\n\r\n", pos);
    // A part without headers starts its content right away.
    size_t contentStart;
    std::string_view headers;
    // Tested before headersEnd is used, since the blank line found there may lie inside this
    // part's content or in a later part.
    if (body.substr(pos, 2) == "\r\n") {
      contentStart = pos + 2;
    } else if (headersEnd == std::string_view::npos) {
      break;
    } else {
      headers = body.substr(pos, headersEnd - pos);
      contentStart = headersEnd + 4;
    }
    size_t contentEnd = FindDelimiter(body, nextDelimiter, contentStart);
    if (contentEnd == std::string_view::npos) break;  // a part that never ends is dropped
    FormPart part;
    part.value = std::string(body.substr(contentStart, contentEnd - contentStart));
    size_t lineStart = 0;
    while (lineStart <= headers.size()) {
      size_t lineEnd = headers.find("\r\n", lineStart);
      if (lineEnd == std::string_view::npos) lineEnd = headers.size();
      std::string_view line = headers.substr(lineStart, lineEnd - lineStart);
      size_t colon = line.find(':');
      if (colon != std::string_view::npos) {
        std::string name = Lower(Trim(line.substr(0, colon)));
        std::string_view value = Trim(line.substr(colon + 1));
        if (name == "content-disposition") {
          part.name = HeaderParameter(value, "name");
          auto fileName = FindHeaderParameter(value, "filename");
          // An empty filename still marks a file, as when a form's file field is left empty; only
          // a missing parameter makes a plain field.
          part.isFile = fileName.has_value();
          part.fileName = fileName.value_or("");
        } else if (name == "content-type") {
          part.contentType = std::string(value);
        }
      }
      lineStart = lineEnd + 2;
    }
    out.push_back(std::move(part));
    pos = contentEnd + 2;  // at the next delimiter
  }
  return out;
}

// An unknown type, or a multipart one without a boundary, gives an empty list, just as an empty
// body does.
std::vector<FormPart> DecodeForm(std::string_view contentType, std::string_view body) {
  std::string type = MediaType(contentType);
  if (type == "application/x-www-form-urlencoded") return DecodeUrlEncodedForm(body);
  if (type == "multipart/form-data")
    return DecodeMultipartForm(body, HeaderParameter(contentType, "boundary"));
  return {};
}

}  // namespace standin
