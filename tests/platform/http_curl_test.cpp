// The libcurl transport against the loopback stand-in. This is real I/O, so each wait is a
// loop of Pump() calls bounded by a wall-clock deadline; no assertion rests on elapsed time.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "platform/curl_http_transport.h"
#include "standin/http_standin.h"
#include "standin/tls_identity.h"

namespace {

using platform::FormField;
using platform::HttpRequest;
using platform::HttpResult;
using standin::Answer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

HttpRequest FormPost(std::string url, std::vector<FormField> form) {
  HttpRequest r;
  // The same method serves both encodings: the tests below get a URL-encoded body from plain
  // fields and a multipart body once a field is a file.
  r.method = HttpRequest::Method::PostForm;
  r.url = std::move(url);
  r.form = std::move(form);
  return r;
}

HttpRequest Get(std::string url) {
  HttpRequest r;
  r.method = HttpRequest::Method::Get;
  r.url = std::move(url);
  return r;
}

// GoogleTest builds a new fixture for each test, so each starts with its own server, no recorded
// requests and an idle transport.
class CurlTransportTest : public ::testing::Test {
 protected:
  // Pumps until `done` holds; false when the deadline passed first.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // Pump, and one that came true in the last Pump still counts even if time has just run out.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      transport.Pump();
      std::this_thread::yield();
    }
    return true;
  }

  HttpResult Run(HttpRequest request) {
    std::optional<HttpResult> result;
    // Start only hands the request over; the callback fills `result` during a later Pump on this
    // same thread, so no lock is needed.
    transport.Start(std::move(request), [&](HttpResult r) { result = std::move(r); });
    EXPECT_TRUE(PumpUntil([&] { return result.has_value(); })) << "no result in time";
    // A timeout is turned into a network error with its own text, so the caller can go on with its
    // checks instead of reading an empty optional.
    return result.value_or(HttpResult{true, "test: no result"});
  }

  // Declared before the transport, so it is destroyed after it: transfers still open at the end of
  // a test lose their client side first.
  standin::HttpStandin server;
  platform::CurlHttpTransport transport;
};

TEST_F(CurlTransportTest, UrlEncodedFormArrivesInTheCallersOrder) {
  server.Set("/api/game/accessReg", Answer::Json({{"code", 0}}));
  // The values hold what an encoder can easily spoil: the form's own separators, a plus sign, a
  // space, a multi-byte character and an empty value. The field "aaa" comes last so that sorting
  // by name would be noticed.
  std::vector<FormField> form = {{"siteCode", "1"},
                                 {"sessionId", "9007199254740993"},
                                 {"authCode", "a+b/c=d&e%f"},
                                 {"userNic", "Jo Ann \xEC\xA1\xB0"},
                                 {"empty", ""},
                                 {"aaa", "last"}};
  HttpResult r = Run(FormPost(server.apiUrl() + "/game/accessReg", form));

  ASSERT_FALSE(r.networkError) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"code":0})");
  EXPECT_EQ(r.contentType, "application/json");
  ASSERT_EQ(server.requestCount(), 1u);
  standin::RecordedRequest got = server.requests()[0];
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.path, "/api/game/accessReg");
  EXPECT_EQ(got.contentType, "application/x-www-form-urlencoded");
  // The raw comparison stops where escaping begins. The decoded fields below cover the rest
  // without tying the test to one way of escaping.
  EXPECT_THAT(got.body, ::testing::StartsWith("siteCode=1&sessionId=9007199254740993&authCode="));
  ASSERT_EQ(got.form.size(), form.size());
  for (size_t i = 0; i < form.size(); ++i) {
    EXPECT_EQ(got.form[i].name, form[i].name) << i;
    EXPECT_EQ(got.form[i].value, form[i].value) << i;
    EXPECT_FALSE(got.form[i].isFile) << i;
  }
}

TEST_F(CurlTransportTest, MultipartUploadKeepsEveryPartAsSent) {
  server.Set("/image/imageUserReg", Answer::Json({{"code", 0}}));
  // The length is given because the data contains a zero byte; built from the bare literal, the
  // string would end after three bytes. The text in the middle imitates a boundary line, which
  // must not split the part.
  const std::string picture("\xFF\xD8\xFF\x00\r\n--not-a-boundary\r\n\r\n\xFF\xD9", 27);
  std::vector<FormField> form = {{"transTime", "20240131120000"},
                                 {"file", picture, true, "user_77.jpg", "image/jpeg"},
                                 {"authParam", "0cc175b9c0f1b6a831c399e269772661"}};
  HttpResult r = Run(FormPost(server.imageUrl() + "/imageUserReg", form));

  ASSERT_FALSE(r.networkError) << r.error;
  ASSERT_EQ(server.requestCount(), 1u);
  standin::RecordedRequest got = server.requests()[0];
  EXPECT_THAT(got.contentType, ::testing::StartsWith("multipart/form-data; boundary="));
  EXPECT_THAT(got.fieldNames(), ElementsAre("transTime", "file", "authParam"));
  ASSERT_EQ(got.form.size(), 3u);
  EXPECT_FALSE(got.form[0].isFile);
  EXPECT_EQ(got.form[0].value, "20240131120000");
  EXPECT_TRUE(got.form[1].isFile);
  EXPECT_EQ(got.form[1].fileName, "user_77.jpg");
  EXPECT_EQ(got.form[1].contentType, "image/jpeg");
  // Comparing the whole value shows that neither the zero byte nor the line breaks inside the
  // picture were altered.
  EXPECT_EQ(got.form[1].value, picture);
  EXPECT_FALSE(got.form[2].isFile);
  EXPECT_EQ(got.form[2].value, "0cc175b9c0f1b6a831c399e269772661");
}

TEST_F(CurlTransportTest, JsonPostCarriesItsBodyAndHeaders) {
  server.Set("/api/push/send", Answer::Json({{"success", 1}}));
  HttpRequest request;
  request.method = HttpRequest::Method::PostJson;
  request.url = server.apiUrl() + "/push/send";
  request.body = R"({"to":"device","data":{"roomNo":"12"}})";
  request.headers = {{"Authorization", "key=AAAA"}, {"X-Trace", "7"}};
  HttpResult r = Run(request);

  ASSERT_FALSE(r.networkError) << r.error;
  EXPECT_EQ(r.body, R"({"success":1})");
  standin::RecordedRequest got = server.requests().at(0);
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.contentType, "application/json");
  EXPECT_EQ(got.body, request.body);
  // Sent as "Authorization" and asked for in lower case, since header names do not depend on case.
  EXPECT_EQ(got.header("authorization"), "key=AAAA");
  EXPECT_EQ(got.header("X-Trace"), "7");
}

TEST_F(CurlTransportTest, PictureGetReturnsTheBytesAndType) {
  // The explicit length keeps the zero bytes, which would otherwise end the string after eight
  // bytes.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  server.SetFallback("/image", [&](const standin::RecordedRequest& req) {
    // The path is added to the picture, so the body check below also proves which path the server
    // was asked for.
    return Answer::Binary(png + req.path, "image/png");
  });
  HttpResult r = Run(Get(server.imageUrl() + "/user/17.png"));

  ASSERT_FALSE(r.networkError) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.contentType, "image/png");
  EXPECT_EQ(r.body, png + "/image/user/17.png");
  EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST_F(CurlTransportTest, HttpErrorStatusComesWithItsStatus) {
  server.Set("/api/fail", Answer::Json({{"code", 0}, {"data", "x"}}, 500));
  struct Case {
    std::string path;
    long status;
  };
  for (const Case& c : {Case{"/api/fail", 500}, Case{"/api/unknown", 404}}) {
    HttpResult r = Run(FormPost(server.url(c.path), {{"siteCode", "1"}}));
    // A 500 or 404 is still a complete answer from the server. networkError is kept for transfers
    // that brought none, so callers have to look at the status as well.
    EXPECT_FALSE(r.networkError) << c.path << ": " << r.error;
    EXPECT_EQ(r.status, c.status) << c.path;
  }
}

TEST_F(CurlTransportTest, FailedTransfersAreNetworkErrors) {
  // A port that is bound but never listens refuses connections, and stays ours for the
  // whole test (a closed server's port could be taken by a test running beside this one).
  const int unlistened = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(unlistened, 0);
  // The address starts zeroed, so the port is 0 and bind picks a free one; getsockname then tells
  // which it was.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(unlistened, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::getsockname(unlistened, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";
  server.Set("/api/close", Answer::Close());
  server.Set("/api/hold", Answer::Hold());
  // The limit below is 1000 bytes, so 1001 is the smallest body that must fail, and "fits" with
  // exactly 1000 must pass. A chunked answer does not announce its length, so there the limit can
  // only act on the bytes as they arrive.
  server.Set("/api/big", Answer::Text(std::string(1001, 'x')));
  server.Set("/api/bigChunked", Answer::Text(std::string(1001, 'x')).Chunked());
  server.Set("/api/fits", Answer::Text(std::string(1000, 'x')).Chunked());
  struct Case {
    std::string url;
    double timeout;
    bool fails;
    std::string why;
    bool notSent = false;  // the server certainly never saw the request
  };
  // The closed, held and oversized requests did reach the server, so notSent must stay false for
  // them. It is true only for the refused connection and the ftp address, where no request can
  // have arrived.
  const Case cases[] = {
      {server.url("/api/close"), 0, true, ""},
      {server.url("/api/hold"), 0.2, true, "timed out"},
      {refusedUrl, 0, true, "", true},
      {"ftp://127.0.0.1/x", 0, true, "", true},
      {server.url("/api/big"), 0, true, "larger than 1000 bytes"},
      {server.url("/api/bigChunked"), 0, true, "larger than 1000 bytes"},
      {server.url("/api/fits"), 0, false, ""},
  };
  for (const Case& c : cases) {
    HttpRequest request = Get(c.url);
    request.timeoutSeconds = c.timeout;
    request.maxBytes = 1000;
    HttpResult r = Run(request);
    EXPECT_EQ(r.networkError, c.fails) << c.url << ": " << r.error;
    EXPECT_EQ(r.notSent, c.notSent) << c.url << ": " << r.error;
    if (c.fails) {
      EXPECT_THAT(r.error, HasSubstr(c.why)) << c.url;
      EXPECT_FALSE(r.error.empty()) << c.url;
    } else {
      EXPECT_EQ(r.body.size(), 1000u);
    }
  }
  ::close(unlistened);
}

TEST_F(CurlTransportTest, CancelledHeldRequestNeverCallsBack) {
  server.Set("/api/hold", Answer::Hold());
  server.Set("/api/ok", Answer::Json({{"code", 0}}));
  bool called = false;
  auto id = transport.Start(FormPost(server.url("/api/hold"), {{"a", "1"}}),
                            [&](HttpResult) { called = true; });
  // Waits until the server is holding the request, so that Cancel meets a transfer in flight and
  // not one that has yet to start.
  ASSERT_TRUE(PumpUntil([&] { return server.heldCount() == 1; }));

  transport.Cancel(id);
  // Checked without a Pump in between: the request has to be forgotten inside Cancel.
  EXPECT_EQ(transport.pending(), 0u);
  server.Release();
  // A later request runs to its end while the cancelled one stays silent.
  EXPECT_FALSE(Run(FormPost(server.url("/api/ok"), {})).networkError);
  // Extra rounds give a stray callback from the released answer a chance to show itself.
  for (int i = 0; i < 100; ++i) transport.Pump();
  EXPECT_FALSE(called);
}

TEST_F(CurlTransportTest, OnlyLoopbackMayUsePlainHttp) {
  HttpRequest badHeader = FormPost(server.url("/api/x"), {});
  // The line break inside the value would end this header and begin a second one, so the request
  // has to be refused as a whole.
  badHeader.headers = {{"Authorization", "key=1\r\nX-Injected: yes"}};
  std::vector<HttpRequest> refused = {
      Get("http://example.com/api"),
      Get("http://10.0.0.1/api"),
      Get("http://127.0.0.1.example.com/"),
      Get("http://localhost.example.com/"),
      Get("http://localhost@example.com/"),
      Get("http://[::2]/"),
      Get("ftp://127.0.0.1/"),
      Get("file:///etc/passwd"),
      Get("127.0.0.1/api"),
      Get(""),
      badHeader,
  };
  std::vector<HttpResult> results;
  for (const HttpRequest& r : refused)
    transport.Start(r, [&](HttpResult x) { results.push_back(std::move(x)); });
  // Even a refusal known at once is reported from the next Pump, so a caller has the id from Start
  // before its callback can run.
  EXPECT_TRUE(results.empty()) << "called back inside Start";

  transport.Pump();
  ASSERT_EQ(results.size(), refused.size());
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_TRUE(results[i].networkError) << refused[i].url;
    EXPECT_FALSE(results[i].error.empty()) << refused[i].url;
  }
  // This matters most for the request with the bad header, since it is the one in the list
  // addressed to this server.
  EXPECT_EQ(server.requestCount(), 0u);

  server.Set("/api/ok", Answer::Json({{"code", 0}}));
  for (std::string host : {"127.0.0.1", "localhost"}) {
    std::string url = "http://" + host + ":" + std::to_string(server.port()) + "/api/ok";
    HttpResult r = Run(FormPost(url, {}));
    EXPECT_FALSE(r.networkError) << url << ": " << r.error;
  }
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(CurlTransportTest, CallbacksMayStartAndCancelRequests) {
  server.Set("/api/ok", Answer::Json({{"code", 0}}));
  std::vector<std::string> order;
  // Captured by reference because the id is not known until the second Start returns. The first
  // callback runs inside Pump, by which time the id has been assigned.
  platform::HttpTransport::Id second = 0;
  // Both are refused at once and so finish in the same Pump; the first cancels the second.
  transport.Start(Get("http://example.com/1"), [&](HttpResult) {
    order.push_back("first");
    transport.Cancel(second);
    transport.Start(Get(server.url("/api/ok")),
                    [&](HttpResult r) { order.push_back("third " + std::to_string(r.status)); });
  });
  second =
      transport.Start(Get("http://example.com/2"), [&](HttpResult) { order.push_back("second"); });
  // Two entries are expected, "first" and "third 200". Had the cancel come to nothing, "second"
  // would be in the list and the comparison would fail.
  ASSERT_TRUE(PumpUntil([&] { return order.size() >= 2; }));
  EXPECT_THAT(order, ElementsAre("first", "third 200"));
  EXPECT_EQ(transport.pending(), 0u);
}

// A TLS listener on loopback whose certificate nobody trusts. Its names match the address,
// so only the missing trust can fail the check.
class UntrustedTlsServer {
 public:
  UntrustedTlsServer() : ctx_(boost::asio::ssl::context::tls_server) {
    standin::TlsIdentity id = standin::MakeSelfSignedIdentity({"localhost"}, {"127.0.0.1"});
    ctx_.use_certificate_chain(boost::asio::buffer(id.certPem));
    ctx_.use_private_key(boost::asio::buffer(id.keyPem), boost::asio::ssl::context::pem);
    // Port 0 lets the system choose a free port, which port() reports afterwards.
    boost::asio::ip::tcp::endpoint loopback(boost::asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(loopback.protocol());
    acceptor_.bind(loopback);
    acceptor_.listen();
    // Accepts a single connection and does not start another accept, which is enough for one
    // request.
    acceptor_.async_accept(
        [this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
          if (ec) return;
          stream_.emplace(std::move(socket), ctx_);
          stream_->async_handshake(boost::asio::ssl::stream_base::server,
                                   [this](boost::system::error_code) { handshakeEnded = true; });
        });
    // Started last, because run() returns as soon as there is no work; the pending accept keeps it
    // going.
    thread_ = std::thread([this] { io_.run(); });
  }
  ~UntrustedTlsServer() {
    // stop() makes run() return even while an accept or handshake is pending. The join must
    // follow, since the thread uses members that are destroyed right after this body.
    io_.stop();
    thread_.join();
  }
  uint16_t port() const { return acceptor_.local_endpoint().port(); }
  // Written on the server's thread and read by the test, hence atomic. It is set however the
  // handshake ended, so it does not mean success.
  std::atomic<bool> handshakeEnded = false;

 private:
  // Members are destroyed in reverse order, so the stream and the acceptor go before the TLS
  // context and the io_context they were built on.
  boost::asio::io_context io_;
  boost::asio::ssl::context ctx_;
  boost::asio::ip::tcp::acceptor acceptor_{io_};
  std::optional<boost::asio::ssl::stream<boost::asio::ip::tcp::socket>> stream_;
  std::thread thread_;
};

TEST_F(CurlTransportTest, HttpsWithAnUntrustedCertificateFails) {
  UntrustedTlsServer tls;
  HttpResult r = Run(Get("https://127.0.0.1:" + std::to_string(tls.port()) + "/api"));
  EXPECT_TRUE(r.networkError);
  // The wording ties the failure to the certificate check; a connection that was never made would
  // also be a network error.
  EXPECT_THAT(r.error, HasSubstr("certificate"));
  // Confirms from the server's side that a TLS handshake was begun and came to an end.
  EXPECT_TRUE(PumpUntil([&] { return tls.handshakeEnded.load(); }));
}

}  // namespace
