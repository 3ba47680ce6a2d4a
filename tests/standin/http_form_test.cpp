// The stand-in's form decoding: what the HTTP tests compare is only as good as this.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "standin/http_form.h"

namespace {

using standin::DecodeForm;
using standin::FormPart;

// Checks how form bodies are decoded into parts, for URL-encoded and multipart content. Pairs
// reduces the parts to name and value so that order and content can be compared in one step; the
// multipart tests read the parts directly because file name and content type matter there.
std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<FormPart>& form) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const FormPart& f : form) out.emplace_back(f.name, f.value);
  return out;
}

using P = std::pair<std::string, std::string>;

TEST(StandinForm, DecodesUrlEncodedFieldsInOrder) {
  // Traced: in "x+y%2Bz" the plus becomes a space and %2B a plus, giving "x y+z". The empty piece
  // in "&&" is skipped, "flag" without an equals sign gets an empty value, and the broken escapes
  // %zz and %4 stay as they are.
  auto form = DecodeForm("application/x-www-form-urlencoded; charset=utf-8",
                         "b=2&a=x+y%2Bz&&flag&bad=%zz%4&e=");
  EXPECT_THAT(Pairs(form), ::testing::ElementsAre(P{"b", "2"}, P{"a", "x y+z"}, P{"flag", ""},
                                                  P{"bad", "%zz%4"}, P{"e", ""}));
}

TEST(StandinForm, DecodesMultipartParts) {
  // Text before the first boundary is dropped and header names match in either case. The line
  // "--XyZy" merely starts like the boundary, so it belongs to the file's bytes and must not end
  // the part.
  const std::string body =
      "preamble\r\n--XyZ\r\n"
      "Content-Disposition: form-data; name=\"transTime\"\r\n\r\n"
      "2024\r\n--XyZ\r\n"
      "content-disposition: form-data; name=\"file\"; filename=\"a \\\"b\\\".jpg\"\r\n"
      "Content-Type: image/jpeg\r\n\r\n"
      "\xFF\xD8\r\n--XyZy\r\n--XyZ--\r\n";
  // The quotes around the boundary are not part of it.
  auto form = DecodeForm("multipart/form-data; boundary=\"XyZ\"", body);
  ASSERT_EQ(form.size(), 2u);
  EXPECT_EQ(form[0].name, "transTime");
  EXPECT_EQ(form[0].value, "2024");
  EXPECT_FALSE(form[0].isFile);
  EXPECT_EQ(form[1].name, "file");
  // A part with a file name counts as a file; the first part has none and is a plain field.
  EXPECT_TRUE(form[1].isFile);
  EXPECT_EQ(form[1].fileName, "a \"b\".jpg");
  EXPECT_EQ(form[1].contentType, "image/jpeg");
  EXPECT_EQ(form[1].value, "\xFF\xD8\r\n--XyZy");
}

TEST(StandinForm, MalformedMultipartKeepsTheWholeParts) {
  const std::string first = "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n";
  // Bodies cut off or damaged at different points. The complete first part may be kept or dropped,
  // but a damaged second one must not appear.
  const std::vector<std::string> bodies = {"",
                                           "--B",
                                           "--B\r\n",
                                           first,
                                           first + "--B\r\nContent-Disposition: form-data",
                                           first + "--B\r\nno colon here\r\n\r\nvalue",
                                           first + "--Bjunk"};
  for (const std::string& b : bodies) {
    auto form = DecodeForm("multipart/form-data; boundary=B", b);
    EXPECT_LE(form.size(), 1u) << b;
    // If a part is kept, its value must be exactly "1", without the line break or anything that
    // follows.
    if (!form.empty()) {
      EXPECT_EQ(form[0].value, "1") << b;
    }
  }
  EXPECT_TRUE(DecodeForm("multipart/form-data", first + "--B--").empty());  // no boundary
  // The content type decides, even when the body looks like a form.
  EXPECT_TRUE(DecodeForm("text/plain", "a=1").empty());
}

}  // namespace
