// The stand-in's scripting, as the HTTP tests rely on it, over the real client. Each wait is
// a loop of Pump() calls bounded by a wall-clock deadline.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "platform/curl_http_transport.h"
#include "standin/http_standin.h"

namespace {

using platform::HttpRequest;
using platform::HttpResult;
using standin::Answer;
using namespace std::chrono_literals;

// Checks the scripted HTTP server by sending it real requests through the curl transport. Tests
// set up answers, start requests, then pump the transport until a result or a server state
// appears. Fetch wraps that for a single GET; the tests for held answers and for waiting start
// their requests themselves, because there the timing matters.
class StandinTest : public ::testing::Test {
 protected:
  bool PumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // The condition is tested before the deadline, so a result already there counts even when time
    // is up. Running out of time returns false, and the test fails instead of hanging.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      transport.Pump();
      std::this_thread::yield();
    }
    return true;
  }

  // The status and body of a GET of `path`.
  std::string Fetch(const std::string& path) {
    std::optional<HttpResult> result;
    HttpRequest r;
    r.method = HttpRequest::Method::Get;
    r.url = server.url(path);
    transport.Start(r, [&](HttpResult x) { result = std::move(x); });
    if (!PumpUntil([&] { return result.has_value(); })) return "no answer";
    // Status and body form one string, such as "200 {...}", so a single comparison covers both.
    return std::to_string(result->status) + " " + result->body;
  }

  standin::HttpStandin server;
  platform::CurlHttpTransport transport;
};

// Queued answers are used up in order, the standing one then repeats, and a fallback serves paths
// without either. The second request shows that the query plays no part in the matching.
TEST_F(StandinTest, AnswersQueuedThenStandingThenFallbackThenNotFound) {
  server.Queue("/api/a", Answer::Code(1));
  server.Queue("/api/a", Answer::Code(2));
  server.Set("/api/a", Answer::Code(3));
  server.SetFallback("/api", [](const standin::RecordedRequest&) { return Answer::Code(4); });
  server.SetFallback("/api/deep",
                     [](const standin::RecordedRequest& r) { return Answer::Text(r.path); });

  EXPECT_EQ(Fetch("/api/a"), R"(200 {"code":1})");
  EXPECT_EQ(Fetch("/api/a?x=1"), R"(200 {"code":2})");
  EXPECT_EQ(Fetch("/api/a"), R"(200 {"code":3})");
  EXPECT_EQ(Fetch("/api/a"), R"(200 {"code":3})");
  EXPECT_EQ(Fetch("/api/b"), R"(200 {"code":4})");
  // Both fallbacks fit this path, and the deeper one answers.
  EXPECT_EQ(Fetch("/api/deep/x"), "200 /api/deep/x");
  // A fallback matches whole path segments, so /api does not cover /apix.
  EXPECT_EQ(Fetch("/apix"), "404 not found");
  EXPECT_EQ(Fetch("/info/noti/sysNoti"), "404 not found");
  server.Clear("/api/a");
  // With the standing answer cleared, the path drops back to the /api fallback and its code 4.
  EXPECT_EQ(Fetch("/api/a"), R"(200 {"code":4})");

  auto seen = server.requests();
  // Eight fetches before the clearing and one after; the two answered with 404 are recorded too.
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[1].target, "/api/a?x=1");
  EXPECT_EQ(seen[1].path, "/api/a");
}

TEST_F(StandinTest, ReleaseSendsTheHeldAnswersOfThatPath) {
  server.Set("/api/h1", Answer::Code(7).Held());
  server.Set("/api/h2", Answer::Hold());
  std::optional<HttpResult> first, second;
  HttpRequest r;
  r.url = server.url("/api/h1");
  transport.Start(r, [&](HttpResult x) { first = std::move(x); });
  r.url = server.url("/api/h2");
  transport.Start(r, [&](HttpResult x) { second = std::move(x); });
  // Both requests must have reached the server first, otherwise the release would find nothing
  // held for its path.
  ASSERT_TRUE(PumpUntil([&] { return server.heldCount() == 2; }));

  server.Release("/api/h1");
  ASSERT_TRUE(PumpUntil([&] { return first.has_value(); }));
  EXPECT_EQ(first->body, R"({"code":7})");
  // Releasing one path leaves the answer held for the other alone.
  EXPECT_FALSE(second.has_value());
  EXPECT_EQ(server.heldCount(), 1u);

  // Without a path, whatever is still held is sent; Hold() turns out as an empty object.
  server.Release();
  ASSERT_TRUE(PumpUntil([&] { return second.has_value(); }));
  EXPECT_EQ(second->body, "{}");
}

TEST(Standin, WaitForRequestWaitsForTheNthArrival) {
  standin::HttpStandin server;
  server.Set("/api/x", Answer::EmptyObject());
  // The index counts from 0, so this waits for the first request, and none has been made yet.
  EXPECT_FALSE(server.WaitForRequest(0, 10ms).has_value());

  // A client of its own thread; this one only waits.
  std::thread client([url = server.url("/api/x")] {
    // The transport is created, pumped and destroyed on this one thread.
    platform::CurlHttpTransport transport;
    int done = 0;
    for (const char* v : {"1", "2"}) {
      HttpRequest r;
      r.url = url;
      r.form = {{"n", v}};
      // The second request starts without waiting for the first, so either may arrive first; the
      // check on the field therefore accepts both values.
      transport.Start(r, [&](HttpResult) { ++done; });
    }
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (done < 2 && std::chrono::steady_clock::now() < deadline) transport.Pump();
  });
  auto second = server.WaitForRequest(1, 5s);
  // Joined before the ASSERT, which returns from the test on failure: destroying a thread that is
  // still joinable would end the whole process.
  client.join();
  ASSERT_TRUE(second.has_value());
  EXPECT_THAT(second->field("n"), ::testing::AnyOf("1", "2"));
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_FALSE(server.WaitForRequest(2, 10ms).has_value());
}

}  // namespace
