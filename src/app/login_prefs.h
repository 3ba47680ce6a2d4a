#pragma once
// Keys of the stored preferences that the log-in keeps, and the sound and language switches.
namespace LoginPrefs {
inline constexpr const char* FIRST_REG = "FIRST_REG";    // "Y": log in automatically
inline constexpr const char* LAST_LOGIN = "LAST_LOGIN";  // "GUE", "FAC" or "GOO"
inline constexpr const char* GUEST_ID = "GUEST_ID";      // the guest account's code
inline constexpr const char* FAC_ID = "FAC_ID";
inline constexpr const char* GOO_ID = "GOO_ID";
inline constexpr const char* IS_LOGIN = "IS_LOGIN";  // integer 1: a social account signed in
inline constexpr const char* LANGUAGE = "LANGUAGE";  // "eng" or "nat"
inline constexpr const char* MUSIC = "MUSIC";        // "Y" or "N"
inline constexpr const char* FX = "FX";              // "Y" or "N"
}  // namespace LoginPrefs
