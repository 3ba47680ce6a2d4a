/*
 * Checks the MD5 helper against known digests, in lower-case hex, and checks how it treats absent
 * input and named charsets. A missing text or an unknown charset gives no digest instead of an
 * error. The comparison takes the digest first and the text second, and is false when either is
 * absent or no digest can be made.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/md5_util.h"

namespace {

using com::qx::crypto::MD5Util;

TEST(MD5Util, DigestsAsLowerCaseHex) {
  EXPECT_EQ(MD5Util::getMd5Hash(std::string()), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(MD5Util::getMd5Hash(std::string("The quick brown fox jumps over the lazy dog")),
            "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(MD5Util::getMd5Hash(std::string("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(MD5Util::getMd5Hash(std::nullopt), std::nullopt);
}

TEST(MD5Util, CharsetsAndEquals) {
  const std::string e = "\xC3\xA9";  // one letter, two bytes in UTF-8
  // Whatever encoding is named, the digest is over the text's UTF-8 bytes.
  for (const char* charset : {"UTF-8", "ISO-8859-1", "UTF-16LE", "ASCII"}) {
    EXPECT_EQ(MD5Util::getMd5Hash(e, charset), "66ddcd97cfdeabb2f6fb8a999b4bc76f") << charset;
    EXPECT_EQ(MD5Util::getMd5Hash(std::string("\xE2\x82\xAC"), charset),
              MD5Util::getMd5Hash(std::string("\xE2\x82\xAC")))
        << charset;
  }
  // E9 is the same letter in ISO-8859-1. The digests differ, so naming that charset does not
  // convert the text first.
  EXPECT_NE(MD5Util::getMd5Hash(e, "ISO-8859-1"), MD5Util::getMd5Hash(std::string("\xE9")));
  // An unknown name is refused and does not fall back to UTF-8.
  EXPECT_EQ(MD5Util::getMd5Hash(std::string("abc"), "no-such-charset"), std::nullopt);
  EXPECT_EQ(MD5Util::getMd5Hash(std::string("abc"), ""), std::nullopt);
  EXPECT_EQ(MD5Util::getMd5Hash(std::nullopt, "UTF-8"), std::nullopt);

  EXPECT_TRUE(MD5Util::equals(std::string("900150983cd24fb0d6963f7d28e17f72"), std::string("abc")));
  EXPECT_FALSE(
      MD5Util::equals(std::string("900150983cd24fb0d6963f7d28e17f72"), std::string("abd")));
  EXPECT_FALSE(MD5Util::equals(std::nullopt, std::string("abc")));
  EXPECT_FALSE(MD5Util::equals(std::string("d41d8cd98f00b204e9800998ecf8427e"), std::nullopt));
  EXPECT_TRUE(MD5Util::equals(MD5Util::getMd5Hash(e), e, "ISO-8859-1"));
  EXPECT_FALSE(MD5Util::equals(MD5Util::getMd5Hash(e), e, "no-such-charset"));
}

}  // namespace
