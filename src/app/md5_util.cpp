#include "app/md5_util.h"

#include <iconv.h>
#include <openssl/evp.h>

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

// Whether the platform knows an encoding of this name.
bool KnownCharset(const std::string& charset) {
  if (charset.empty()) return false;  // iconv would take "" as the locale's own
  iconv_t cd = iconv_open(charset.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

}  // namespace

std::optional<std::string> MD5Util::getMd5Hash(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  return HexDigest(*value);
}

std::optional<std::string> MD5Util::getMd5Hash(const std::optional<std::string>& value,
                                               const std::string& charset) {
  // The charset must be one the platform knows; the bytes digested are UTF-8 whatever it
  // names, so the digest matches the one-argument form.
  if (!value || !KnownCharset(charset)) return std::nullopt;
  return HexDigest(*value);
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
