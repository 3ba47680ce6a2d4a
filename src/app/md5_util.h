#pragma once
// MD5 digests as 32 lower-case hex digits (the picture upload's authParam).
#include <optional>
#include <string>

namespace com::qx::crypto {

class MD5Util {
 public:
  // Digest of the UTF-8 text; nothing when the value is missing.
  static std::optional<std::string> getMd5Hash(const std::optional<std::string>& value);
  // The same digest of the UTF-8 text, whatever encoding `charset` names ("UTF-8",
  // "ISO-8859-1", ...); nothing when the value is missing or the charset unknown or empty.
  static std::optional<std::string> getMd5Hash(const std::optional<std::string>& value,
                                               const std::string& charset);
  static bool equals(const std::optional<std::string>& md5Hash,
                     const std::optional<std::string>& value);
  static bool equals(const std::optional<std::string>& md5Hash,
                     const std::optional<std::string>& value, const std::string& charset);
};

}  // namespace com::qx::crypto
