/*
 * Turns an address into a Url and tells loopback hosts from others. ParseUrl lets libcurl split
 * the text, reads the pieces through Part, accepts only schemes that DefaultPort knows, and fills
 * in the port and path the address leaves out. A step that fails gives nothing rather than a
 * half-filled Url. IsLoopbackHost works on the text alone and resolves no names.
 */
#include "platform/url.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

namespace platform {
namespace {

struct UrlHandleFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// One part of a parsed address; nothing when the address has no such part.
std::optional<std::string> Part(CURLU* u, CURLUPart what) {
  char* text = nullptr;
  if (curl_url_get(u, what, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string out(text);
  curl_free(text);
  return out;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::optional<uint16_t> DefaultPort(const std::string& scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  return std::nullopt;
}

}  // namespace

std::optional<Url> ParseUrl(const std::string& url) {
  std::unique_ptr<CURLU, UrlHandleFree> u(curl_url());
  if (!u) return std::nullopt;
  // Unknown schemes are let through the parser so that ws and wss parse; only the four
  // schemes above are kept.
  if (curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  Url out;
  auto scheme = Part(u.get(), CURLUPART_SCHEME);
  auto host = Part(u.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return std::nullopt;
  out.scheme = Lower(*scheme);
  auto defaultPort = DefaultPort(out.scheme);
  if (!defaultPort) return std::nullopt;
  out.host = *host;
  if (out.host.size() >= 2 && out.host.front() == '[' && out.host.back() == ']')
    out.host = out.host.substr(1, out.host.size() - 2);
  out.port = *defaultPort;
  if (auto port = Part(u.get(), CURLUPART_PORT)) {
    uint16_t value = 0;
    auto [end, ec] = std::from_chars(port->data(), port->data() + port->size(), value);
    // A number over 65535 sets ec, leftover characters leave end short of the text, and port 0 is
    // refused.
    if (ec != std::errc() || end != port->data() + port->size() || value == 0) return std::nullopt;
    out.port = value;
  }
  out.target = Part(u.get(), CURLUPART_PATH).value_or("");
  if (out.target.empty()) out.target.push_back('/');
  if (auto query = Part(u.get(), CURLUPART_QUERY)) {
    out.target += '?';
    out.target += *query;
  }
  return out;
}

bool IsLoopbackHost(std::string_view host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  std::string h(host);
  if (Lower(h) == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

}  // namespace platform
