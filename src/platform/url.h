#pragma once
// Splits an address into the parts a connection needs, using libcurl's own URL parser so
// that what is checked here is what the HTTP client connects to.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Url {
  std::string scheme;  // lower case: "http", "https", "ws" or "wss"
  std::string host;    // as connected to; an IPv6 address without its brackets
  uint16_t port = 0;   // the explicit port, or the scheme's default
  std::string target;  // path and query, at least "/"
};

// The parts of an absolute http, https, ws or wss address; nothing for anything else.
std::optional<Url> ParseUrl(const std::string& url);

// Whether the host is this machine: "localhost", 127.0.0.0/8 or ::1 (brackets allowed).
bool IsLoopbackHost(std::string_view host);

}  // namespace platform
