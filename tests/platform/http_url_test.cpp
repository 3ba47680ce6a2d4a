/*
 * Checks how a URL string is split into scheme, host, port and target, which strings are refused,
 * and which host names count as loopback. The tests walk tables of inputs and stream the input
 * into the assertion, so a failing row names itself. Both platform functions are called directly,
 * with no network and no state carried between tests.
 */
#include <gtest/gtest.h>

#include "platform/url.h"

namespace {

using platform::IsLoopbackHost;
using platform::ParseUrl;

TEST(Url, SplitsTheAddressAsTheClientConnects) {
  struct Case {
    const char* url;
    const char* scheme;
    const char* host;
    uint16_t port;
    const char* target;
  };
  // The fragment "#top" is dropped while the query stays in the target. A missing port follows the
  // scheme: 443 for https, 80 for http and ws.
  const Case cases[] = {
      {"http://127.0.0.1:8080/api/x?y=1#top", "http", "127.0.0.1", 8080, "/api/x?y=1"},
      {"https://api.example.com", "https", "api.example.com", 443, "/"},
      {"HTTP://localhost/a", "http", "localhost", 80, "/a"},
      {"wss://game.example.com:9001/ws", "wss", "game.example.com", 9001, "/ws"},
      {"ws://[::1]:7000", "ws", "::1", 7000, "/"},
      {"ws://10.1.2.3", "ws", "10.1.2.3", 80, "/"},
      // What follows the "@" is the host.
      {"http://localhost@evil.example/x", "http", "evil.example", 80, "/x"},
  };
  for (const Case& c : cases) {
    auto u = ParseUrl(c.url);
    // Has to stop the test, because the lines below dereference the optional.
    ASSERT_TRUE(u.has_value()) << c.url;
    EXPECT_EQ(u->scheme, c.scheme) << c.url;
    EXPECT_EQ(u->host, c.host) << c.url;
    EXPECT_EQ(u->port, c.port) << c.url;
    EXPECT_EQ(u->target, c.target) << c.url;
  }
}

TEST(Url, RejectsWhatIsNoUsableAddress) {
  for (const char* url :
       {"", "example.com/x", "/api/x", "http://", "ftp://example.com/", "file:///etc/passwd",
        "http://host:0/", "http://host:99999/", "http://bad host/", "http://a\r\nb/"}) {
    EXPECT_FALSE(ParseUrl(url).has_value()) << url;
  }
}

TEST(Url, KnowsTheLoopbackHosts) {
  for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.255.255.254", "::1", "[::1]",
                           "0:0:0:0:0:0:0:1"}) {
    EXPECT_TRUE(IsLoopbackHost(host)) << host;
  }
  for (const char* host :
       {"", "128.0.0.1", "126.255.255.255", "0.0.0.0", "::", "::2", "localhost.example.com",
        "127.0.0.1.example.com", "example.com", "10.0.0.1", "[::2]"}) {
    EXPECT_FALSE(IsLoopbackHost(host)) << host;
  }
}

}  // namespace
