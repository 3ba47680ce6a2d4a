#include "app/md5_util.h"

#include <iconv.h>
#include <openssl/evp.h>

#include <cerrno>

namespace com::qx::crypto {

namespace {

std::optional<std::string> HexDigest(const std::string& bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_md5(), nullptr) != 1)
    return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out += kHex[md[i] >> 4];
    out += kHex[md[i] & 0x0f];
  }
  return out;
}

// The UTF-8 text converted to `charset`, or nothing.
std::optional<std::string> Encode(const std::string& utf8, const std::string& charset) {
  iconv_t cd = iconv_open(charset.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char buf[256];
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  bool ok = true;
  for (;;) {
    char* o = buf;
    size_t oLeft = sizeof buf;
    // Once the input is used up, one more call writes any closing shift sequence.
    const bool flushing = inLeft == 0;
    const size_t r =
        flushing ? iconv(cd, nullptr, nullptr, &o, &oLeft) : iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, static_cast<size_t>(o - buf));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      ok = false;  // a character the charset cannot hold, or broken input
      break;
    }
    if (flushing) break;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> MD5Util::getMd5Hash(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  return HexDigest(*value);
}

std::optional<std::string> MD5Util::getMd5Hash(const std::optional<std::string>& value,
                                               const std::string& charset) {
  if (!value) return std::nullopt;
  const std::optional<std::string> bytes = Encode(*value, charset);
  if (!bytes) return std::nullopt;
  return HexDigest(*bytes);
}

bool MD5Util::equals(const std::optional<std::string>& md5Hash,
                     const std::optional<std::string>& value) {
  if (!md5Hash) return false;
  const std::optional<std::string> d = getMd5Hash(value);
  return d && *d == *md5Hash;
}

bool MD5Util::equals(const std::optional<std::string>& md5Hash,
                     const std::optional<std::string>& value, const std::string& charset) {
  if (!md5Hash) return false;
  const std::optional<std::string> d = getMd5Hash(value, charset);
  return d && *d == *md5Hash;
}

}  // namespace com::qx::crypto
